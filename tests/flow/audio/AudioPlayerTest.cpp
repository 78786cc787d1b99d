/*
 * Checks the audio player by what reaches the sound output. A recording output stands in for the
 * device and a private preference store holds the on and off settings; a test makes requests,
 * steps the clock in frames and compares the recorded calls and source volumes with worked-out
 * ones. Tables of cases restart the engine for each case, and one derived fixture swaps the
 * resource roots to try missing or broken content. The last two tests use no fixture: one goes
 * through the ids and their clip files, the other plays the clips on a real SDL device.
 */
#include "flow/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include <gtest/gtest.h>

#include "tests/support/ExpectLog.h"

#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipFiles.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "engine/tween/Ease.h"
#include "flow/settings/PerPlayerSettings.h"
#include "tests/support/EngineFixture.h"

namespace {

using SFX = AudioPlayer::SFX_IDs;
using Call = engine::RecordingAudio::CallKind;

// The frame counts in the music tests rest on this length: 21 frames are 0.35 s and 39 frames are
// 0.65 s.
constexpr double FRAME = 1.0 / 60.0;

// The player on a recording output and a private preference store, with the
// shipped mixer and clips.
class AudioPlayerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Restart runs this again on the same object, so the errors of the case before have to go.
        errors.clear();
        prefs = std::make_unique<engine::ScopedPrefsStore>();
        audio = std::make_shared<engine::RecordingAudio>();
        // The fixture keeps its own share of the recorder, so tests can read the calls while the
        // engine plays into it.
        scopedAudio = std::make_unique<engine::ScopedAudio>(audio);
        logHandle = engine::Log::MessageReceived().Add(
            [this](engine::LogLevel level, std::string_view message, const std::exception*) {
                // Relies on the levels being ordered by severity. The message is copied into a
                // string because the view need not outlive the callback.
                if (level >= engine::LogLevel::Error)
                    errors.emplace_back(message);
            });
    }

    void TearDown() override {
        // The listener captures this fixture, so it is removed first. The engine then shuts down
        // while the recorder and the private store are still in place, and those two go in the
        // reverse order of their creation.
        engine::Log::MessageReceived().Remove(logHandle);
        EngineFixture::TearDown();
        scopedAudio.reset();
        prefs.reset();
    }

    // Each case of a table on a fresh engine, store and output.
    void Restart() {
        // Both calls are virtual, so in a derived fixture they run its overrides too; the content
        // tests rely on this to put the resource roots back and replace them for each case.
        TearDown();
        SetUp();
    }

    // Tests with content of their own write it before the first call here, since the player looks
    // for its mixer and clips when it is set up.
    AudioPlayer& Player() {
        AudioPlayer* player = AudioPlayer::Instance();
        EXPECT_NE(player, nullptr);
        return *player;
    }

    // Frames of 1/60 s until the clock has reached `seconds` since the start.
    void RunUntil(double seconds) {
        // The margin absorbs the rounding of summed frame times; without it, a clock a hair short
        // of the target would run one frame too far. A target between two frames is passed: 0.17 s
        // is reached at frame 11, about 0.183 s.
        while (engine::Time::ElapsedTimeAsDouble() < seconds - 1e-9)
            Step(FRAME);
    }

    std::size_t Plays(SFX id) const { return audio->PlayCount(AudioPlayer::ClipPath(id)); }
    std::size_t Starts(AudioPlayer::MUSIC_ID id) const {
        return audio->PlayCount(AudioPlayer::ClipPath(id));
    }

    std::unique_ptr<engine::ScopedPrefsStore> prefs;
    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scopedAudio;
    engine::EventHandle logHandle = 0;
    std::vector<std::string> errors;
};

