/*
 * Turns play, stop and volume calls on a scene object into calls on the shared audio output,
 * keeping the ids it gets back. The main clip has one id and the one-shots a list of ids with
 * their scales; all of them belong to the output held weakly in _playingOn. Starting a sound goes
 * through Output(), which drops ids of a replaced output first, while SetVolume, Stop and
 * IsPlaying ask the output that issued the ids.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVolume.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenProperties.h"

namespace engine {

namespace {

// Tweens reach a source's volume by the name "volume" (music fades).
void RegisterTweenProperties() {
    // A local static is initialised once, so the property is registered by the first source built
    // and not again by later ones.
    static const bool registered = [] {
        TweenProperties::Register<AudioSource, float>(
            "volume", "AudioSource", [](const AudioSource& source) { return source.Volume(); },
            [](AudioSource& source, const float& volume) { source.SetVolume(volume); });
        return true;
    }();
    (void)registered;
}

}  // namespace

AudioSource::AudioSource() {
    RegisterTweenProperties();
}

void AudioSource::SetVolume(float volume) {
    _volume = ClampVolume(volume);
    std::shared_ptr<IAudio> audio = PlayingOn();
    if (!audio)
        return;
    if (_playback != NO_PLAYBACK)
        audio->SetChannelVolume(_playback, _volume);
    // The stored scale is applied again: at scale 0.5, lowering the source from 1 to 0.4 takes the
    // one-shot from 0.5 to 0.2.
    for (const OneShot& shot : _oneShots)
        audio->SetChannelVolume(shot.playback, ClampVolume(_volume * shot.scale));
}

void AudioSource::Play() {
    if (!CanPlay("Play") || !_clip)
        return;
    std::shared_ptr<IAudio> audio = Output();
    if (_playback != NO_PLAYBACK)
        audio->Stop(_playback);
    _playback = _loop ? audio->StartLoop(*_clip, _group, _volume)
                      : audio->PlayOneShot(*_clip, _group, _volume);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!CanPlay("PlayOneShot") || !clip)
        return;
    std::shared_ptr<IAudio> audio = Output();
    // Ended one-shots are dropped here, so the list does not grow with each shot fired.
    ForgetFinished(*audio);
    // The scale may exceed 1, as only its product with the volume is clamped: 2 at volume 0.3
    // plays at 0.6.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const AudioPlaybackId playback =
        audio->PlayOneShot(*clip, _group, ClampVolume(_volume * scale));
    if (playback != NO_PLAYBACK)
        _oneShots.push_back({playback, scale});
}

void AudioSource::Stop() {
    if (std::shared_ptr<IAudio> audio = PlayingOn()) {
        if (_playback != NO_PLAYBACK)
            audio->Stop(_playback);
        for (const OneShot& shot : _oneShots)
            audio->Stop(shot.playback);
    }
    _playback = NO_PLAYBACK;
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    std::shared_ptr<IAudio> audio = PlayingOn();
    if (!audio)
        return false;
    if (_playback != NO_PLAYBACK && audio->IsPlaying(_playback))
        return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [&](const OneShot& shot) { return audio->IsPlaying(shot.playback); });
}

std::shared_ptr<IAudio> AudioSource::Output() {
    std::shared_ptr<IAudio> current = Audio::Shared();
    // Sounds started on an output that has since been replaced cannot be
    // reached through the new one: let them go.
    if (PlayingOn() != current) {
        // Must run before _playingOn changes: it silences the old output and clears ids that could
        // name other sounds on the new one.
        Stop();
        _playingOn = current;
    }
    return current;
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled())
        return true;
    Log::Warning(std::string("AudioSource '") + Name() + "': " + what +
                 " was called on a disabled source; nothing is played");
    return false;
}

void AudioSource::ForgetFinished(IAudio& audio) {
    std::erase_if(_oneShots, [&](const OneShot& shot) { return !audio.IsPlaying(shot.playback); });
}

}  // namespace engine
