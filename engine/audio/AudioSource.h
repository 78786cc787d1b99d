#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudio.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A sound emitter on a scene object, playing through the current audio output
// (Audio::Get) on its mixer group. Play starts its clip (a looping clip on a
// music channel); PlayOneShot layers extra clips over it. Its volume scales
// everything it plays and applies at once to what is sounding, so a tween of
// "volume" fades it. Disabling or destroying the source stops it.
class AudioSource final : public Behaviour {
public:
    AudioSource();

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }

    // The mixer group sounds are started on; a change takes effect from the
    // next Play. Empty: no group (only the source's volume applies).
    const std::string& Group() const { return _group; }
    void SetGroup(std::string group) { _group = std::move(group); }

    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // Starts the clip from its beginning, stopping what Play started before.
    // Nothing happens without a clip; a disabled source warns and plays nothing.
    void Play();
    // Plays a clip once at volume × `volumeScale`, overlapping whatever plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or any one-shot still sounds.
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        AudioPlaybackId playback;
        float scale;
    };

    // The output the current sounds were started on, if it is still there.
    std::shared_ptr<IAudio> PlayingOn() const { return _playingOn.lock(); }
    std::shared_ptr<IAudio> Output();
    bool CanPlay(const char* what) const;
    void ForgetFinished(IAudio& audio);

    std::shared_ptr<const AudioClip> _clip;
    std::string _group;
    float _volume = 1;
    bool _loop = false;
    AudioPlaybackId _playback = NO_PLAYBACK;
    std::vector<OneShot> _oneShots;
    std::weak_ptr<IAudio> _playingOn;
};

}  // namespace engine
