/*
 * Tests the silent output, which plays nothing but keeps time, volumes and playback ids as a real
 * one would, and the recording output, which also lists its commands. Most tests add clips with a
 * stated length, start them, move the manual clock with Wait and ask what still plays. Others
 * cover loading clips from files, the lengths and sizes of the shipped sounds, and the global
 * access point that hands out the current output. Playback handles tie the calls together:
 * volumes, stops and queries go through the id a start returned.
 */
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipFiles.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestFiles.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::AudioClipFiles;
using engine::LogLevel;
using engine::NO_PLAYBACK;
using engine::NullAudio;
using engine::RecordingAudio;
using engine::ScopedLogCapture;

class NullAudioTest : public engine::testing::AudioFixture {
protected:
    // Constructed before SetUp runs, and without a clock function of its own; its sounds age when
    // Wait moves the fixture's clock.
    NullAudio audio;
};

TEST_F(NullAudioTest, OneShotsPlayForTheirLengthAndLoopsUntilStopped) {
    const auto shortClip = audio.AddClip("Sfx/Short", 0.5f);
    // Added without a length. With nothing to measure by, a one-shot of it is over at once.
    const auto unknown = audio.AddClip("Sfx/Unknown");
    // As long as the short clip, so only looping can explain why it outlasts it.
    const auto track = audio.AddClip("Music/Track", 0.5f);

    const auto shot = audio.PlayOneShot(*shortClip, "SFX", 1);
    const auto instant = audio.PlayOneShot(*unknown, "SFX", 1);
    const auto loop = audio.StartLoop(*track, "Music", 1);
    EXPECT_TRUE(audio.IsPlaying(shot));
    EXPECT_FALSE(audio.IsPlaying(instant));
    // The two waits bracket the end, 0.49 s and then 0.51 s against a length of 0.5 s, so the test
    // does not hang on rounding at the exact moment.
    Wait(0.49);
    EXPECT_TRUE(audio.IsPlaying(shot));
    Wait(0.02);
    EXPECT_FALSE(audio.IsPlaying(shot));
    Wait(60);
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_EQ(audio.PlayingCount(), 1u);
    audio.Stop(loop);
    EXPECT_FALSE(audio.IsPlaying(loop));
    // The id that stands for no playback may be queried like any other.
    EXPECT_FALSE(audio.IsPlaying(NO_PLAYBACK));
}

TEST_F(NullAudioTest, PausedSoundsKeepTheirPlaceAndCountAsPlaying) {
    const auto clip = audio.AddClip("Sfx/Second", 1.0f);
    const auto first = audio.PlayOneShot(*clip, "SFX", 1);
    // Half of the first sound is played before the pause, which leaves 0.5 s for after it.
    Wait(0.5);
    audio.PauseAll();
    EXPECT_TRUE(audio.IsPaused());
    // Started while paused: it waits for the resume too.
    const auto second = audio.PlayOneShot(*clip, "SFX", 1);
    // Longer than either sound, so time counted during the pause would end both.
    Wait(30);
    EXPECT_TRUE(audio.IsPlaying(first));
    audio.ResumeAll();
    // The first sound now has 0.5 + 0.45 = 0.95 s of its 1 s behind it, and the next wait takes it
    // to 1.05 s.
    Wait(0.45);
    EXPECT_TRUE(audio.IsPlaying(first));
    Wait(0.1);
    EXPECT_FALSE(audio.IsPlaying(first));
    // The second sound started its count at the resume and is at 0.55 s here; it ends in the last
    // wait, at 1.05 s.
    EXPECT_TRUE(audio.IsPlaying(second));
    Wait(0.5);
    EXPECT_FALSE(audio.IsPlaying(second));
}

