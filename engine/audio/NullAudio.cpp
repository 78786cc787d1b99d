#include "engine/audio/NullAudio.h"

#include "engine/audio/AudioClipFiles.h"
#include "engine/audio/AudioVolume.h"
#include "engine/core/Time.h"

namespace engine {

NullAudio::NullAudio(std::function<double()> now) : _now(std::move(now)) {
    if (!_now)
        _now = [] { return Time::RealtimeAsDouble(); };
}

std::shared_ptr<const AudioClip> NullAudio::AddClip(const std::string& path,
                                                    std::optional<float> length) {
    auto clip = std::make_shared<const AudioClip>(path, length);
    _clips.Add(clip);
    return clip;
}

std::size_t NullAudio::PlayingCount() const {
    std::size_t count = 0;
    for (const auto& [id, voice] : _voices)
        count += FindPlaying(id) ? 1 : 0;
    return count;
}

std::shared_ptr<const AudioClip> NullAudio::LoadClip(std::string_view path) {
    return _clips.Load(path, [](const std::string& name, const std::filesystem::path& file) {
        return std::make_shared<const AudioClip>(name, AudioClipFiles::ReadLength(file));
    });
}

AudioPlaybackId NullAudio::PlayOneShot(const AudioClip& clip, std::string_view group,
                                       float volume) {
    // A clip of unknown length is taken to end at once: claiming it plays on
    // forever would keep callers waiting for a sound that is long over.
    const double length = clip.Length().value_or(0.0f);
    return Start(group, volume, AudioTime() + length);
}

AudioPlaybackId NullAudio::StartLoop(const AudioClip&, std::string_view group, float volume) {
    return Start(group, volume, std::nullopt);
}

AudioPlaybackId NullAudio::Start(std::string_view group, float volume,
                                 std::optional<double> endsAt) {
    ForgetFinished();
    const AudioPlaybackId id = ++_lastId;
    _voices[id] = Voice{std::string(group), ClampVolume(volume), endsAt};
    return id;
}

void NullAudio::Stop(AudioPlaybackId playback) {
    _voices.erase(playback);
}

void NullAudio::StopAll() {
    _voices.clear();
}

bool NullAudio::IsPlaying(AudioPlaybackId playback) const {
    return FindPlaying(playback) != nullptr;
}

void NullAudio::SetChannelVolume(AudioPlaybackId playback, float volume) {
    auto found = _voices.find(playback);
    if (found != _voices.end() && FindPlaying(playback))
        found->second.volume = ClampVolume(volume);
}

float NullAudio::OutputVolume(AudioPlaybackId playback) const {
    const Voice* voice = FindPlaying(playback);
    return voice ? voice->volume * GroupVolume(voice->group) : 0.0f;
}

void NullAudio::SetGroupVolume(std::string_view group, float volume) {
    _groupVolumes.insert_or_assign(std::string(group), ClampVolume(volume));
}

float NullAudio::GroupVolume(std::string_view group) const {
    auto found = _groupVolumes.find(group);
    return found == _groupVolumes.end() ? 1.0f : found->second;
}

void NullAudio::PauseAll() {
    if (!_pausedAt)
        _pausedAt = _now();
}

void NullAudio::ResumeAll() {
    if (!_pausedAt)
        return;
    _pausedTotal += _now() - *_pausedAt;
    _pausedAt.reset();
}

double NullAudio::AudioTime() const {
    return (_pausedAt ? *_pausedAt : _now()) - _pausedTotal;
}

const NullAudio::Voice* NullAudio::FindPlaying(AudioPlaybackId playback) const {
    auto found = _voices.find(playback);
    if (found == _voices.end())
        return nullptr;
    const Voice& voice = found->second;
    if (voice.endsAt && AudioTime() >= *voice.endsAt)
        return nullptr;
    return &voice;
}

void NullAudio::ForgetFinished() {
    std::erase_if(_voices, [this](const auto& entry) { return !FindPlaying(entry.first); });
}

}  // namespace engine
