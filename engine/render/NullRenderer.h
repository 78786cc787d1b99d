#pragma once

#include "engine/render/IRenderer.h"
#include "engine/render/Screen.h"

namespace engine {

// Draws nothing and loads nothing: the backend of headless runs and tests
// that exercise the draw pass without pixels. It counts frames and draws.
class NullRenderer final : public IRenderer {
public:
    explicit NullRenderer(ScreenSize size = Screen::DEFAULT_SIZE);

    int Width() const override { return _size.width; }
    int Height() const override { return _size.height; }
    void BeginFrame() override;
    void Clear(const Color&) override {}
    void Draw(const DrawBatch&) override { ++_draws; }
    void BeginMask(SpriteMaskInteraction) override {}
    void BeginMaskedContent() override {}
    void EndMask() override {}
    void EndFrame() override { ++_frames; }
    std::optional<TextureInfo> Texture(std::string_view) override { return std::nullopt; }
    // There is no frame to save: logs that and returns false.
    bool SaveScreenshot(const std::filesystem::path& path) override;

    long long FrameCount() const { return _frames; }
    long long DrawCount() const { return _draws; }

private:
    ScreenSize _size;
    long long _frames = 0;
    long long _draws = 0;
};

}  // namespace engine
