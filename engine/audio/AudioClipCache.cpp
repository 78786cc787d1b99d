/*
 * Answers clip requests from a map, and on a miss finds the file and hands it to the caller's
 * loader, storing the outcome either way.
 */
#include "engine/audio/AudioClipCache.h"

#include <exception>
#include <optional>

#include "engine/audio/AudioClipFiles.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClipCache::Load(std::string_view path, const Loader& loader) {
    // Test the iterator, not the clip: a stored null is a remembered failure.
    if (auto cached = _clips.find(path); cached != _clips.end())
        return cached->second;
    std::shared_ptr<const AudioClip> clip;
    try {
        std::optional<std::filesystem::path> file = AudioClipFiles::Find(path);
        if (file)
            clip = loader(std::string(path), *file);
        else
            Log::Warning("Audio: no clip at resource '" + std::string(path) + "'");
    } catch (const std::exception& error) {
        Log::Error("Audio: clip '" + std::string(path) + "' could not be loaded: " + error.what());
    }
    _clips.emplace(std::string(path), clip);
    return clip;
}

void AudioClipCache::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip)
        return;
    std::string name = clip->Name();
    // The clip's own name becomes the key, so Load must ask for exactly that name.
    _clips[std::move(name)] = std::move(clip);
}

}  // namespace engine