TEST_F(NullAudioTest, OutputIsChannelTimesGroupAndVolumesAreClamped) {
    const auto track = audio.AddClip("Music/Track", 3.0f);
    const auto loop = audio.StartLoop(*track, "Music", 0.5f);
    EXPECT_FLOAT_EQ(audio.OutputVolume(loop), 0.5f);
    audio.SetGroupVolume("Music", 0.4f);
    // Channel 0.5 times group 0.4.
    EXPECT_FLOAT_EQ(audio.OutputVolume(loop), 0.2f);
    // Clamped to 1 before the group is applied: the output is 1 * 0.4, not 2 * 0.4 = 0.8.
    audio.SetChannelVolume(loop, 2.0f);
    EXPECT_FLOAT_EQ(audio.OutputVolume(loop), 0.4f);
    // NaN compares false with everything, so an ordinary range check can let it through. It has to
    // come out as silence.
    audio.SetChannelVolume(loop, std::nanf(""));
    EXPECT_FLOAT_EQ(audio.OutputVolume(loop), 0.0f);
    audio.SetGroupVolume("Music", -1.0f);
    EXPECT_FLOAT_EQ(audio.GroupVolume("Music"), 0.0f);
    // A group that was never given a volume is at full volume, so sounds are heard even with no
    // mixer bound.
    EXPECT_FLOAT_EQ(audio.GroupVolume("Never set"), 1.0f);
    audio.Stop(loop);
    // A stopped handle reports silence instead of its last volume.
    EXPECT_FLOAT_EQ(audio.OutputVolume(loop), 0.0f);
}

TEST_F(NullAudioTest, PlaybackIdsAreNeverReused) {
    const auto clip = audio.AddClip("Sfx/Short", 0.1f);
    const auto first = audio.PlayOneShot(*clip, "SFX", 1);
    audio.Stop(first);
    // Started at 0.3 so that the 1.0 set through the old handle would show if it reached this
    // sound.
    const auto second = audio.PlayOneShot(*clip, "SFX", 0.3f);
    EXPECT_NE(first, second);
    // A stale handle neither reads nor changes the newer sound.
    audio.SetChannelVolume(first, 1.0f);
    audio.Stop(first);
    EXPECT_FALSE(audio.IsPlaying(first));
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_FLOAT_EQ(audio.OutputVolume(second), 0.3f);
}

// Voices come and go in any order (stopped, ended, started): each handle keeps
// reaching its own voice, with its own volume, until it stops or ends.
TEST_F(NullAudioTest, ManyVoicesStartedAndStoppedInMixedOrderKeepTheirOwnState) {
    const auto shortClip = audio.AddClip("Sfx/Short", 0.5f);
    const auto longClip = audio.AddClip("Sfx/Long", 1.9f);
    // The test's own account of a sound, against which the output is compared in each round.
    struct Voice {
        engine::AudioPlaybackId id;
        float volume;
        double endsAt;
        bool stopped;
    };
    std::vector<Voice> voices;
    // Follows the manual clock, counted in seconds from the start of the test.
    double now = 0;
    for (int round = 0; round < 12; ++round) {
        const bool isLong = round % 3 == 0;
        // Runs from 0.05 to 0.6 with no value repeated, so a handle that reached another voice
        // would report the wrong volume.
        const float volume = 0.05f * static_cast<float>(round + 1);
        voices.push_back({audio.PlayOneShot(isLong ? *longClip : *shortClip, "SFX", volume), volume,
                          now + (isLong ? 1.9 : 0.5), false});
        // True in rounds 1, 5 and 9, which stop three kinds of voice: index 1, just started; index
        // 3, a long one still playing; and index 5, which ended at 1.5 s while the clock stands at
        // 1.8 s. Stopping an ended voice must disturb no other.
        if (round % 4 == 1) {
            Voice& middle = voices[voices.size() / 2];
            audio.Stop(middle.id);
            middle.stopped = true;
        }
        // Checks fall between the ends (0.2 s steps, ends 0.5 s and 1.9 s on).
        Wait(0.2);
        // Starts and ends therefore stay 0.1 s clear of the checks: a 0.5 s sound is checked at
        // 0.4 s and 0.6 s, a 1.9 s one at 1.8 s and 2.0 s. Summed rounding errors cannot tip the
        // result.
        now += 0.2;
        std::size_t playing = 0;
        for (const Voice& voice : voices) {
            const bool expected = !voice.stopped && now < voice.endsAt;
            EXPECT_EQ(audio.IsPlaying(voice.id), expected) << "round " << round;
            EXPECT_FLOAT_EQ(audio.OutputVolume(voice.id), expected ? voice.volume : 0.0f);
            playing += expected ? 1 : 0;
        }
        // Compared with a separate count, since the handles could all answer correctly while ended
        // voices were still being counted.
        EXPECT_EQ(audio.PlayingCount(), playing);
    }
}

