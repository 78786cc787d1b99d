#pragma once

#include <filesystem>
#include <vector>

namespace engine {

class IRenderer;

// Screenshots asked for by game code. A request is fulfilled by the next
// frame's render step, after that frame is drawn; a relative file name is
// taken inside the application's persistent data folder.
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::filesystem::path& filename);
    // Writes every pending request from `renderer`'s last frame. Called by the
    // platform after drawing; failures are logged by the renderer.
    static void WritePending(IRenderer& renderer);
    static bool HasPending();
};

}  // namespace engine
