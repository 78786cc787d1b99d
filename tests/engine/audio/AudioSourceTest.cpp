/*
 * Drives an AudioSource on a game object and reads the results from a recording output installed
 * as the global one. The source turns its calls into commands, and the recording keeps both the
 * list of commands and the state of each playback, so tests can ask what was requested as well as
 * what still sounds. Time moves by hand, through Wait for the audio alone or through the app when
 * frames must run. The recording has to be installed before a source plays and is taken off before
 * the engine is torn down.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/audio/AudioTestFiles.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::RecordingAudio;
using Kind = RecordingAudio::CallKind;

class AudioSourceTest : public engine::testing::AudioFixture {
protected:
    // The base comes first because it sets up the engine the object is created in. The clips are
    // registered with a name and a length, so no sound files are needed.
    void SetUp() override {
        AudioFixture::SetUp();
        audio = std::make_shared<RecordingAudio>();
        scoped = std::make_unique<engine::ScopedAudio>(audio);
        object = GameObject::Create("Speaker");
        source = object->AddComponent<AudioSource>();
        track = audio->AddClip("Music/Track", 8.0f);
        blip = audio->AddClip("Sfx/Blip", 0.25f);
    }
    // Runs in the reverse order of SetUp: the recording stops being the global output while the
    // engine is still up.
    void TearDown() override {
        scoped.reset();
        AudioFixture::TearDown();
    }

    // The playback the last start call made.
    engine::AudioPlaybackId LastStarted() const {
        // Searches from the end because the last call need not be a start: volume changes and
        // stops are recorded in the same list.
        for (auto it = audio->Calls().rbegin(); it != audio->Calls().rend(); ++it) {
            if (it->kind == Kind::PlayOneShot || it->kind == Kind::StartLoop)
                return it->playback;
        }
        return engine::NO_PLAYBACK;
    }

    std::shared_ptr<RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scoped;
    // Plain pointers into the engine's objects; the fixture does not delete them.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<const engine::AudioClip> track;
    std::shared_ptr<const engine::AudioClip> blip;
};

TEST_F(AudioSourceTest, VolumeTimesGroupTimesMasterReachesTheOutput) {
    auto mixer = std::make_shared<engine::AudioMixer>(engine::AudioMixer::FromJson(
        nlohmann::ordered_json::parse(R"({"groups": [{"name": "Master", "volume": 0.5},
                                                      {"name": "SFX", "parent": "Master",
                                                       "volume": 0.8}]})"),
        "Test"));
    // Binding to the same recording lets the group volumes reach it: SFX arrives as 0.5 * 0.8 =
    // 0.4.
    mixer->Bind(audio);
    source->SetGroup("SFX");
    source->SetVolume(0.5f);
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    const auto playing = LastStarted();
    // Source volume times group product, 0.5 * 0.4 = 0.2.
    EXPECT_FLOAT_EQ(audio->OutputVolume(playing), 0.5f * 0.8f * 0.5f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(audio->OutputVolume(playing), 0.8f * 0.5f);
    mixer->SetVolume("Master", 1.0f);
    EXPECT_FLOAT_EQ(audio->OutputVolume(playing), 0.8f);

    // One-shots are scaled by the source volume too, and follow its changes.
    source->SetVolume(0.5f);
    source->PlayOneShot(blip, 0.5f);
    const auto shot = LastStarted();
    // The shot's own scale 0.5 times the source volume 0.5 gives 0.25, and SFX is 0.8 now that
    // Master is 1, which makes 0.2.
    EXPECT_FLOAT_EQ(audio->OutputVolume(shot), 0.25f * 0.8f);
    source->SetVolume(1.0f);
    EXPECT_FLOAT_EQ(audio->OutputVolume(shot), 0.5f * 0.8f);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
}

TEST_F(AudioSourceTest, PlayStartsTheClipOnTheSourcesGroupAndRestartsIt) {
    source->SetClip(blip);
    source->SetGroup("SFX");
    source->Play();
    // A clip that does not loop goes out as a one-shot; the looping one further down goes out as
    // StartLoop.
    ASSERT_EQ(audio->Count(Kind::PlayOneShot), 1u);
    EXPECT_EQ(audio->Calls().back().group, "SFX");
    const auto first = LastStarted();
    EXPECT_TRUE(source->IsPlaying());
    source->Play();
    // Playing again ends the earlier playback instead of laying a second one over it.
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_TRUE(source->IsPlaying());
    // Just past the blip's 0.25 s.
    Wait(0.3);
    EXPECT_FALSE(source->IsPlaying());

    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(audio->Count(Kind::StartLoop), 1u);
    // Far beyond the track's 8 s, so only looping can keep it going.
    Wait(100);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(blip);
    source->PlayOneShot(blip);
    // The loop and both shots: PlayOneShot leaves running sounds alone, and a single Stop ends all
    // three.
    EXPECT_EQ(audio->PlayingCount(), 3u);
    source->Stop();
    EXPECT_EQ(audio->PlayingCount(), 0u);
    EXPECT_FALSE(source->IsPlaying());

    // Only a one-shot still sounding counts as the source playing.
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->IsPlaying());
    Wait(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlaysAndNothingIsLogged) {
    // Having no clip counts as normal use, so the test also demands that no line is logged.
    engine::ScopedLogCapture capture;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(audio->PlayedClips().empty());
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(capture->lines.empty());
}

TEST_F(AudioSourceTest, DisablingStopsAndADisabledSourceWarnsInsteadOfPlaying) {
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->PlayingCount(), 0u);

    engine::ScopedLogCapture capture;
    source->Play();
    // The count stays at 1 from the Play before disabling, so the refused call never reached the
    // output.
    EXPECT_EQ(audio->Count(Kind::StartLoop), 1u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "disabled"));

    source->SetEnabled(true);
    source->Play();
    // Deactivating the object silences the source just as disabling the component does.
    object->SetActive(false);
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    engine::Object::Destroy(object);
    // The check comes after a step, so silence is not promised right after the Destroy call.
    Step();
    EXPECT_EQ(audio->PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, AVolumeTweenFadesThePlayingChannel) {
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    const auto playing = LastStarted();
    // The property is addressed by name and fades from its current value, 1, to 0 in half a
    // second.
    auto fade = engine::Tweens::Property<float>(source, "volume", 0.0f, 0.5f);
    fade->SetEase(engine::EaseType::Linear);
    fade->Play();
    // Linear easing puts the volume at 0.5 halfway. A step of 1/64 s moves it by about 0.03, so
    // the tolerance of 0.05 allows for one step of delay.
    app->AdvanceTo(0.25, 1.0 / 64);
    EXPECT_NEAR(audio->OutputVolume(playing), 0.5f, 0.05f);
    app->AdvanceTo(0.6, 1.0 / 64);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->OutputVolume(playing), 0.0f);
    // Silent is still playing: a faded-out track resumes where it got to.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SoundsOfAReplacedOutputAreLetGo) {
    source->SetClip(track);
    source->SetLoop(true);
    source->Play();
    auto next = std::make_shared<RecordingAudio>();
    next->AddClip("Music/Track", 8.0f);
    // Declared inside the test, so it is undone before TearDown removes the first output; the two
    // installs nest.
    engine::ScopedAudio replaced(next);
    // The loop was started on the old output, and the source still finds it there.
    EXPECT_TRUE(source->IsPlaying());
    source->Play();
    // Restarting has to stop the old loop on the output that plays it, or it would sound on with
    // nothing left to stop it.
    EXPECT_EQ(audio->PlayingCount(), 0u);
    EXPECT_EQ(next->Count(Kind::StartLoop), 1u);
    source->SetVolume(0.5f);
    // The last call may be the start or the volume change; both carry the loop's playback id.
    EXPECT_FLOAT_EQ(next->OutputVolume(next->Calls().back().playback), 0.5f);
}

}  // namespace
