#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudio.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/singletons/Singleton.h"
#include "foundation/text/EnumNames.h"

#include "flow/audio/SfxIds.inc"

namespace engine {
class AudioMixer;
class Tween;
}  // namespace engine

// The game's sound service: one persistent player that owns three sources on its
// own scene object (map music, game music, effects), routed through the mixer
// "AudioMixer". It cross-fades between the home-map and the game track and plays
// short effects by id, each id at most once per TIME_TO_SQUELCH_SFX seconds.
// Everything obeys the player's settings PerPlayerSettings::SFX() and ::Music().
//
//     AudioPlayer::Instance()->PlaySFX(AudioPlayer::SFX_IDs::Match_01);
//
// An id's name is also its clip's resource name, under AUDIO_PATH for effects and
// MUSIC_PATH for music. Content problems (no mixer, a mixer without one of the
// three groups, clips missing) are errors on the engine log at set-up, each naming
// what is missing; the player still works with what there is, so a missing group
// plays ungrouped rather than silently and a missing clip is just not heard.
//
// Main thread only. Nothing here throws to the caller.
class AudioPlayer : public Singleton<AudioPlayer> {
public:
    static constexpr const char* FULL_TYPE_NAME = "AudioPlayer";

    enum class SFX_IDs : std::int32_t {
#define SOLVANE_SFX_ENUM_MEMBER(name, number) name = number,
        SOLVANE_SFX_IDS(SOLVANE_SFX_ENUM_MEMBER)
#undef SOLVANE_SFX_ENUM_MEMBER
    };

    enum class MUSIC_ID : std::int32_t {
        None = 0,
        Solvane_Music_Map = 1,
        Solvane_Music_Game = 2,
    };

    static constexpr float TIME_TO_SQUELCH_SFX = 0.15f;
    static constexpr const char* MIXER_PATH = "AudioMixer";
    static constexpr const char* AUDIO_PATH = "SoundDesign/SFX/";
    static constexpr const char* MUSIC_PATH = "SoundDesign/Music/";
    static constexpr const char* MIXER_GROUP_NAME_MUSIC_MAP = "MusicMap";
    static constexpr const char* MIXER_GROUP_NAME_MUSIC_GAME = "MusicGame";
    static constexpr const char* MIXER_GROUP_NAME_SFX = "SFX";

    // Music fades: the track coming in rises over MUSIC_FADE_IN_TIME, the other
    // falls over MUSIC_FADE_OUT_TIME, both with the tweens' default ease.
    static constexpr float MUSIC_FADE_IN_TIME = 0.65f;
    static constexpr float MUSIC_FADE_OUT_TIME = 0.35f;

    // Plays one effect once, unless the player is not set up yet, effects are
    // off, or the same id started less than TIME_TO_SQUELCH_SFX ago; such
    // requests are dropped. Different ids never squelch each other.
    void PlaySFX(SFX_IDs id);
    // PlaySFX after `delay` seconds of scaled time; the settings and the repeat
    // rule are checked when the delay ends. Stops with the player.
    void PlaySFXAfterDelay(SFX_IDs id, float delay);

    // Select the home-map or the game track and cross-fade to it. The choice is
    // kept while music is off, so switching it on plays the right track. A track
    // that is already playing keeps its place.
    void PlayMusicMap();
    void PlayMusicGame();
    // Fades the selected track back in (nothing when none was selected).
    void FadeMusicIn();
    // Fades both tracks to silence; they keep running silently, so a later
    // FadeMusicIn resumes where the track has got to.
    void FadeMusicOut();
    // The music setting's handler: on fades in, off fades out. Does nothing
    // while there is no player.
    static void OnMusicToggled(bool isOn);

    // The one-time set-up: the mixer, the three sources and their groups, the
    // music clips, the music setting's handler. Runs when the player wakes and
    // at the head of the music operations; later calls return at once.
    void TryInitializeOnce();