TEST_F(AudioPlayerTest, AnIdSoundsAtMostOncePerSquelchWindowAndIdsNeverSquelchEachOther) {
    struct Request {
        double at;
        SFX id;
    };
    struct Case {
        const char* name;
        std::vector<Request> requests;
        std::size_t match01Plays;
        std::size_t match02Plays;
    };
    // Times within a case must not decrease, because the clock only runs forward. In the last case
    // the third request comes at about 0.183 s: past the window of the first, but only 0.083 s
    // after the dropped one, so it would be lost if a dropped repeat opened a new window.
    const Case cases[] = {
        {"a repeat 0.1 s later is dropped, one 0.2 s after the first sounds",
         {{0.0, SFX::Match_01}, {0.1, SFX::Match_01}, {0.2, SFX::Match_01}},
         2,
         0},
        {"two ids in one frame both sound", {{0.0, SFX::Match_01}, {0.0, SFX::Match_02}}, 1, 1},
        {"the same id twice in one frame sounds once",
         {{0.0, SFX::Match_01}, {0.0, SFX::Match_01}},
         1,
         0},
        {"a dropped repeat does not extend the window",
         {{0.0, SFX::Match_01}, {0.1, SFX::Match_01}, {0.17, SFX::Match_01}},
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Request times count from here, whatever the clock shows after a restart.
        const double start = engine::Time::ElapsedTimeAsDouble();
        for (const Request& request : c.requests) {
            RunUntil(start + request.at);
            Player().PlaySFX(request.id);
        }
        EXPECT_EQ(Plays(SFX::Match_01), c.match01Plays);
        EXPECT_EQ(Plays(SFX::Match_02), c.match02Plays);
        for (const auto& call : audio->Calls()) {
            if (call.kind == Call::PlayOneShot) {
                EXPECT_EQ(call.group, AudioPlayer::MIXER_GROUP_NAME_SFX) << call.name;
            }
        }
    }
}

TEST_F(AudioPlayerTest, EffectsSwitchedOffAreDroppedWithoutEnteringTheSquelchList) {
    PerPlayerSettings::SFX().SetIsOn(false);
    Player().PlaySFX(SFX::Goal_Complete);
    EXPECT_EQ(Plays(SFX::Goal_Complete), 0u);
    // If the dropped request had opened a squelch window, the next one, made in the same frame,
    // would be swallowed.
    EXPECT_FALSE(Player().IsSquelched(SFX::Goal_Complete));

    // Switched on in the same frame, the next request sounds at once.
    PerPlayerSettings::SFX().SetIsOn(true);
    Player().PlaySFX(SFX::Goal_Complete);
    EXPECT_EQ(Plays(SFX::Goal_Complete), 1u);
    EXPECT_TRUE(Player().IsSquelched(SFX::Goal_Complete));
}

TEST_F(AudioPlayerTest, ADelayedEffectChecksTheSettingWhenItsDelayEnds) {
    struct Case {
        const char* name;
        bool switchOffDuringDelay;
        std::size_t playsAfterDelay;
    };
    const Case cases[] = {
        {"left on: sounds when the delay ends, not before", false, 1},
        {"switched off during the delay: nothing", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const double start = engine::Time::ElapsedTimeAsDouble();
        Player().PlaySFXAfterDelay(SFX::Moves_Low, 1.0f);
        RunUntil(start + 0.5);
        EXPECT_EQ(Plays(SFX::Moves_Low), 0u);
        // Switched off halfway, after the request was accepted: a check made only at the time of
        // the request would still let the effect sound.
        if (c.switchOffDuringDelay)
            PerPlayerSettings::SFX().SetIsOn(false);
        // Stops at frame 59, about 0.983 s, one frame before the delay of 1 s is over.
        RunUntil(start + 0.98);
        EXPECT_EQ(Plays(SFX::Moves_Low), 0u);
        RunUntil(start + 1.1);
        EXPECT_EQ(Plays(SFX::Moves_Low), c.playsAfterDelay);
    }
}

TEST_F(AudioPlayerTest, AnUnknownIdPlaysNothingAndDoesNotDisturbOthers) {
    // No effect has the number 9. The valid request after it falls in the same frame and must go
    // through as usual.
    Player().PlaySFX(static_cast<SFX>(9));
    Player().PlaySFX(SFX::Shuffle);
    EXPECT_EQ(audio->PlayedClips(), std::vector<std::string>{AudioPlayer::ClipPath(SFX::Shuffle)});
}

// Music: the channel volumes that reach the output, sampled frame by frame.
class AudioPlayerMusicTest : public AudioPlayerTest {
protected:
    // The volume of a source's sound as the output has it, without its group's share.
    static float SourceVolume(engine::AudioSource* source) {
        // A volume is not negative, so a missing source fails the comparison instead of crashing
        // the test.
        return source ? source->Volume() : -1.0f;
    }

    // The fade's value after `frames` frames of one: QuartIn, the tweens' default.
    static float Faded(float from, float to, int frames, float duration) {
        // QuartIn is the fourth power of the elapsed share, so a fade starts slowly and covers
        // most of its way near the end. For 12 frames of a 0.35 s fade from 1 to 0, the share is
        // 0.2 / 0.35 = 0.571, eased to 0.107, which leaves a volume of 0.893.
        const float eased = engine::Ease::Evaluate(engine::EaseType::QuartIn,
                                                   static_cast<float>(frames * FRAME), duration);
        return from + (to - from) * eased;
    }

    engine::AudioSource* Map() { return Player().MusicSourceMap(); }
    engine::AudioSource* Game() { return Player().MusicSourceGame(); }
};

TEST_F(AudioPlayerMusicTest, ACrossFadeMovesBothTracksOverTheirOwnTimes) {
    Player().PlayMusicMap();
    // One second, longer than the 0.65 s fade-in, so the cross-fade starts from full volume.
    StepFrames(60);
    ASSERT_FLOAT_EQ(SourceVolume(Map()), 1.0f);

    Player().PlayMusicGame();
    // The current id and the start of the loop come with the call itself, before any frame; only
    // the volumes take time.
    EXPECT_EQ(Player().CurrentMusicId(), AudioPlayer::MUSIC_ID::Solvane_Music_Game);
    EXPECT_EQ(Starts(AudioPlayer::MUSIC_ID::Solvane_Music_Game), 1u);
    struct Sample {
        int frames;
    };
    // Through the map track's 0.35 s fade-out and the game track's 0.65 s fade-in.
    int stepped = 0;
    for (const Sample sample :
         {Sample{6}, Sample{12}, Sample{18}, Sample{21}, Sample{30}, Sample{39}, Sample{45}}) {
        SCOPED_TRACE("frame " + std::to_string(sample.frames));
        // Sample frames count from the switch, so only the difference from the last sample is
        // stepped: 6, 6, 6, 3, 9, 9 and 6.
        StepFrames(sample.frames - stepped);
        stepped = sample.frames;
        // Each formula is held at its fade's last frame, 21 or 39, because the volume stays at its
        // target afterwards. The maximum keeps rounding from giving an expected volume below zero.
        const float mapExpected =
            std::max(0.0f, Faded(1.0f, 0.0f, std::min(sample.frames, 21), 0.35f));
        EXPECT_NEAR(SourceVolume(Map()), mapExpected, 1e-4f);
        EXPECT_NEAR(SourceVolume(Game()), Faded(0.0f, 1.0f, std::min(sample.frames, 39), 0.65f),
                    1e-4f);
    }
    EXPECT_FLOAT_EQ(SourceVolume(Map()), 0.0f);
    EXPECT_FLOAT_EQ(SourceVolume(Game()), 1.0f);
    // The map track goes on silently; the output has the game track at full volume
    // times its group's share.
    EXPECT_TRUE(Map()->IsPlaying());
    const auto& calls = audio->Calls();
    auto gameStart = std::find_if(calls.begin(), calls.end(), [](const auto& call) {
        return call.kind == Call::StartLoop &&
               call.name == AudioPlayer::ClipPath(AudioPlayer::MUSIC_ID::Solvane_Music_Game);
    });
    ASSERT_NE(gameStart, calls.end());
    EXPECT_EQ(gameStart->group, AudioPlayer::MIXER_GROUP_NAME_MUSIC_GAME);
    // The mixer is loaded separately here, so the expected share comes from the shipped file and
    // not from a number in the test. With the source at 1, the output volume is that share alone.
    const auto mixer = engine::AudioMixer::Load(AudioPlayer::MIXER_PATH);
    EXPECT_NEAR(audio->OutputVolume(gameStart->playback),
                mixer->EffectiveVolume(AudioPlayer::MIXER_GROUP_NAME_MUSIC_GAME), 1e-5f);
}

TEST_F(AudioPlayerMusicTest, TheFirstTrackFadesInFromSilence) {
    Player().PlayMusicGame();
    EXPECT_FLOAT_EQ(SourceVolume(Game()), 0.0f);
    // The elapsed share is 0.333 / 0.65 = 0.513, which eases to a volume of about 0.069.
    StepFrames(20);
    EXPECT_NEAR(SourceVolume(Game()), Faded(0.0f, 1.0f, 20, 0.65f), 1e-4f);
    // Makes 50 frames in all, past the 39 that the fade takes.
    StepFrames(30);
    EXPECT_FLOAT_EQ(SourceVolume(Game()), 1.0f);
    EXPECT_FALSE(Map()->IsPlaying());
}

TEST_F(AudioPlayerMusicTest, ATrackAlreadyPlayingIsNotRestarted) {
    Player().PlayMusicMap();
    StepFrames(60);
    Player().FadeMusicOut();
    StepFrames(10);
    const float partway = SourceVolume(Map());
    // Only a volume strictly between the two ends can tell a fade resumed from here apart from one
    // begun at 0 or 1.
    ASSERT_GT(partway, 0.0f);
    ASSERT_LT(partway, 1.0f);

    Player().PlayMusicMap();
    // A stop and a second start would put the music back to its beginning, so neither may be
    // recorded.
    EXPECT_EQ(Starts(AudioPlayer::MUSIC_ID::Solvane_Music_Map), 1u);
    EXPECT_EQ(audio->Count(Call::Stop), 0u);
    // Only the fade runs again, from where the volume stood.
    StepFrames(20);
    EXPECT_NEAR(SourceVolume(Map()), Faded(partway, 1.0f, 20, 0.65f), 1e-4f);
}

TEST_F(AudioPlayerMusicTest, AQuickSwitchBackLeavesOnlyTheNewTrackAudible) {
    Player().PlayMusicMap();
    // Six frames are 0.1 s, so each switch comes while the fades of the one before are still
    // running.
    StepFrames(6);
    Player().PlayMusicGame();
    StepFrames(6);
    Player().PlayMusicMap();
    // Long enough for a leftover fade to finish as well, so its effect would show in the final
    // volumes.
    StepFrames(60);
    // Each newer fade replaces the one still running on its source: the first
    // game fade-in must not carry the game track back up.
    EXPECT_FLOAT_EQ(SourceVolume(Map()), 1.0f);
    EXPECT_FLOAT_EQ(SourceVolume(Game()), 0.0f);
}

TEST_F(AudioPlayerMusicTest, TheMusicSettingGatesAndResumesTheSelectedTrack) {
    struct Case {
        const char* name;
        bool startsWithMusicOff;
    };
    const Case cases[] = {
        {"music off before the game: nothing starts until it is switched on", true},
        {"music switched off during the game and on again: the game track resumes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Player().PlayMusicMap();
        StepFrames(60);
        // The map track is at full volume at this point. The request for the game track that
        // follows starts nothing, but it is remembered for when music is switched on.
        if (c.startsWithMusicOff)
            PerPlayerSettings::Music().SetIsOn(false);
        Player().PlayMusicGame();
        StepFrames(60);
        if (c.startsWithMusicOff) {
            EXPECT_EQ(Starts(AudioPlayer::MUSIC_ID::Solvane_Music_Game), 0u);
        } else {
            // The loop keeps running at volume 0, so switching on again needs only a fade and no
            // second start.
            PerPlayerSettings::Music().SetIsOn(false);
            StepFrames(30);
            EXPECT_FLOAT_EQ(SourceVolume(Game()), 0.0f);
            EXPECT_TRUE(Game()->IsPlaying());
        }
        EXPECT_FLOAT_EQ(SourceVolume(Map()), 0.0f);

        // The first case gets its only start of the game track here, the second keeps the one it
        // had. Both end with one start for each track.
        PerPlayerSettings::Music().SetIsOn(true);
        StepFrames(60);
        EXPECT_EQ(Starts(AudioPlayer::MUSIC_ID::Solvane_Music_Game), 1u);
        EXPECT_EQ(Starts(AudioPlayer::MUSIC_ID::Solvane_Music_Map), 1u);
        EXPECT_FLOAT_EQ(SourceVolume(Game()), 1.0f);
        EXPECT_FLOAT_EQ(SourceVolume(Map()), 0.0f);
    }
}

TEST_F(AudioPlayerTest, TheSetUpReportsNoContentProblemsWithTheShippedContent) {
    // Whole lists are compared, so a failure prints the problems themselves.
    EXPECT_EQ(AudioPlayer::FindContentProblems(), std::vector<std::string>{});
    // Called only for the set-up it brings about, whose errors the log listener collects.
    Player();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Set-up against a resource root of the test's own making.
class AudioPlayerContentTest : public AudioPlayerTest {
protected:
    void SetUp() override {
        AudioPlayerTest::SetUp();
        // Read before the roots are replaced: TearDown and CopyShippedClip both need the old ones.
        savedRoots = engine::Resources::Roots();
        root = dataDir / "resources";
        std::filesystem::create_directories(root);
        // Replaces the list instead of adding to it, so a shipped file cannot fill in for one the
        // test leaves out.
        engine::Resources::SetRoots({root});
    }
    void TearDown() override {
        // The roots are shared by the whole process; left as they are, later tests would look in
        // this test's folder.
        engine::Resources::SetRoots(savedRoots);
        AudioPlayerTest::TearDown();
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(root / path) << text;
    }
    // Copies shipped clips into the test's root.
    void CopyShippedClip(const std::string& resourcePath) {
        // The search uses the current roots, so the shipped ones return for this one call. The
        // test's root is back before the assertion, because a failing ASSERT leaves the function
        // at once and would skip the switch.
        engine::Resources::SetRoots(savedRoots);
        const auto file = engine::AudioClipFiles::Find(resourcePath);
        engine::Resources::SetRoots({root});
        ASSERT_TRUE(file.has_value()) << resourcePath;
        // Resource paths carry no extension, so the one of the file that was found is added.
        const auto target = root / (resourcePath + file->extension().string());
        std::filesystem::create_directories(target.parent_path());
        // Without an overwrite option this throws if the target exists, so a clip can be copied
        // into a root only once.
        std::filesystem::copy_file(*file, target);
    }

    std::string Errors() const {
        std::string all;
        for (const std::string& error : errors)
            all += error + "\n";
        return all;
    }

    std::vector<std::filesystem::path> savedRoots;
    std::filesystem::path root;
};

TEST_F(AudioPlayerContentTest, MissingContentIsAnErrorNamingItAndThePlayerStillPlays) {
    struct Case {
        const char* name;
        const char* mixer;  // null: no mixer asset
        std::vector<std::string> expectedInErrors;
        std::string gameMusicGroup;
    };
    // In the first three cases the game track's group cannot be found, because the mixer lacks it
    // or did not load. The last case has it one level deeper, under Music.
    const Case cases[] = {
        {"a mixer without the game music group",
         R"({"groups": [{"name": "Master"}, {"name": "MusicMap", "parent": "Master"},
                        {"name": "SFX", "parent": "Master"}]})",
         {"no group 'MusicGame'"},
         ""},
        {"no mixer at all", nullptr, {"'AudioMixer' could not be loaded"}, ""},
        {"a mixer that does not parse",
         R"({"groups": [{"name": "Master", "volume": 3}]})",
         {"'AudioMixer' could not be loaded", "groups[0].volume"},
         ""},
        {"a complete mixer, groups found by their path's end",
         R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"},
                        {"name": "MusicMap", "parent": "Music"},
                        {"name": "MusicGame", "parent": "Music"},
                        {"name": "SFX", "parent": "Master"}]})",
         {},
         "MusicGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case logs its missing content on purpose; the lines are checked below.
        solvane::testing::ExpectLog missing(engine::LogLevel::Error, "");
        Restart();
        // Files go in after the restart, which sets the test's root, and before the player is
        // first used.
        if (c.mixer)
            Write("AudioMixer.json", c.mixer);
        CopyShippedClip(AudioPlayer::ClipPath(AudioPlayer::MUSIC_ID::Solvane_Music_Game));
        CopyShippedClip(AudioPlayer::ClipPath(SFX::Button_Click));

        Player().PlayMusicGame();
        Player().PlaySFX(SFX::Button_Click);
        Player().PlaySFX(SFX::Match_01);

        // Every clip but the two copied is missing, and named.
        ASSERT_FALSE(errors.empty());
        const std::string all = Errors();
        EXPECT_NE(all.find("SoundDesign/SFX/Match_01"), std::string::npos) << all;
        EXPECT_NE(all.find("SoundDesign/Music/Solvane_Music_Map"), std::string::npos) << all;
        EXPECT_EQ(all.find("SoundDesign/SFX/Button_Click"), std::string::npos) << all;
        for (const std::string& expected : c.expectedInErrors)
            EXPECT_NE(all.find(expected), std::string::npos) << expected << " in " << all;

        // What is there still sounds: the game track (ungrouped when its group is
        // missing) and the effect that has a clip.
        EXPECT_EQ(Starts(AudioPlayer::MUSIC_ID::Solvane_Music_Game), 1u);
        for (const auto& call : audio->Calls()) {
            if (call.kind == Call::StartLoop) {
                EXPECT_EQ(call.group, c.gameMusicGroup);
            }
        }
        EXPECT_EQ(Plays(SFX::Button_Click), 1u);
        // The request for Match_01 had no clip to play, so the button click is the only effect
        // recorded.
        EXPECT_EQ(audio->Count(Call::PlayOneShot), 1u);
    }
}

