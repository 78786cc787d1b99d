#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// One sound started on the audio backend. Ids are never reused, so a handle
// kept after its sound ended can never touch a later sound on the same channel.
using AudioPlaybackId = std::uint64_t;
inline constexpr AudioPlaybackId NO_PLAYBACK = 0;

// The sound output. Each sound plays on a channel (the backend's voice) that
// belongs to a group; what reaches the speakers is the channel's volume times
// its group's volume. Volumes run from 0 to 1 and are clamped there.
//
// Bad input never throws: a missing clip is logged once and plays nothing, an
// unknown or finished playback is ignored.
class IAudio {
public:
    virtual ~IAudio() = default;

    // True when sound reaches a real device.
    virtual bool HasDevice() const = 0;

    // The clip of a resource path, loaded once and cached (a missing one too,
    // as null, so it is looked up and logged once).
    virtual std::shared_ptr<const AudioClip> LoadClip(std::string_view path) = 0;

    // Plays a clip once on a free effects channel of `group`. NO_PLAYBACK when
    // nothing could be played (no channel free, clip unknown to the backend).
    virtual AudioPlaybackId PlayOneShot(const AudioClip& clip, std::string_view group,
                                        float volume) = 0;
    // Loops a clip on a channel reserved for music, so that several tracks can
    // play at once and cross-fade. Plays until stopped.
    virtual AudioPlaybackId StartLoop(const AudioClip& clip, std::string_view group,
                                      float volume) = 0;
    virtual void Stop(AudioPlaybackId playback) = 0;
    virtual void StopAll() = 0;
    // Still sounding (paused sounds count as playing).
    virtual bool IsPlaying(AudioPlaybackId playback) const = 0;

    // A playing sound's own volume; applied at once.
    virtual void SetChannelVolume(AudioPlaybackId playback, float volume) = 0;
    // The volume that reaches the speakers: channel times group (0 when not playing).
    virtual float OutputVolume(AudioPlaybackId playback) const = 0;

    // A group's factor, for every channel of the group now and later. Groups
    // never set have volume 1.
    virtual void SetGroupVolume(std::string_view group, float volume) = 0;
    virtual float GroupVolume(std::string_view group) const = 0;

    // Pauses every sound, and every sound started before ResumeAll.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    virtual bool IsPaused() const = 0;
};

}  // namespace engine