TEST_F(NullAudioTest, ClipsLoadFromFilesWithTheLengthOfTheirHeader) {
    // At 22050 frames a second this is exactly 11025 frames, so the header gives 0.5 s.
    engine::testing::WriteWav(root / "Audio" / "Tone.wav", 0.5);
    const auto clip = audio.LoadClip("Audio/Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Audio/Tone");
    ASSERT_TRUE(clip->Length().has_value());
    EXPECT_NEAR(*clip->Length(), 0.5f, 1e-3f);
    // Cached: the same clip, not a second load.
    EXPECT_EQ(audio.LoadClip("Audio/Tone"), clip);
    // The extension may be written out as well.
    EXPECT_NE(audio.LoadClip("Audio/Tone.wav"), nullptr);

    // A file that is no WAV still loads here, with no length to go by.
    std::ofstream(root / "Audio" / "Noise.wav") << "not a sound";
    const auto damaged = audio.LoadClip("Audio/Noise");
    ASSERT_NE(damaged, nullptr);
    EXPECT_FALSE(damaged->Length().has_value());
}

TEST_F(NullAudioTest, AMissingClipOrABadPathIsLoggedOnceAndNeverThrows) {
    // Declares the error before the load that causes it. The text goes on past the path to the
    // reason, so the cause has to be part of the message.
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error, "Audio: clip '../outside' could not be loaded: Resource path");
    ScopedLogCapture capture;
    EXPECT_EQ(audio.LoadClip("Audio/Missing"), nullptr);
    // The second request gives null again but adds no line, so a sound asked for repeatedly does
    // not flood the log.
    EXPECT_EQ(audio.LoadClip("Audio/Missing"), nullptr);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "'Audio/Missing'"));

    // A path that climbs out of the resource root counts as an error, while a missing file is a
    // warning. Either way the caller gets null and no exception.
    EXPECT_EQ(audio.LoadClip("../outside"), nullptr);
    EXPECT_EQ(audio.LoadClip("../outside"), nullptr);
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "'../outside'"));
}

TEST_F(NullAudioTest, TheShippedSoundsAreSmallAndHaveTheirLengths) {
    // The fixture's own folder holds no shipped sounds; TearDown restores the earlier roots.
    engine::Resources::SetRoots({engine::testing::ShippedResources()});
    struct Sound {
        const char* path;
        float minimum;
        float maximum;
    };
    for (const Sound& sound : {Sound{"Audio/Pop", 0.03f, 0.5f}, Sound{"Audio/Swoosh", 0.1f, 1.0f},
                               Sound{"Audio/Chime", 0.3f, 2.0f}, Sound{"Audio/Thud", 0.1f, 1.0f},
                               Sound{"Audio/MusicLoop", 4.0f, 30.0f}}) {
        SCOPED_TRACE(sound.path);
        const auto file = AudioClipFiles::Find(sound.path);
        // Guards the dereference below. Being fatal, it ends the whole test at the first sound not
        // found.
        ASSERT_TRUE(file.has_value());
        // The limit is 204800 bytes for each file.
        EXPECT_LT(std::filesystem::file_size(*file), 200u * 1024u);
        const auto length = AudioClipFiles::ReadLength(*file);
        ASSERT_TRUE(length.has_value());
        EXPECT_GE(*length, sound.minimum);
        EXPECT_LE(*length, sound.maximum);
    }
    // Four chords of two seconds, read from the Ogg pages.
    EXPECT_NEAR(AudioClipFiles::ReadLength(*AudioClipFiles::Find("Audio/MusicLoop")).value_or(0),
                8.0f, 0.01f);
}

