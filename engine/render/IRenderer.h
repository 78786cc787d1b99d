#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/SpriteMaskInteraction.h"

namespace engine {

// The pixel size of a loaded texture.
struct TextureInfo {
    int width = 0;
    int height = 0;
};

// Where a frame is drawn: a window, an offscreen surface or nowhere. The draw
// pass (DrawPass) decides what is drawn and in which order; a backend only
// knows triangles, textures by resource path and masked groups.
//
// A frame is BeginFrame, Clear and Draw calls, and EndFrame. A masked group is
// BeginMask, the mask shapes as Draw calls, BeginMaskedContent, the content as
// Draw calls, and EndMask; the content then shows only inside (or only
// outside) the union of the shapes.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    // The frame's size in pixels; it may change between frames (a resized window).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame() = 0;
    virtual void Clear(const Color& color) = 0;
    virtual void Draw(const DrawBatch& batch) = 0;
    virtual void BeginMask(SpriteMaskInteraction interaction) = 0;
    virtual void BeginMaskedContent() = 0;
    virtual void EndMask() = 0;
    virtual void EndFrame() = 0;

    // The size of the texture at a resource path, loading it on first use;
    // nothing when it is missing or cannot be loaded (reported once).
    virtual std::optional<TextureInfo> Texture(std::string_view path) = 0;

    // Writes the last finished frame as a PNG file; false (with the reason
    // logged) when there is no frame or the file cannot be written.
    virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;
};

}  // namespace engine