TEST(AudioPlayerIdsTest, EveryIdHasItsOwnNameNumberAndShippedClip) {
    const std::vector<SFX>& ids = AudioPlayer::AllSfxIds();
    EXPECT_EQ(ids.size(), 108u);
    std::set<std::string> names;
    std::set<std::int32_t> numbers;
    for (SFX id : ids) {
        const std::string name(AudioPlayer::NameOf(id));
        SCOPED_TRACE(name);
        // insert reports in `second` whether the value was new, so a name or number shared by two
        // ids fails here.
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_TRUE(numbers.insert(static_cast<std::int32_t>(id)).second);
        const auto file = engine::AudioClipFiles::Find(AudioPlayer::ClipPath(id));
        ASSERT_TRUE(file.has_value());
        // An effect is short: a long one would pile up under the repeat rule.
        const std::optional<float> length = engine::AudioClipFiles::ReadLength(*file);
        ASSERT_TRUE(length.has_value());
        EXPECT_GT(*length, 0.02f);
        EXPECT_LT(*length, 3.0f);
    }
    for (AudioPlayer::MUSIC_ID track :
         {AudioPlayer::MUSIC_ID::Solvane_Music_Map, AudioPlayer::MUSIC_ID::Solvane_Music_Game}) {
        SCOPED_TRACE(std::string(AudioPlayer::NameOf(track)));
        const auto file = engine::AudioClipFiles::Find(AudioPlayer::ClipPath(track));
        ASSERT_TRUE(file.has_value());
        const std::optional<float> length = engine::AudioClipFiles::ReadLength(*file);
        ASSERT_TRUE(length.has_value());
        EXPECT_GE(*length, 20.0f);
        EXPECT_LE(*length, 40.0f);
    }
    EXPECT_EQ(AudioPlayer::ClipPath(AudioPlayer::MUSIC_ID::None), "");
    EXPECT_EQ(AudioPlayer::ClipPath(static_cast<SFX>(9)), "");
}