TEST_F(NullAudioTest, RecordingAudioWritesDownEveryCommandInOrder) {
    RecordingAudio recording;
    using Kind = RecordingAudio::CallKind;
    const auto clip = recording.AddClip("Sfx/Pop", 0.2f);
    const auto track = recording.AddClip("Music/Map", 8.0f);

    // The first command on the list: the AddClip calls above are not recorded, which is how the
    // total comes to ten.
    recording.LoadClip("Sfx/Pop");
    const auto shot = recording.PlayOneShot(*clip, "SFX", 0.7f);
    // Starting at volume 0 is still a start, as a track about to fade in needs.
    const auto loop = recording.StartLoop(*track, "MusicMap", 0.0f);
    recording.SetChannelVolume(loop, 0.5f);
    recording.SetGroupVolume("SFX", 0.9f);
    recording.PauseAll();
    recording.ResumeAll();
    recording.Stop(loop);
    recording.PlayOneShot(*clip, "SFX", 1.0f);
    // Recorded as one StopAll, with no separate Stop for the shot still playing.
    recording.StopAll();

    const auto& calls = recording.Calls();
    // Fatal on purpose: the loop below indexes the expected list by the number of calls, and the
    // later checks read fixed positions.
    ASSERT_EQ(calls.size(), 10u);
    const Kind expected[] = {Kind::LoadClip,         Kind::PlayOneShot,    Kind::StartLoop,
                             Kind::SetChannelVolume, Kind::SetGroupVolume, Kind::PauseAll,
                             Kind::ResumeAll,        Kind::Stop,           Kind::PlayOneShot,
                             Kind::StopAll};
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].kind, expected[i]) << "call " << i;
    EXPECT_EQ(calls[1].name, "Sfx/Pop");
    EXPECT_EQ(calls[1].group, "SFX");
    EXPECT_FLOAT_EQ(calls[1].volume, 0.7f);
    EXPECT_EQ(calls[1].playback, shot);
    EXPECT_EQ(calls[3].playback, loop);
    EXPECT_FLOAT_EQ(calls[3].volume, 0.5f);
    // For a group volume the name field holds the group, where a start puts the clip.
    EXPECT_EQ(calls[4].name, "SFX");
    EXPECT_EQ(calls[7].playback, loop);
    EXPECT_EQ(recording.PlayCount("Sfx/Pop"), 2u);
    EXPECT_EQ(recording.Count(Kind::PlayOneShot), 2u);
    // Loops and one-shots are listed together in the order started, and a repeated clip appears
    // once for each start.
    EXPECT_EQ(recording.PlayedClips(),
              (std::vector<std::string>{"Sfx/Pop", "Music/Map", "Sfx/Pop"}));
    // Its state is as truthful as a NullAudio's.
    const auto again = recording.StartLoop(*track, "MusicMap", 1.0f);
    EXPECT_TRUE(recording.IsPlaying(again));
    // The loop was stopped earlier; starting the same track again does not bring the old handle
    // back to life.
    EXPECT_FALSE(recording.IsPlaying(loop));
    recording.Clear();
    EXPECT_TRUE(recording.Calls().empty());
}

TEST(AudioAccessTest, TheOutputIsANullAudioUntilOneIsInstalled) {
    // On a pointer, dynamic_cast gives null instead of throwing when the type does not fit.
    EXPECT_NE(dynamic_cast<NullAudio*>(&engine::Audio::Get()), nullptr);
    {
        auto recording = std::make_shared<RecordingAudio>();
        engine::ScopedAudio scoped(recording);
        EXPECT_EQ(&engine::Audio::Get(), recording.get());
        // Setting null puts a silent output back, so Get can go on returning a reference.
        engine::Audio::Set(nullptr);
        EXPECT_NE(dynamic_cast<NullAudio*>(&engine::Audio::Get()), nullptr);
        // Comparing addresses also rules out that the recording is still installed, which the cast
        // alone would miss if that class were itself a NullAudio.
        EXPECT_NE(&engine::Audio::Get(), recording.get());
    }
    // The scope ends while another output than its own is installed, and must still leave the
    // silent one behind.
    EXPECT_NE(dynamic_cast<NullAudio*>(&engine::Audio::Get()), nullptr);
}

}  // namespace
