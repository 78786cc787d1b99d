#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/IAudio.h"

namespace engine {

// Audio without a device: nothing is heard, but the state is kept truthfully,
// so game code and tests see what a device would show. A one-shot plays for
// its clip's length (one of unknown length ends at once); a loop plays until it
// is stopped. Time is real time (Time::RealtimeAsDouble, the manual clock in
// tests) and stands still while paused.
//
// Clips load from the resource roots like a device's (WAV and Ogg lengths are
// read from the headers), and AddClip makes clips without files for tests.
class NullAudio : public IAudio {
public:
    // `now` gives real seconds; empty uses Time::RealtimeAsDouble.
    explicit NullAudio(std::function<double()> now = {});

    // A clip without a file, known to LoadClip from now on.
    std::shared_ptr<const AudioClip> AddClip(const std::string& path,
                                             std::optional<float> length = std::nullopt);
    // Sounds playing now.
    std::size_t PlayingCount() const;

    bool HasDevice() const override { return false; }
    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    AudioPlaybackId PlayOneShot(const AudioClip& clip, std::string_view group,
                                float volume) override;
    AudioPlaybackId StartLoop(const AudioClip& clip, std::string_view group, float volume) override;
    void Stop(AudioPlaybackId playback) override;
    void StopAll() override;
    bool IsPlaying(AudioPlaybackId playback) const override;
    void SetChannelVolume(AudioPlaybackId playback, float volume) override;
    float OutputVolume(AudioPlaybackId playback) const override;
    void SetGroupVolume(std::string_view group, float volume) override;
    float GroupVolume(std::string_view group) const override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPaused() const override { return _pausedAt.has_value(); }

private:
    struct Voice {
        AudioPlaybackId id = NO_PLAYBACK;
        std::string group;
        float volume = 1;
        // In audio time; none for a loop.
        std::optional<double> endsAt;
    };

    // Real time less the time spent paused.
    double AudioTime() const;
    AudioPlaybackId Start(std::string_view group, float volume, std::optional<double> endsAt);
    const Voice* FindPlaying(AudioPlaybackId playback) const;
    Voice* Find(AudioPlaybackId playback);
    const Voice* Find(AudioPlaybackId playback) const;
    bool HasEnded(const Voice& voice) const;
    void ForgetFinished();

    std::function<double()> _now;
    AudioClipCache _clips;
    // By id, which only grows: a new voice goes at the end, and the list's room
    // is kept, so starting and ending sounds costs no allocation once warm.
    std::vector<Voice> _voices;
    std::map<std::string, float, std::less<>> _groupVolumes;
    AudioPlaybackId _lastId = NO_PLAYBACK;
    double _pausedTotal = 0;
    std::optional<double> _pausedAt;
};

}  // namespace engine
