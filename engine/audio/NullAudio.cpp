/*
 * Simulates playback with a list of voices and a clock instead of a device. Starting a sound
 * appends a voice with the audio time at which it ends, and whether it still plays is worked out
 * on demand by comparing that time with AudioTime(). No timer removes voices, so an ended one
 * stays in the list until the next start sweeps it out, and queries have to test for the end
 * themselves.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>
#include <utility>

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
    for (const Voice& voice : _voices)
        count += HasEnded(voice) ? 0 : 1;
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
    // The end is fixed in audio time, which excludes pauses: a 3 second clip started at 10 ends at
    // 13, however long a pause comes between.
    return Start(group, volume, AudioTime() + length);
}

AudioPlaybackId NullAudio::StartLoop(const AudioClip&, std::string_view group, float volume) {
    return Start(group, volume, std::nullopt);
}

AudioPlaybackId NullAudio::Start(std::string_view group, float volume,
                                 std::optional<double> endsAt) {
    // Sweeping keeps the remaining voices in order, and the new id is the highest so far, so the
    // list stays sorted for Find.
    ForgetFinished();
    const AudioPlaybackId id = ++_lastId;
    Voice& voice = _voices.emplace_back();
    voice.id = id;
    voice.group.assign(group);
    voice.volume = ClampVolume(volume);
    voice.endsAt = endsAt;
    return id;
}

void NullAudio::Stop(AudioPlaybackId playback) {
    // The pointer's offset from the start of the vector gives the index to erase.
    if (const Voice* voice = Find(playback))
        _voices.erase(_voices.begin() + (voice - _voices.data()));
}

void NullAudio::StopAll() {
    _voices.clear();
}

bool NullAudio::IsPlaying(AudioPlaybackId playback) const {
    return FindPlaying(playback) != nullptr;
}

void NullAudio::SetChannelVolume(AudioPlaybackId playback, float volume) {
    Voice* voice = Find(playback);
    // Find also returns ended voices that have not been swept out yet, hence the second test.
    if (voice && !HasEnded(*voice))
        voice->volume = ClampVolume(volume);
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
    // A repeated pause keeps the first moment, so the time already spent paused is not lost.
    if (!_pausedAt)
        _pausedAt = _now();
}

void NullAudio::ResumeAll() {
    if (!_pausedAt)
        return;
    // Paused at 10 and resumed at 14 adds 4, so at real time 20 the audio time is 16.
    _pausedTotal += _now() - *_pausedAt;
    _pausedAt.reset();
}

double NullAudio::AudioTime() const {
    // During a pause the moment it began stands in for the current time, which freezes the result.
    return (_pausedAt ? *_pausedAt : _now()) - _pausedTotal;
}

NullAudio::Voice* NullAudio::Find(AudioPlaybackId playback) {
    return const_cast<Voice*>(std::as_const(*this).Find(playback));
}

const NullAudio::Voice* NullAudio::Find(AudioPlaybackId playback) const {
    // Binary search, valid only while _voices is sorted by id.
    auto found =
        std::lower_bound(_voices.begin(), _voices.end(), playback,
                         [](const Voice& voice, AudioPlaybackId id) { return voice.id < id; });
    return found != _voices.end() && found->id == playback ? &*found : nullptr;
}

bool NullAudio::HasEnded(const Voice& voice) const {
    // With >= a clip of length 0 has ended at the very moment it starts; a voice without an end
    // time never does.
    return voice.endsAt && AudioTime() >= *voice.endsAt;
}

const NullAudio::Voice* NullAudio::FindPlaying(AudioPlaybackId playback) const {
    const Voice* voice = Find(playback);
    return voice && !HasEnded(*voice) ? voice : nullptr;
}

void NullAudio::ForgetFinished() {
    std::erase_if(_voices, [this](const Voice& voice) { return HasEnded(voice); });
}

}  // namespace engine
