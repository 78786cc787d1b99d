#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Camera;
class IRenderer;
class RenderContext;
class Renderer;
class SpriteMask;

// Draws one frame: every camera in depth order, each drawing the active
// renderers its culling mask sees, sorted by sorting layer, order in layer,
// then depth (farther first); then the screen-space renderers. Consecutive
// renderers with the same mask interaction and the same masks over them are
// drawn as one masked group. The same pass serves every backend.
class DrawPass {
public:
    struct SortKey {
        int layerValue = 0;
        int order = 0;
        float depth = 0.0f;
        std::size_t sequence = 0;  // the order the renderers became active in
    };

    static SortKey KeyOf(const Renderer& renderer, std::size_t sequence);
    // True when `a` is drawn before (under) `b`.
    static bool DrawsBefore(const SortKey& a, const SortKey& b);

    void Render(IRenderer& target);

private:
    struct Item {
        Renderer* renderer;
        SortKey key;
    };

    void Collect(const Camera* camera);
    void DrawItems(RenderContext& context, const Camera* camera);
    void CollectMasks(const Renderer& renderer, const Camera& camera,
                      std::vector<SpriteMask*>& out) const;
    void DrawRange(RenderContext& context, std::size_t begin, std::size_t end);

    std::vector<Item> _items;
    std::vector<Camera*> _cameras;
    std::vector<SpriteMask*> _groupMasks;
    std::vector<SpriteMask*> _nextMasks;
};

}  // namespace engine
