/*
 * Plays the two music tracks and the short effects through three sources that one set-up adds to
 * the player's own object. Set-up runs from Awake, and again at the head of PlayMusic, where the
 * initialized flag turns a repeat into a no-op. Effects go from PlaySFX through the squelch list
 * and the clip cache to a shared one-shot source. Music goes through PlayMusic, which records the
 * selected track, fades the two channels in opposite directions and starts the incoming source if
 * it is idle. The music setting's static handler re-enters by the same fade methods, so the
 * recorded track decides what comes back.
 */
#include "flow/audio/AudioPlayer.h"

#include <algorithm>
#include <exception>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipFiles.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "flow/settings/PerPlayerSettings.h"
#include "foundation/routines/MonoBehaviourExtensions.h"
#include "foundation/text/EnumUtils.h"

namespace {

constexpr const char* LOG_TAG = "[AudioPlayer] ";

using SFX_IDs = AudioPlayer::SFX_IDs;
using MUSIC_ID = AudioPlayer::MUSIC_ID;

constexpr MUSIC_ID MUSIC_TRACKS[] = {MUSIC_ID::Solvane_Music_Map, MUSIC_ID::Solvane_Music_Game};
// These are the groups TryInitializeOnce passes to AddSource. A source added there needs its group
// listed here too, or a missing group goes unreported.
constexpr const char* GROUP_NAMES[] = {AudioPlayer::MIXER_GROUP_NAME_MUSIC_MAP,
                                       AudioPlayer::MIXER_GROUP_NAME_MUSIC_GAME,
                                       AudioPlayer::MIXER_GROUP_NAME_SFX};

// The mixer, or null with the reason in `problem`.
std::shared_ptr<engine::AudioMixer> LoadMixer(std::string& problem) {
    // An exception becomes a null mixer plus a text, so set-up can carry on without one. On
    // success `problem` is left as it was, which is why callers pass in an empty string.
    try {
        return engine::AudioMixer::Load(AudioPlayer::MIXER_PATH);
    } catch (const std::exception& error) {
        problem = std::string("the mixer '") + AudioPlayer::MIXER_PATH + "' could not be loaded (" +
                  error.what() + "); every sound plays ungrouped";
        return nullptr;
    }
}

// A source is routed to the first group whose path matches its group name.
const engine::AudioMixerGroup* RouteFor(const engine::AudioMixer* mixer, std::string_view name) {
    // No mixer and no matching group both give null, and AddSource then leaves the source without
    // a group.
    if (!mixer)
        return nullptr;
    const std::vector<const engine::AudioMixerGroup*> matches = mixer->FindMatchingGroups(name);
    return matches.empty() ? nullptr : matches.front();
}

bool ClipFileExists(const std::string& path) {
    // A lookup that throws counts as a missing clip, so one bad entry does not stop the check of
    // the others.
    try {
        return engine::AudioClipFiles::Find(path).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// The problems of the content the player needs, given the mixer as loaded.
std::vector<std::string> CheckContent(const engine::AudioMixer* mixer,
                                      const std::string& mixerProblem) {
    std::vector<std::string> problems;
    if (!mixerProblem.empty())
        problems.push_back(mixerProblem);
    // Without a mixer the groups are not checked, since the mixer's own problem line already
    // covers them.
    if (mixer) {
        for (const char* group : GROUP_NAMES) {
            if (!RouteFor(mixer, group))
                problems.push_back(std::string("the mixer '") + AudioPlayer::MIXER_PATH +
                                   "' has no group '" + group + "'; its source plays ungrouped");
        }
    }
    std::string missing;
    std::size_t missingCount = 0;
    auto checkClip = [&](const std::string& path) {
        if (ClipFileExists(path))
            return;
        // The separator goes in front of every path but the first. Two missing clips a and b give
        // "a, b" with a count of 2, reported together as one problem line.
        missing += (missing.empty() ? "" : ", ") + path;
        ++missingCount;
    };
    for (MUSIC_ID track : MUSIC_TRACKS)
        checkClip(AudioPlayer::ClipPath(track));
    for (SFX_IDs id : AudioPlayer::AllSfxIds())
        checkClip(AudioPlayer::ClipPath(id));
    if (missingCount > 0)
        problems.push_back(std::to_string(missingCount) +
                           " sound clip(s) missing, which will not be heard: " + missing);
    return problems;
}

}  // namespace

std::string_view AudioPlayer::NameOf(SFX_IDs id) {
    return KeloUtilities::EnumUtils::GetName(id).value_or(std::string_view{});
}

std::string_view AudioPlayer::NameOf(MUSIC_ID id) {
    // None has an entry in the name table, so without this test it would be named "None" and
    // ClipPath would build "SoundDesign/Music/None".
    if (id == MUSIC_ID::None)
        return {};
    return KeloUtilities::EnumUtils::GetName(id).value_or(std::string_view{});
}

std::string AudioPlayer::ClipPath(SFX_IDs id) {
    const std::string_view name = NameOf(id);
    // An unknown id gives an empty path rather than the bare folder, so callers can test for it
    // with empty().
    return name.empty() ? std::string() : AUDIO_PATH + std::string(name);
}

std::string AudioPlayer::ClipPath(MUSIC_ID id) {
    const std::string_view name = NameOf(id);
    return name.empty() ? std::string() : MUSIC_PATH + std::string(name);
}

const std::vector<AudioPlayer::SFX_IDs>& AudioPlayer::AllSfxIds() {
    static const std::vector<SFX_IDs> ids = KeloUtilities::EnumUtils::GetValues<SFX_IDs>();
    return ids;
}

std::vector<std::string> AudioPlayer::FindContentProblems() {
    std::string mixerProblem;
    const std::shared_ptr<engine::AudioMixer> mixer = LoadMixer(mixerProblem);
    return CheckContent(mixer.get(), mixerProblem);
}

void AudioPlayer::Awake() {
    Singleton::Awake();
    // A duplicate stops here, before it adds sources of its own or loads clips.
    if (IsDuplicate())
        return;
    // Set up at once rather than on the first frame: the player is usually made
    // by the first request for a sound, which would otherwise be dropped.
    TryInitializeOnce();
}

void AudioPlayer::OnDestroy() {
    // FadeTo lets its tweens survive scene loads, so they have to be ended here along with the
    // player.
    for (MusicChannel* channel : {&_map, &_game}) {
        if (channel->fade)
            channel->fade->Kill();
    }
}

void AudioPlayer::TryInitializeOnce() {
    if (_initialized)
        return;
    std::string mixerProblem;
    // The mixer must be in place before the sources are added, because AddSource looks up their
    // groups in it.
    _mixer = LoadMixer(mixerProblem);
    for (const std::string& problem : CheckContent(_mixer.get(), mixerProblem))
        engine::Log::Error(LOG_TAG + problem);

    _map.source = AddSource(MIXER_GROUP_NAME_MUSIC_MAP);
    _game.source = AddSource(MIXER_GROUP_NAME_MUSIC_GAME);
    _sfxSource = AddSource(MIXER_GROUP_NAME_SFX);
    // The music sources start silent, so the first track fades in.
    for (MusicChannel* channel : {&_map, &_game}) {
        if (engine::AudioSource* source = channel->source.Get())
            source->SetVolume(0.0f);
    }
    BindMixerToOutput();

    // Both music clips are loaded up front and held by their channels, while effect clips are
    // loaded on first use.
    _map.track = LoadMusicClip(MUSIC_ID::Solvane_Music_Map);
    _game.track = LoadMusicClip(MUSIC_ID::Solvane_Music_Game);

    // The handler is static, so one subscription serves every player the
    // process makes.
    static const bool subscribed = [] {
        PerPlayerSettings::Music().Toggled().Add(&AudioPlayer::OnMusicToggled);
        return true;
    }();
    (void)subscribed;
    // Set last: PlaySFX drops every request until this is true.
    _initialized = true;
}

engine::AudioSource* AudioPlayer::AddSource(const char* groupName) {
    engine::AudioSource* source = GetGameObject()->AddComponent<engine::AudioSource>();
    if (const engine::AudioMixerGroup* group = RouteFor(_mixer.get(), groupName))
        source->SetGroup(group->name);
    return source;
}

void AudioPlayer::BindMixerToOutput() {
    if (!_mixer)
        return;
    const std::shared_ptr<engine::IAudio> output = engine::Audio::Shared();
    // The output can be replaced while the player lives, so it is compared before each start of a
    // sound and the mixer is bound again only when it differs. Holding it weakly keeps the player
    // from prolonging the life of an old output.
    if (_mixerOutput.lock() == output)
        return;
    _mixer->Bind(output);
    _mixerOutput = output;
}

bool AudioPlayer::IsSquelched(SFX_IDs id) const {
    return std::find(_sfxCurrentlyPlaying.begin(), _sfxCurrentlyPlaying.end(), id) !=
           _sfxCurrentlyPlaying.end();
}

void AudioPlayer::PlaySFX(SFX_IDs id) {
    if (!_initialized || !PerPlayerSettings::SFX().IsOn() || IsSquelched(id))
        return;
    const std::shared_ptr<const engine::AudioClip> clip = LoadSfxClip(id);
    // The id is listed even when its clip is missing. A dropped repeat returns before this line
    // and so does not extend the window: with a start at 0.00 s, a request at 0.10 s is dropped
    // and one at 0.20 s plays.
    _sfxCurrentlyPlaying.push_back(id);

    // The squelch lifts after TIME_TO_SQUELCH_SFX of scaled time, timed by a
    // routine of the player's own (its frame comes from the engine's block pool,
    // so a sound costs no trip to the heap); a player that cannot host one
    // (inactive) keeps no squelch.
    if (GetGameObject()->ActiveInHierarchy()) {
        StartRoutine(ForgetSquelchAfter(engine::Ref<AudioPlayer>(this), id));
    } else {
        ForgetSquelch(id);
    }

    engine::AudioSource* source = _sfxSource.Get();
    if (!clip || !source)
        return;
    BindMixerToOutput();
    // All effects share this one source, so each is started as a one-shot instead of replacing the
    // source's clip.
    source->PlayOneShot(clip, 1.0f);
}

// Static, with the player passed as a weak handle: the player may be destroyed during the wait,
// and the handle then reads null instead of leaving a dangling this.
engine::Routine AudioPlayer::ForgetSquelchAfter(engine::Ref<AudioPlayer> self, SFX_IDs id) {
    co_await engine::WaitForSeconds{TIME_TO_SQUELCH_SFX};
    if (AudioPlayer* player = self.Get())
        player->ForgetSquelch(id);
}

void AudioPlayer::ForgetSquelch(SFX_IDs id) {
    // Erasing one entry is enough, because PlaySFX refuses an id that is already listed. An absent
    // id is ignored.
    auto found = std::find(_sfxCurrentlyPlaying.begin(), _sfxCurrentlyPlaying.end(), id);
    if (found != _sfxCurrentlyPlaying.end())
        _sfxCurrentlyPlaying.erase(found);
}

void AudioPlayer::PlaySFXAfterDelay(SFX_IDs id, float delay) {
    KeloUtilities::MonoBehaviourExtensions::DoAfterDelay(
        this,
        [self = engine::Ref<AudioPlayer>(this), id] {
            if (AudioPlayer* player = self.Get())
                player->PlaySFX(id);
        },
        delay);
}

std::shared_ptr<const engine::AudioClip> AudioPlayer::LoadSfxClip(SFX_IDs id) {
    // The test is for a cache entry, not for a non-null clip, so a sound known to be missing
    // returns null without another lookup.
    auto cached = _sfxCache.find(id);
    if (cached != _sfxCache.end())
        return cached->second;
    const std::string path = ClipPath(id);
    std::shared_ptr<const engine::AudioClip> clip;
    if (path.empty()) {
        // The null clip is cached below, so an unknown number is warned about on its first request
        // and not on later ones.
        engine::Log::Warning(LOG_TAG + std::string("no sound has the id ") +
                             std::to_string(static_cast<std::int32_t>(id)));
    } else {
        clip = engine::Audio::Get().LoadClip(path);
    }
    _sfxCache.emplace(id, clip);
    return clip;
}

std::shared_ptr<const engine::AudioClip> AudioPlayer::LoadMusicClip(MUSIC_ID id) {
    return engine::Audio::Get().LoadClip(ClipPath(id));
}

void AudioPlayer::PlayMusicMap() {
    PlayMusic(MUSIC_ID::Solvane_Music_Map);
}

void AudioPlayer::PlayMusicGame() {
    PlayMusic(MUSIC_ID::Solvane_Music_Game);
}

void AudioPlayer::PlayMusic(MUSIC_ID id) {
    TryInitializeOnce();
    _currentMusicId = id;
    if (!PerPlayerSettings::Music().IsOn())
        return;
    // Anything but the map track counts as the game track here. The two callers pass only those
    // two ids, and None must not be passed in.
    const bool map = id == MUSIC_ID::Solvane_Music_Map;
    MusicChannel& coming = map ? _map : _game;
    MusicChannel& going = map ? _game : _map;
    FadeTo(going, 0.0f, MUSIC_FADE_OUT_TIME);
    FadeTo(coming, 1.0f, MUSIC_FADE_IN_TIME);

    engine::AudioSource* source = coming.source.Get();
    // A track that was faded out is still running silently, so the fade above is all it needs.
    // Setting the clip and playing again is for a source that has not started or has stopped.
    if (!source || source->IsPlaying())
        return;
    BindMixerToOutput();
    source->SetLoop(true);
    source->SetClip(coming.track);
    source->Play();
}

void AudioPlayer::FadeMusicIn() {
    // Going through the play methods, not just a fade, also starts a track that was selected while
    // music was off and whose source is therefore not yet playing.
    switch (_currentMusicId) {
        case MUSIC_ID::Solvane_Music_Map:
            PlayMusicMap();
            break;
        case MUSIC_ID::Solvane_Music_Game:
            PlayMusicGame();
            break;
        case MUSIC_ID::None:
            break;
    }
}

void AudioPlayer::FadeMusicOut() {
    FadeTo(_map, 0.0f, MUSIC_FADE_OUT_TIME);
    FadeTo(_game, 0.0f, MUSIC_FADE_OUT_TIME);
}

void AudioPlayer::FadeTo(MusicChannel& channel, float volume, float duration) {
    // A fade still running would go on writing the volume after this one has
    // started (a quick map-game-map switch would bring both tracks back up), so
    // the newer fade replaces it.
    if (channel.fade)
        channel.fade->Kill();
    // Dropped before the source is checked, so a channel whose source is gone does not hold on to
    // a killed tween.
    channel.fade.reset();
    engine::AudioSource* source = channel.source.Get();
    if (!source)
        return;
    channel.fade = engine::Tweens::Property<float>(source, "volume", volume, duration);
    // The player outlives scenes; a scene load must not freeze a fade halfway.
    channel.fade->SetKeepOnSceneLoad(true);
    channel.fade->Play();
}

void AudioPlayer::OnMusicToggled(bool isOn) {
    // Checked before Instance(), which may create the player on demand, so that changing the
    // setting does not bring one into being.
    if (!InScene())
        return;
    AudioPlayer* player = Instance();
    if (!player)
        return;
    if (isOn) {
        // PlayMusic reads the setting again on this path, so music returns only if the setting
        // already reads as on when the handler runs.
        player->FadeMusicIn();
    } else {
        player->FadeMusicOut();
    }
}