    bool IsInitialized() const {
        return _initialized;
    }
    MUSIC_ID CurrentMusicId() const {
        return _currentMusicId;
    }
    // The sources, once set up (null before).
    engine::AudioSource* MusicSourceMap() const {
        return _map.source.Get();
    }
    engine::AudioSource* MusicSourceGame() const {
        return _game.source.Get();
    }
    engine::AudioSource* SfxSource() const {
        return _sfxSource.Get();
    }
    // Whether an id started within the last TIME_TO_SQUELCH_SFX seconds.
    bool IsSquelched(SFX_IDs id) const;

    // The name of an id ("Match_03"); empty for a number that is no id.
    static std::string_view NameOf(SFX_IDs id);
    static std::string_view NameOf(MUSIC_ID id);
    // The clip's resource path ("SoundDesign/SFX/Match_03"); empty for a number
    // that is no id (and for MUSIC_ID::None).
    static std::string ClipPath(SFX_IDs id);
    static std::string ClipPath(MUSIC_ID id);
    // Every effect id, in ascending order.
    static const std::vector<SFX_IDs>& AllSfxIds();

    // What the shipped content lacks for the player, one line each naming it: the
    // mixer, its three groups, every effect and music clip file. Empty when all
    // is there. Set-up logs these as errors.
    static std::vector<std::string> FindContentProblems();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct MusicChannel {
        engine::Ref<engine::AudioSource> source;
        std::shared_ptr<const engine::AudioClip> track;
        std::shared_ptr<engine::Tween> fade;
    };

    void PlayMusic(MUSIC_ID id);
    void FadeTo(MusicChannel& channel, float volume, float duration);
    engine::AudioSource* AddSource(const char* groupName);
    std::shared_ptr<const engine::AudioClip> LoadSfxClip(SFX_IDs id);
    std::shared_ptr<const engine::AudioClip> LoadMusicClip(MUSIC_ID id);
    // Keeps the output's group volumes those of the mixer, also after the
    // output has been replaced.
    void BindMixerToOutput();
    void ForgetSquelch(SFX_IDs id);
    static engine::Routine ForgetSquelchAfter(engine::Ref<AudioPlayer> self, SFX_IDs id);

    std::shared_ptr<engine::AudioMixer> _mixer;
    std::weak_ptr<engine::IAudio> _mixerOutput;
    MusicChannel _map;
    MusicChannel _game;
    engine::Ref<engine::AudioSource> _sfxSource;
    MUSIC_ID _currentMusicId = MUSIC_ID::None;
    bool _initialized = false;
    // Kept for the life of the process, a missing clip too (as null), so each
    // id is looked up once.
    std::map<SFX_IDs, std::shared_ptr<const engine::AudioClip>> _sfxCache;
    std::vector<SFX_IDs> _sfxCurrentlyPlaying;
};

template <>
struct KeloUtilities::EnumNames<AudioPlayer::SFX_IDs> {
    using E = KeloUtilities::EnumEntry<AudioPlayer::SFX_IDs>;
    static constexpr std::array ENTRIES{
#define SOLVANE_SFX_NAME_ENTRY(name, number) E{AudioPlayer::SFX_IDs::name, #name},
        SOLVANE_SFX_IDS(SOLVANE_SFX_NAME_ENTRY)
#undef SOLVANE_SFX_NAME_ENTRY
    };
};

template <>
struct KeloUtilities::EnumNames<AudioPlayer::MUSIC_ID> {
    using E = KeloUtilities::EnumEntry<AudioPlayer::MUSIC_ID>;
    static constexpr std::array ENTRIES{
        E{AudioPlayer::MUSIC_ID::None, "None"},
        E{AudioPlayer::MUSIC_ID::Solvane_Music_Map, "Solvane_Music_Map"},
        E{AudioPlayer::MUSIC_ID::Solvane_Music_Game, "Solvane_Music_Game"},
    };
};
