#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipCache.h"
#include "engine/audio/IAudio.h"

struct Mix_Chunk;

namespace engine {

struct SdlMixerSettings {
    int frequency = 44100;
    // Output channels: 2 for stereo.
    int outputChannels = 2;
    int chunkSize = 1024;
    // Voices mixed at once, music channels included.
    int mixChannels = 32;
    // The first voices are kept for looping tracks, so effects never take
    // them and two tracks can play (and cross-fade) at once.
    int musicChannels = 4;
};

// Sound through SDL2_mixer. Every sound is a Mix_Chunk on a channel of its own;
// the mixer group of a sound is its channel's group tag, and a channel's
// SDL volume (0..128) is the sound's volume times its group's. Loops play on
// the reserved music channels, not on Mix_Music, which can hold only one track.
//
// One device is open at a time. Sounds never throw once the device is open: a
// missing or undecodable clip is logged once and plays nothing.
class SdlMixerAudio final : public IAudio {
public:
    // Opens the device; throws InvalidOperationException with SDL's reason when
    // it cannot (no device, another SdlMixerAudio open).
    explicit SdlMixerAudio(const SdlMixerSettings& settings = {});
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // The device, or a NullAudio (with one log line saying why) when it cannot open.
    static std::shared_ptr<IAudio> OpenOrNull(const SdlMixerSettings& settings = {});

    // The SDL volume (0..128) of a playing sound's channel; -1 when not playing.
    int DeviceVolume(AudioPlaybackId playback) const;

    bool HasDevice() const override { return true; }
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
    bool IsPaused() const override { return _paused; }

private:
    struct Channel {
        AudioPlaybackId playback = NO_PLAYBACK;
        std::string group;
        float volume = 1;
    };

    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // A channel in [first, last) with nothing sounding, or -1.
    int FreeChannel(int first, int last) const;
    AudioPlaybackId Start(int channel, Mix_Chunk* chunk, std::string_view group, float volume,
                          bool loop);
    // The channel of a sound still playing, or -1.
    int ChannelOf(AudioPlaybackId playback) const;
    void ApplyVolume(int channel);
    int GroupTag(std::string_view group);

    SdlMixerSettings _settings;
    AudioClipCache _clips;
    std::map<std::string, Mix_Chunk*, std::less<>> _chunks;
    std::vector<Channel> _channels;
    std::map<std::string, float, std::less<>> _groupVolumes;
    std::map<std::string, int, std::less<>> _groupTags;
    AudioPlaybackId _lastId = NO_PLAYBACK;
    bool _paused = false;
};

}  // namespace engine