// The shipped clips decode on the real sound device (through SDL's dummy
// driver, so nothing is heard); skipped where no device opens at all.
TEST(AudioPlayerDeviceTest, EveryShippedClipDecodesOnTheDevice) {
    // Comes before the device is opened, because SDL reads the hint when it picks a driver. At
    // default priority it gives way to a driver set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    std::unique_ptr<engine::SdlMixerAudio> device;
    try {
        device = std::make_unique<engine::SdlMixerAudio>();
    } catch (const std::exception& error) {
        // Hints hold for the whole process, so this way out resets it as well.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        GTEST_SKIP() << "no audio device: " << error.what();
    }
    std::vector<std::string> paths = {
        AudioPlayer::ClipPath(AudioPlayer::MUSIC_ID::Solvane_Music_Map),
        AudioPlayer::ClipPath(AudioPlayer::MUSIC_ID::Solvane_Music_Game)};
    for (SFX id : AudioPlayer::AllSfxIds())
        paths.push_back(AudioPlayer::ClipPath(id));
    for (const std::string& path : paths) {
        const auto clip = device->LoadClip(path);
        ASSERT_NE(clip, nullptr) << path;
        // Music goes through the one-shot call too, as the only question is whether a clip decodes
        // and gets a playback.
        const auto playback = device->PlayOneShot(*clip, AudioPlayer::MIXER_GROUP_NAME_SFX, 1.0f);
        EXPECT_NE(playback, engine::NO_PLAYBACK) << path;
        // Stopped at once, so that the 110 clips do not sound on top of each other.
        device->Stop(playback);
    }
    // Closes the device first, while the hint it was opened under still stands.
    device.reset();
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
