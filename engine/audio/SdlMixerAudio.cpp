/*
 * Plays sounds through SDL_mixer and maps playback ids to its numbered channels. A clip's name
 * leads to a decoded chunk, a free channel is picked from the music or effects range, and Start
 * writes that channel's id, group and volume into _channels before playing. Later calls find the
 * channel again through ChannelOf, which rejects ids whose sound has ended or whose channel was
 * taken over. SDL_mixer only gets the product of channel and group volume, so a change to either
 * one has to be applied again.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioVolume.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// SDL_mixer's channels are process-wide, so two owners would fight over them.
bool g_deviceOpen = false;

// Divides the chunk's bytes by the device's frame size and rate, since Mix_LoadWAV converts
// samples to the device format. In 16-bit stereo at 44100 Hz a frame is 4 bytes, so 352800 bytes
// are 88200 frames, or 2 seconds. Gives no length if the device format cannot be queried.
std::optional<float> LengthOf(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return std::nullopt;
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    return static_cast<float>(chunk.alen / bytesPerFrame / frequency);
}

// Leaves at least one channel on each side of the split: with 8 mix channels, 1 to 7 may be for
// music.
void ValidateSettings(const SdlMixerSettings& settings) {
    if (settings.mixChannels < 2)
        throw ArgumentOutOfRangeException("mixChannels", "At least two mix channels are needed");
    if (settings.musicChannels < 1 || settings.musicChannels >= settings.mixChannels)
        throw ArgumentOutOfRangeException(
            "musicChannels", "Music channels must leave at least one channel for effects");
}

}  // namespace

SdlMixerAudio::SdlMixerAudio(const SdlMixerSettings& settings) : _settings(settings) {
    ValidateSettings(settings);
    // Tested before any SDL call, so a refused second instance leaves the open device untouched.
    if (g_deviceOpen)
        throw InvalidOperationException("Audio: another SdlMixerAudio holds the device");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw InvalidOperationException(std::string("Audio: SDL audio did not start: ") +
                                        SDL_GetError());
    // Without the Ogg decoder WAV clips still play; the failing clips say so.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("Audio: no Ogg decoder: ") + Mix_GetError());
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, settings.outputChannels,
                      settings.chunkSize) != 0) {
        // Copied before the cleanup, whose own calls could replace the error text. The cleanup is
        // done by hand because a constructor that throws does not run its destructor.
        const std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw InvalidOperationException("Audio: the device did not open: " + reason);
    }
    Mix_AllocateChannels(settings.mixChannels);
    // SDL_mixer reserves the lowest channels, so music has 0 to musicChannels - 1 and effects the
    // rest; the FreeChannel ranges rely on this split.
    Mix_ReserveChannels(settings.musicChannels);
    _channels.resize(static_cast<std::size_t>(settings.mixChannels));
    // Set last, so a constructor that threw earlier does not block the next attempt.
    g_deviceOpen = true;
}

SdlMixerAudio::~SdlMixerAudio() {
    // Halt first: a chunk must not be freed while the mixer thread reads it.
    Mix_HaltChannel(-1);
    // The chunks are owned by this map as raw pointers; clips are built from only a name and a
    // length.
    for (auto& [name, chunk] : _chunks)
        Mix_FreeChunk(chunk);
    // Shuts down in the reverse order of the constructor.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_deviceOpen = false;
}

std::shared_ptr<IAudio> SdlMixerAudio::OpenOrNull(const SdlMixerSettings& settings) {
    try {
        // Any standard exception from the constructor, bad settings included, ends in a silent
        // output, so the caller gets a usable object either way.
        return std::make_shared<SdlMixerAudio>(settings);
    } catch (const std::exception& error) {
        Log::Warning(std::string(error.what()) + "; sound is off");
        return std::make_shared<NullAudio>();
    }
}

std::shared_ptr<const AudioClip> SdlMixerAudio::LoadClip(std::string_view path) {
    return _clips.Load(path, [this](const std::string& name, const std::filesystem::path& file) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk)
            throw std::runtime_error(Mix_GetError());
        // Stored under the same name the clip is given, which is how ChunkOf gets from a clip to
        // its samples.
        _chunks[name] = chunk;
        return std::make_shared<const AudioClip>(name, LengthOf(*chunk));
    });
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    auto found = _chunks.find(clip.Name());
    if (found != _chunks.end())
        return found->second;
    // A clip made elsewhere (another output, a test) plays if its resource exists.
    if (!LoadClip(clip.Name()))
        return nullptr;
    // LoadClip returns only the clip and fills _chunks on the side, so the map has to be searched
    // again.
    found = _chunks.find(clip.Name());
    return found == _chunks.end() ? nullptr : found->second;
}

AudioPlaybackId SdlMixerAudio::PlayOneShot(const AudioClip& clip, std::string_view group,
                                           float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk)
        return NO_PLAYBACK;
    // With 16 mix channels and 4 for music, this looks through 4 to 15, so effects cannot take a
    // music channel.
    const int channel = FreeChannel(_settings.musicChannels, _settings.mixChannels);
    if (channel < 0) {
        Log::Debug("Audio: every effect channel is busy; '" + clip.Name() + "' is dropped");
        return NO_PLAYBACK;
    }
    return Start(channel, chunk, group, volume, false);
}

AudioPlaybackId SdlMixerAudio::StartLoop(const AudioClip& clip, std::string_view group,
                                         float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk)
        return NO_PLAYBACK;
    int channel = FreeChannel(0, _settings.musicChannels);
    // More tracks than music channels: an effect channel loops just as well.
    if (channel < 0)
        channel = FreeChannel(_settings.musicChannels, _settings.mixChannels);
    if (channel < 0) {
        Log::Warning("Audio: no channel free for the loop '" + clip.Name() + "'");
        return NO_PLAYBACK;
    }
    return Start(channel, chunk, group, volume, true);
}

int SdlMixerAudio::FreeChannel(int first, int last) const {
    for (int channel = first; channel < last; ++channel) {
        // Mix_Playing also reports paused channels as playing, so a paused sound does not lose its
        // channel.
        if (Mix_Playing(channel) == 0)
            return channel;
    }
    return -1;
}

AudioPlaybackId SdlMixerAudio::Start(int channel, Mix_Chunk* chunk, std::string_view group,
                                     float volume, bool loop) {
    Channel& state = _channels[static_cast<std::size_t>(channel)];
    // Overwriting the entry drops the id of the channel's previous sound, so an old handle no
    // longer matches anything.
    state = Channel{++_lastId, std::string(group), ClampVolume(volume)};
    // The volume is set before the sound starts, so its first samples are right.
    ApplyVolume(channel);
    Mix_GroupChannel(channel, GroupTag(group));
    // The loop count is the number of repeats: -1 repeats without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning(std::string("Audio: a sound did not start: ") + Mix_GetError());
        // Without this the entry would keep an id for a sound that never started.
        state.playback = NO_PLAYBACK;
        return NO_PLAYBACK;
    }
    // PauseAll reached only the channels active at that moment, so a sound started during a pause
    // has to be paused on its own.
    if (_paused)
        Mix_Pause(channel);
    return state.playback;
}

int SdlMixerAudio::ChannelOf(AudioPlaybackId playback) const {
    if (playback == NO_PLAYBACK)
        return -1;
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        // A sound that ends by itself leaves its id in the entry, so a match counts only while the
        // channel still plays.
        if (_channels[channel].playback == playback)
            return Mix_Playing(static_cast<int>(channel)) != 0 ? static_cast<int>(channel) : -1;
    }
    return -1;
}

void SdlMixerAudio::Stop(AudioPlaybackId playback) {
    const int channel = ChannelOf(playback);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)].playback = NO_PLAYBACK;
}

void SdlMixerAudio::StopAll() {
    Mix_HaltChannel(-1);
    for (Channel& channel : _channels)
        channel.playback = NO_PLAYBACK;
}

bool SdlMixerAudio::IsPlaying(AudioPlaybackId playback) const {
    return ChannelOf(playback) >= 0;
}

void SdlMixerAudio::SetChannelVolume(AudioPlaybackId playback, float volume) {
    const int channel = ChannelOf(playback);
    if (channel < 0)
        return;
    _channels[static_cast<std::size_t>(channel)].volume = ClampVolume(volume);
    ApplyVolume(channel);
}

float SdlMixerAudio::OutputVolume(AudioPlaybackId playback) const {
    const int channel = ChannelOf(playback);
    if (channel < 0)
        return 0.0f;
    const Channel& state = _channels[static_cast<std::size_t>(channel)];
    return state.volume * GroupVolume(state.group);
}

int SdlMixerAudio::DeviceVolume(AudioPlaybackId playback) const {
    const int channel = ChannelOf(playback);
    // Passing -1 reads the channel's volume without changing it; the result is on SDL_mixer's
    // scale of 0 to MIX_MAX_VOLUME.
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

void SdlMixerAudio::SetGroupVolume(std::string_view group, float volume) {
    // Stored before the loop, because ApplyVolume reads the group's factor back from this map.
    _groupVolumes.insert_or_assign(std::string(group), ClampVolume(volume));
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].playback != NO_PLAYBACK && _channels[channel].group == group)
            ApplyVolume(static_cast<int>(channel));
    }
}

float SdlMixerAudio::GroupVolume(std::string_view group) const {
    auto found = _groupVolumes.find(group);
    return found == _groupVolumes.end() ? 1.0f : found->second;
}

void SdlMixerAudio::PauseAll() {
    // Remembered for Start, which pauses new sounds while this is set.
    _paused = true;
    Mix_Pause(-1);
}

void SdlMixerAudio::ResumeAll() {
    _paused = false;
    Mix_Resume(-1);
}

void SdlMixerAudio::ApplyVolume(int channel) {
    const Channel& state = _channels[static_cast<std::size_t>(channel)];
    const float output = state.volume * GroupVolume(state.group);
    // Rounded to the nearest step of the integer scale: 0.5 times a group at 0.8 is 0.4, which
    // times 128 is 51.2 and becomes 51.
    Mix_Volume(channel, static_cast<int>(std::lround(output * MIX_MAX_VOLUME)));
}

int SdlMixerAudio::GroupTag(std::string_view group) {
    // In SDL_mixer the tag -1 means no group, which also clears a tag left by the channel's
    // previous sound.
    if (group.empty())
        return -1;
    auto found = _groupTags.find(group);
    if (found != _groupTags.end())
        return found->second;
    // Tags count up from 1 and entries are not removed, so the size plus one is always unused.
    const int tag = static_cast<int>(_groupTags.size()) + 1;
    _groupTags.emplace(std::string(group), tag);
    return tag;
}

}  // namespace engine
