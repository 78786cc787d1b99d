#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Textures of one SDL renderer by resource path, loaded with SDL2_image (PNG,
// and SVG through its rasteriser at the file's own size) on first use and kept
// until the cache goes. A path that is missing, refused or unreadable is
// reported once and then remembered as missing, so it costs nothing per frame.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // null: missing
        TextureInfo info;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture at `path`; null when it is missing or cannot be loaded.
    const Entry* Get(std::string_view path);
    // Paths looked up so far, missing ones included.
    std::size_t Count() const { return _entries.size(); }
    // Frees every texture; the next lookups load again.
    void Clear();

    // The file a texture path names: the path with ".png" or ".svg" added, or
    // the path as given, under the resource roots. Throws ArgumentException
    // for a path that could leave them.
    static std::optional<std::filesystem::path> FindFile(std::string_view path);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    Entry Load(const std::string& path) const;

    SDL_Renderer* _renderer;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> _entries;
};

}  // namespace engine
