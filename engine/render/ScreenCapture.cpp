/*
 * Queues screenshot paths until WritePending saves them through the renderer.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/core/Application.h"
#include "engine/render/IRenderer.h"

namespace engine {

namespace {
std::vector<std::filesystem::path>& Pending() {
    static std::vector<std::filesystem::path> pending;
    return pending;
}
}  // namespace

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& filename) {
    std::filesystem::path path = filename;
    // With no current application a relative path stays relative to the working directory.
    if (path.is_relative()) {
        if (const Application* app = Application::Current())
            path = app->PersistentDataPath() / filename;
    }
    Pending().push_back(std::move(path));
}

void ScreenCapture::WritePending(IRenderer& renderer) {
    std::vector<std::filesystem::path> requests;
    // The queue is emptied before saving starts, so a request added meanwhile waits for the next
    // call and a failed one is not retried.
    requests.swap(Pending());
    for (const auto& path : requests)
        renderer.SaveScreenshot(path);
}

bool ScreenCapture::HasPending() {
    return !Pending().empty();
}

}  // namespace engine
