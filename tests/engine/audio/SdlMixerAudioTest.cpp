/*
 * Runs the SDL output against a real, opened device and checks playback, the volumes given to the
 * device, channel use, pausing, loading and what happens when no device can be had. The fixture
 * picks the driver, writes its test tones and opens the device, in that order, since the driver
 * must be chosen before opening. Two tests at the end work without the fixture, because they
 * concern outputs that never open. Playback runs in real time here, so the checks avoid waiting
 * and use clips long enough to be still sounding.
 */
#include <cstdlib>
#include <memory>
#include <string>

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::LogLevel;
using engine::SdlMixerAudio;

// The real device through SDL's dummy driver: tests make no sound, whoever runs
// them. The driver comes from SDL_AUDIODRIVER when that is set, else from a
// hint. Where no device opens at all the test is skipped: OpenOrNull's fallback
// is tested on its own below.
class SdlMixerAudioTest : public engine::testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
        // Longer than the tracks, so that a shot of it is still playing when the test asks.
        engine::testing::WriteWav(root / "Audio" / "Tone.wav", 2.0);
        engine::testing::WriteWav(root / "Audio" / "TrackA.wav", 1.0);
        engine::testing::WriteWav(root / "Audio" / "TrackB.wav", 1.0);
        // The constructor throws when no device opens. Skipping in SetUp keeps the test body from
        // running with a null pointer, while TearDown still runs and resets an empty one.
        try {
            audio = std::make_unique<SdlMixerAudio>();
        } catch (const std::exception& error) {
            GTEST_SKIP() << "no audio device (SDL_AUDIODRIVER="
                         << (std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "")
                         << "): " << error.what();
        }
    }
    void TearDown() override {
        // Closes the device before the hint and the resource roots go. As one device may be open
        // at a time, leaving it open would make the next test's constructor throw.
        audio.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        AudioFixture::TearDown();
    }

    std::unique_ptr<SdlMixerAudio> audio;
};

TEST_F(SdlMixerAudioTest, AGeneratedClipPlaysUntilStopped) {
    EXPECT_TRUE(audio->HasDevice());
    const auto clip = audio->LoadClip("Audio/Tone");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->Length().has_value());
    EXPECT_NEAR(*clip->Length(), 2.0f, 0.01f);
    const auto playback = audio->PlayOneShot(*clip, "SFX", 1.0f);
    // Fatal, because a refused start returns this id and the checks below would then say nothing
    // about playing.
    ASSERT_NE(playback, engine::NO_PLAYBACK);
    EXPECT_TRUE(audio->IsPlaying(playback));
    audio->Stop(playback);
    EXPECT_FALSE(audio->IsPlaying(playback));
}

TEST_F(SdlMixerAudioTest, VolumesMapToTheDeviceScale) {
    const auto clip = audio->LoadClip("Audio/Tone");
    ASSERT_NE(clip, nullptr);
    audio->SetGroupVolume("SFX", 0.5f);
    const auto playback = audio->PlayOneShot(*clip, "SFX", 0.5f);
    // The device scale runs from 0 to 128: channel 0.5 times group 0.5 is 0.25, and 0.25 * 128 =
    // 32.
    EXPECT_EQ(audio->DeviceVolume(playback), 32);
    EXPECT_FLOAT_EQ(audio->OutputVolume(playback), 0.25f);
    audio->SetChannelVolume(playback, 1.0f);
    // The group is still at 0.5, so a full channel gives 64; raising the group as well gives 128.
    EXPECT_EQ(audio->DeviceVolume(playback), 64);
    audio->SetGroupVolume("SFX", 1.0f);
    EXPECT_EQ(audio->DeviceVolume(playback), 128);
    // Another group's change leaves it alone.
    audio->SetGroupVolume("Music", 0.0f);
    EXPECT_EQ(audio->DeviceVolume(playback), 128);
    // A negative volume is clamped to 0 before it reaches the device.
    audio->SetChannelVolume(playback, -3.0f);
    EXPECT_EQ(audio->DeviceVolume(playback), 0);
}

