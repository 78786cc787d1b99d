#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/IRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// Drawing with an SDL renderer, shared by the window and the offscreen
// backends. A frame is drawn into a frame texture first and copied out when
// it ends, so masks can read back what is under them and a screenshot can be
// taken after the frame was shown.
//
// Masks use only the blend modes every SDL renderer implements alike (none,
// blend, add, mod), so the software renderer of the screenshot tests shows
// what the accelerated one shows. For a masked group, with F the frame, S the
// frame with the content drawn over it and m the mask's coverage (the alpha of
// the union of the shapes):
//   visible inside:  F' = S * m + F * (1 - m)
//   visible outside: F' = F * m + S * (1 - m)
// S is built in a scratch texture; m goes into the alpha of a second one
// (shapes blended onto clear, then white added, which keeps alpha); that one
// is modulated by S (or F) and blended back. Only the group's bounding
// rectangle is touched.
class SdlRenderBackend : public IRenderer {
public:
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int Width() const override { return _size.width; }
    int Height() const override { return _size.height; }

    void BeginFrame() override;
    void Clear(const Color& color) override;
    void Draw(const DrawBatch& batch) override;
    void BeginMask(SpriteMaskInteraction interaction) override;
    void BeginMaskedContent() override;
    void EndMask() override;
    void EndFrame() override;
    std::optional<TextureInfo> Texture(std::string_view path) override;
    bool SaveScreenshot(const std::filesystem::path& path) override;

    // A pixel of the last frame (frame pixels: origin top-left), for checks.
    std::optional<Color32> ReadPixel(int x, int y);
    SDL_Renderer* Sdl() const { return _renderer; }
    TextureCache& Textures() { return *_textures; }

protected:
    // Takes ownership of the renderer.
    SdlRenderBackend(SDL_Renderer* renderer, ScreenSize size);
    // Frees the textures and the renderer; derived classes call it before
    // freeing what the renderer draws to.
    void Shutdown();
    // Resizes the frame (and the scratch textures) before the next frame.
    void SetFrameSize(ScreenSize size);
    // Shows the finished frame texture; the default target is current.
    virtual void Present(SDL_Texture* frame) = 0;

private:
    enum class Mode { Direct, MaskShapes, MaskContent };
    struct Recorded {
        SDL_Texture* texture;
        BlendMode blend;
        std::size_t firstVertex, vertexCount, firstIndex, indexCount;
    };

    bool EnsureTargets();
    void Submit(SDL_Texture* texture, BlendMode blend, std::span<const RenderVertex> vertices,
                std::span<const int> indices);
    void SubmitGeometry(SDL_Texture* texture, std::span<const RenderVertex> vertices,
                        std::span<const int> indices);
    // Two triangles whose texture is turned a quarter on the screen.
    static bool IsQuarterTurnedQuad(std::span<const RenderVertex> vertices,
                                    std::span<const int> indices);
    void Replay(const std::vector<Recorded>& batches, std::optional<BlendMode> forced);
    std::optional<SDL_Rect> Bounds(const std::vector<Recorded>& batches) const;
    void Composite(const SDL_Rect& region);
    void UseTarget(SDL_Texture* target, const SDL_Rect* clip);
    void CopyRegion(SDL_Texture* source, int blendMode, const SDL_Rect& region);
    void FillRegion(Color32 color, int blendMode, const SDL_Rect& region);
    SDL_Texture* MakeTarget() const;
    void DestroyTargets();
    void ReportOnce(bool& reported, const std::string& message);

    SDL_Renderer* _renderer;
    std::unique_ptr<TextureCache> _textures;
    ScreenSize _size;
    SDL_Texture* _frame = nullptr;
    SDL_Texture* _content = nullptr;
    SDL_Texture* _coverage = nullptr;
    bool _hasFrame = false;
    Mode _mode = Mode::Direct;
    SpriteMaskInteraction _interaction = SpriteMaskInteraction::None;
    std::vector<RenderVertex> _recordedVertices;
    std::vector<int> _recordedIndices;
    std::vector<Recorded> _shapes;
    std::vector<Recorded> _contents;
    // SDL's software rasteriser truncates vertex positions to whole pixels
    // and sizes a triangle's bounds from the fractional extent, so a triangle
    // whose height (or width) is not a whole number of pixels can lose its last
    // row: meshes crack along shared edges. Positions handed to it are rounded
    // to whole pixels first, which keeps shared edges shared and extents right.
    bool _snapToPixels = false;
    std::vector<RenderVertex> _snapped;
    bool _reportedDrawFailure = false;
    bool _reportedTargetFailure = false;
};

}  // namespace engine
