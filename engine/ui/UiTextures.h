#pragma once

#include <optional>
#include <string_view>

#include "engine/render/IRenderer.h"

namespace engine {

// The pixel sizes of texture resources, for laying out images without a
// renderer at hand: read from the file (SDL2_image) the first time and
// remembered; nothing for a missing or unreadable file.
class UiTextures {
public:
    static std::optional<TextureInfo> Size(std::string_view path);
};

}  // namespace engine
