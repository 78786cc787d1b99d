/*
 * Turns resource paths into SDL textures and remembers each outcome. A lookup consults the map
 * first; on a miss the path is resolved to a file, decoded to a surface and uploaded, and the
 * entry is stored, with a null texture on failure. SDL frees a renderer's textures along with it,
 * so the cache must be cleared or destroyed before its renderer.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache::TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [path, entry] : _entries) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    _entries.clear();
}

std::optional<std::filesystem::path> TextureCache::FindFile(std::string_view path) {
    const std::string text(path);
    // Added extensions win over the literal name: "ui/star.png" is tried as "ui/star.png.png",
    // then "ui/star.png.svg", and only then as given.
    for (const std::string& candidate : {text + ".png", text + ".svg"}) {
        if (auto file = Resources::Find(candidate))
            return file;
    }
    return Resources::Find(text);
}

const TextureCache::Entry* TextureCache::Get(std::string_view path) {
    auto found = _entries.find(path);
    if (found == _entries.end()) {
        std::string key(path);
        Entry entry = Load(key);
        found = _entries.emplace(std::move(key), entry).first;
    }
    // Map nodes stay put when the table grows, so this pointer holds until Clear or destruction.
    return found->second.texture ? &found->second : nullptr;
}

TextureCache::Entry TextureCache::Load(const std::string& path) const {
    std::optional<std::filesystem::path> file;
    try {
        file = FindFile(path);
    } catch (const ArgumentException& refused) {
        Log::Warning("Texture '" + path + "' not loaded: " + refused.what());
        return {};
    }
    if (!file) {
        Log::Warning("Texture '" + path + "' not found; it is not drawn");
        return {};
    }
    SDL_Surface* surface = IMG_Load(file->string().c_str());
    if (!surface) {
        Log::Warning("Texture '" + path + "' could not be read from " + file->string() + ": " +
                     IMG_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
    // The size is read now because the surface is freed next, whether or not the texture was made.
    const TextureInfo info{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning("Texture '" + path + "' could not be made: " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return {texture, info};
}

}  // namespace engine
