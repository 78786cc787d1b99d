/*
 * Publishes its fixed size to Screen on construction and again at each frame's start, replacing
 * any size set there in between.
 */
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"

namespace engine {

NullRenderer::NullRenderer(ScreenSize size) : _size(size) {
    Screen::SetSize(_size);
}

void NullRenderer::BeginFrame() {
    Screen::SetSize(_size);
}

bool NullRenderer::SaveScreenshot(const std::filesystem::path& path) {
    Log::Warning("Screenshot " + path.string() + " not saved: the null renderer keeps no frames");
    return false;
}

}  // namespace engine