TEST_F(SdlMixerAudioTest, TwoTracksLoopAtOnceForACrossFade) {
    const auto a = audio->LoadClip("Audio/TrackA");
    const auto b = audio->LoadClip("Audio/TrackB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const auto first = audio->StartLoop(*a, "MusicMap", 1.0f);
    // Starts silent, as the incoming track of a cross-fade does, and has to hold its channel all
    // the same.
    const auto second = audio->StartLoop(*b, "MusicGame", 0.0f);
    // Effects fill every other channel; the loops keep theirs.
    const auto tone = audio->LoadClip("Audio/Tone");
    for (int i = 0; i < 40; ++i)
        audio->PlayOneShot(*tone, "SFX", 1.0f);
    EXPECT_TRUE(audio->IsPlaying(first));
    EXPECT_TRUE(audio->IsPlaying(second));
    audio->SetChannelVolume(first, 0.25f);
    audio->SetChannelVolume(second, 0.75f);
    // Both groups are at their default of 1, so the device values are 0.25 * 128 = 32 and 0.75 *
    // 128 = 96.
    EXPECT_EQ(audio->DeviceVolume(first), 32);
    EXPECT_EQ(audio->DeviceVolume(second), 96);
    audio->StopAll();
    EXPECT_FALSE(audio->IsPlaying(first));
    EXPECT_FALSE(audio->IsPlaying(second));
}

TEST_F(SdlMixerAudioTest, PauseHoldsEverySoundAndResumeLetsItGo) {
    const auto clip = audio->LoadClip("Audio/Tone");
    const auto before = audio->PlayOneShot(*clip, "SFX", 1.0f);
    audio->PauseAll();
    // Started during the pause: it has to wait like the others and still count as playing.
    const auto during = audio->PlayOneShot(*clip, "SFX", 1.0f);
    EXPECT_TRUE(audio->IsPaused());
    EXPECT_TRUE(audio->IsPlaying(before));
    EXPECT_TRUE(audio->IsPlaying(during));
    audio->ResumeAll();
    EXPECT_FALSE(audio->IsPaused());
    // Only the later sound is checked, as it has its full two seconds ahead of it.
    EXPECT_TRUE(audio->IsPlaying(during));
}

TEST_F(SdlMixerAudioTest, AMissingOrBrokenClipIsLoggedOnceAndPlaysNothing) {
    // The loader has to look beyond the first four bytes: the file written below begins with RIFF
    // but has ' not' at offset 8, where a WAV file says WAVE.
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "Audio: clip 'Audio/Broken' could not be loaded: RIFF form type is not");
    engine::ScopedLogCapture capture;
    EXPECT_EQ(audio->LoadClip("Audio/Missing"), nullptr);
    EXPECT_EQ(audio->LoadClip("Audio/Missing"), nullptr);
    // Two requests, one warning: the failure is remembered by path.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);

    std::ofstream(root / "Audio" / "Broken.wav") << "RIFF but not really";
    EXPECT_EQ(audio->LoadClip("Audio/Broken"), nullptr);
    EXPECT_EQ(audio->LoadClip("Audio/Broken"), nullptr);
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "'Audio/Broken'"));

    // A clip handle of a sound this device cannot find plays nothing.
    const engine::AudioClip stranger("Audio/Missing", 1.0f);
    // A clip object can be made without the device ever having loaded its sound. Starting it tries
    // the path, finds nothing and returns the id for no playback.
    EXPECT_EQ(audio->PlayOneShot(stranger, "SFX", 1.0f), engine::NO_PLAYBACK);
    EXPECT_EQ(audio->StartLoop(stranger, "Music", 1.0f), engine::NO_PLAYBACK);
    // Still the one warning from the start of the test, as Audio/Missing was already reported.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
}

TEST_F(SdlMixerAudioTest, TheShippedSoundsDecode) {
    engine::Resources::SetRoots({engine::testing::ShippedResources()});
    for (const char* path :
         {"Audio/Pop", "Audio/Swoosh", "Audio/Chime", "Audio/Thud", "Audio/MusicLoop"}) {
        const auto clip = audio->LoadClip(path);
        // The path is added to the message because the loop has no trace to name the sound; the
        // check is fatal because clip is used next.
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_GT(clip->Length().value_or(0.0f), 0.0f) << path;
    }
    // This length may be off by 0.05 s, a wider margin than the 0.01 s allowed where it is read
    // from the file directly.
    EXPECT_NEAR(audio->LoadClip("Audio/MusicLoop")->Length().value_or(0.0f), 8.0f, 0.05f);
}

TEST_F(SdlMixerAudioTest, OnlyOneDeviceOpensAndTheRestFallBackToSilence) {
    engine::ScopedLogCapture capture;
    // The fixture's device is already open, so a second constructor call must fail.
    EXPECT_THROW(SdlMixerAudio second, engine::InvalidOperationException);
    const auto fallback = SdlMixerAudio::OpenOrNull();
    // OpenOrNull meets the same conflict but hands back a silent output where the constructor
    // throws.
    EXPECT_FALSE(fallback->HasDevice());
    EXPECT_NE(dynamic_cast<engine::NullAudio*>(fallback.get()), nullptr);
    // The capture spans both attempts, so the throwing constructor adds no warning of its own.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
}

// A driver that does not exist stands for a machine without sound.
TEST(SdlMixerAudioFallbackTest, WithoutADeviceSoundGoesToANullAudio) {
    const char* before = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    // Copied because SDL owns the returned text and may free it when the hint is set again; after
    // that, the pointer is used only to tell whether a hint existed.
    const std::string previous = before ? before : "";
    // Override priority is needed: with a lower one, a driver named in the environment would win
    // and a device might open after all.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    engine::ScopedLogCapture capture;
    const auto audio = SdlMixerAudio::OpenOrNull();
    if (before)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, previous.c_str(), SDL_HINT_OVERRIDE);
    else
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    // The hint has been put back by now, so a failing check does not leave the bogus driver to
    // later tests.
    EXPECT_NE(dynamic_cast<engine::NullAudio*>(audio.get()), nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "sound is off"));
    // Silent but usable.
    EXPECT_EQ(audio->LoadClip("Audio/Nothing"), nullptr);
}

// Music and effects share the mixer's channels, and each side needs at least one. There is no
// fixture here, so the refusal has to come as a range error whether or not the machine has a
// device.
TEST(SdlMixerAudioSettingsTest, ChannelCountsThatLeaveNoRoomAreRefused) {
    engine::SdlMixerSettings noEffects;
    // Music takes all the channels, which leaves 0 for effects.
    noEffects.musicChannels = noEffects.mixChannels;
    EXPECT_THROW(SdlMixerAudio audio(noEffects), engine::ArgumentOutOfRangeException);
    engine::SdlMixerSettings noMusic;
    // The opposite limit: with no music channel, a loop would have nowhere to play.
    noMusic.musicChannels = 0;
    EXPECT_THROW(SdlMixerAudio audio(noMusic), engine::ArgumentOutOfRangeException);
}

}  // namespace
