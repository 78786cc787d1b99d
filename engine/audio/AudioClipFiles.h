#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where clip files live and what their headers say. Clips are WAV or Ogg
// Vorbis files below the resource roots, named by resource path without the
// extension ("Audio/Pop" is "Audio/Pop.wav" or "Audio/Pop.ogg").
class AudioClipFiles {
public:
    static constexpr std::string_view EXTENSIONS[] = {".wav", ".ogg"};

    // The file of a clip, searching the roots in order. A path that could leave
    // the roots throws ArgumentException (as Resources does).
    static std::optional<std::filesystem::path> Find(std::string_view path);

    // The length in seconds from a WAV or Ogg Vorbis header; nothing for other
    // or damaged files.
    static std::optional<float> ReadLength(const std::filesystem::path& file);
};

}  // namespace engine
