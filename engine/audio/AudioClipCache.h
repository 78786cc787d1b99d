#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips a backend has loaded, by resource path. A path that failed (no
// file, a file the backend cannot decode, a path outside the resource roots) is
// remembered as null, so it is logged once and never searched for again.
class AudioClipCache {
public:
    // Makes the clip of a found file; throws with the reason when it cannot.
    using Loader = std::function<std::shared_ptr<const AudioClip>(
        const std::string& path, const std::filesystem::path& file)>;

    std::shared_ptr<const AudioClip> Load(std::string_view path, const Loader& loader);
    // Puts a clip in by hand (replacing what was there).
    void Add(std::shared_ptr<const AudioClip> clip);
    bool Contains(std::string_view path) const { return _clips.find(path) != _clips.end(); }
    void Clear() { _clips.clear(); }

private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
};

}  // namespace engine
