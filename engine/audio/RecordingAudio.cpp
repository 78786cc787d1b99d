/*
 * Adds an entry to a call log for each command and leaves the behaviour to NullAudio, so sounds
 * still start, end and pause as they do there. Counting and listing functions scan that log, which
 * grows until Clear is called. Entries hold the arguments as passed, before NullAudio clamps or
 * ignores them.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

namespace engine {

std::size_t RecordingAudio::Count(CallKind kind) const {
    return static_cast<std::size_t>(std::count_if(
        _calls.begin(), _calls.end(), [kind](const Call& call) { return call.kind == kind; }));
}

std::size_t RecordingAudio::PlayCount(std::string_view clip) const {
    return static_cast<std::size_t>(
        std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) {
            // Loops and one-shots both count, and a clip started twice counts twice even if the
            // first sound was stopped.
            return (call.kind == CallKind::PlayOneShot || call.kind == CallKind::StartLoop) &&
                   call.name == clip;
        }));
}

std::vector<std::string> RecordingAudio::PlayedClips() const {
    std::vector<std::string> clips;
    for (const Call& call : _calls) {
        if (call.kind == CallKind::PlayOneShot || call.kind == CallKind::StartLoop)
            clips.push_back(call.name);
    }
    return clips;
}

std::shared_ptr<const AudioClip> RecordingAudio::LoadClip(std::string_view path) {
    // Logged before the lookup, so repeated requests and requests for missing clips appear too.
    Record(CallKind::LoadClip, path);
    return NullAudio::LoadClip(path);
}

AudioPlaybackId RecordingAudio::PlayOneShot(const AudioClip& clip, std::string_view group,
                                            float volume) {
    // The sound starts first because its id, which goes into the entry, does not exist before.
    const AudioPlaybackId id = NullAudio::PlayOneShot(clip, group, volume);
    Record(CallKind::PlayOneShot, clip.Name(), group, volume, id);
    return id;
}

AudioPlaybackId RecordingAudio::StartLoop(const AudioClip& clip, std::string_view group,
                                          float volume) {
    const AudioPlaybackId id = NullAudio::StartLoop(clip, group, volume);
    Record(CallKind::StartLoop, clip.Name(), group, volume, id);
    return id;
}

void RecordingAudio::Stop(AudioPlaybackId playback) {
    // A stop is logged even when the id is unknown or its sound has ended.
    Record(CallKind::Stop, {}, {}, 0, playback);
    NullAudio::Stop(playback);
}

void RecordingAudio::StopAll() {
    Record(CallKind::StopAll);
    NullAudio::StopAll();
}

void RecordingAudio::SetChannelVolume(AudioPlaybackId playback, float volume) {
    Record(CallKind::SetChannelVolume, {}, {}, volume, playback);
    NullAudio::SetChannelVolume(playback, volume);
}

void RecordingAudio::SetGroupVolume(std::string_view group, float volume) {
    // A volume of 1.5 is logged as 1.5, while NullAudio stores 1.
    Record(CallKind::SetGroupVolume, group, {}, volume);
    NullAudio::SetGroupVolume(group, volume);
}

void RecordingAudio::PauseAll() {
    Record(CallKind::PauseAll);
    NullAudio::PauseAll();
}

void RecordingAudio::ResumeAll() {
    Record(CallKind::ResumeAll);
    NullAudio::ResumeAll();
}

void RecordingAudio::Record(CallKind kind, std::string_view name, std::string_view group,
                            float volume, AudioPlaybackId playback) {
    // The views are copied into strings, so an entry stays valid after the caller's text is gone.
    _calls.push_back({kind, std::string(name), std::string(group), volume, playback});
}

}  // namespace engine
