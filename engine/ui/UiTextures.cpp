/*
 * Looks up a texture's size by path, loading the file into a temporary SDL surface on the first
 * request.
 */
#include "engine/ui/UiTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/render/TextureCache.h"

namespace engine {

std::optional<TextureInfo> UiTextures::Size(std::string_view path) {
    static std::map<std::string, std::optional<TextureInfo>, std::less<>> sizes;
    if (auto found = sizes.find(path); found != sizes.end())
        return found->second;
    std::optional<TextureInfo> size;
    std::optional<std::filesystem::path> file;
    try {
        file = TextureCache::FindFile(path);
    } catch (const ArgumentException&) {
        file.reset();  // the renderer reports refused paths when it draws them
    }
    if (file) {
        if (SDL_Surface* surface = IMG_Load(file->string().c_str())) {
            size = TextureInfo{surface->w, surface->h};
            SDL_FreeSurface(surface);
        }
    }
    // Failures are stored as well, as an empty optional, so a missing file is not searched for
    // again; one that appears later goes unnoticed for the rest of the run.
    sizes.emplace(std::string(path), size);
    return size;
}

}  // namespace engine
