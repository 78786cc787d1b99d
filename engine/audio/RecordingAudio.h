#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/NullAudio.h"

namespace engine {

// A NullAudio that writes down every command it is given, for tests of game
// code: what was loaded, played, stopped, faded and paused, in order. Queries
// (IsPlaying, volumes) are answered, not recorded.
class RecordingAudio final : public NullAudio {
public:
    enum class CallKind {
        LoadClip,
        PlayOneShot,
        StartLoop,
        Stop,
        StopAll,
        SetChannelVolume,
        SetGroupVolume,
        PauseAll,
        ResumeAll,
    };

    struct Call {
        CallKind kind;
        // The clip's resource path (LoadClip, PlayOneShot, StartLoop) or the group
        // (SetGroupVolume); empty otherwise.
        std::string name;
        // The group a sound was started on.
        std::string group;
        float volume = 0;
        // The sound started or addressed.
        AudioPlaybackId playback = NO_PLAYBACK;
    };

    using NullAudio::NullAudio;

    const std::vector<Call>& Calls() const { return _calls; }
    std::size_t Count(CallKind kind) const;
    // Sounds started (one-shots and loops) with this clip.
    std::size_t PlayCount(std::string_view clip) const;
    // The clips started, in order.
    std::vector<std::string> PlayedClips() const;
    void Clear() { _calls.clear(); }

    std::shared_ptr<const AudioClip> LoadClip(std::string_view path) override;
    AudioPlaybackId PlayOneShot(const AudioClip& clip, std::string_view group,
                                float volume) override;
    AudioPlaybackId StartLoop(const AudioClip& clip, std::string_view group, float volume) override;
    void Stop(AudioPlaybackId playback) override;
    void StopAll() override;
    void SetChannelVolume(AudioPlaybackId playback, float volume) override;
    void SetGroupVolume(std::string_view group, float volume) override;
    void PauseAll() override;
    void ResumeAll() override;

private:
    void Record(CallKind kind, std::string_view name = {}, std::string_view group = {},
                float volume = 0, AudioPlaybackId playback = NO_PLAYBACK);

    std::vector<Call> _calls;
};

}  // namespace engine
