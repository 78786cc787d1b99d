/*
 * Draws one frame: each camera in turn, lowest depth first, then the screen-space renderers on
 * top. For each of these steps Collect refills and sorts the shared _items list and DrawItems
 * walks it, so the two calls must stay paired, with the projection set on the context beforehand.
 * Neighbouring items under the same masks share one mask setup.
 */
#include "engine/render/DrawPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/render/Camera.h"
#include "engine/render/IRenderer.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"

namespace engine {

// `sequence` is the renderer's index in the active list, so no two items of one Collect have equal
// keys.
DrawPass::SortKey DrawPass::KeyOf(const Renderer& renderer, std::size_t sequence) {
    return {SortingLayers::ValueOf(renderer.SortingLayerID()), renderer.SortingOrder(),
            renderer.SortingDepth(), sequence};
}

// Compares layer, then order, then depth, then sequence; a later field counts only when the
// earlier ones tie. With equal layer and order, depth 10 draws before depth 2. The sequence makes
// the result repeatable although Collect uses std::sort, which is not stable.
bool DrawPass::DrawsBefore(const SortKey& a, const SortKey& b) {
    if (a.layerValue != b.layerValue)
        return a.layerValue < b.layerValue;
    if (a.order != b.order)
        return a.order < b.order;
    // The camera looks along +z: a larger z is farther away and drawn first.
    if (a.depth != b.depth)
        return a.depth > b.depth;
    return a.sequence < b.sequence;
}

void DrawPass::Render(IRenderer& target) {
    target.BeginFrame();
    _cameras = Camera::ActiveInstances();
    // A stable sort keeps cameras of equal depth in their active-list order.
    std::stable_sort(_cameras.begin(), _cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    // Without a camera, or when the first one does not clear, nothing else would wipe the frame
    // before drawing starts.
    if (_cameras.empty() || _cameras.front()->GetClearFlags() != Camera::ClearFlags::SolidColor)
        target.Clear(Color::Black());

    RenderContext context(target,
                          CameraProjection::ForScreenSpace(target.Width(), target.Height()));
    for (const Camera* camera : _cameras) {
        if (camera->GetClearFlags() == Camera::ClearFlags::SolidColor)
            target.Clear(camera->BackgroundColor());
        context.SetProjection(camera->Projection(target.Width(), target.Height()));
        Collect(camera);
        DrawItems(context, camera);
    }
    context.SetProjection(CameraProjection::ForScreenSpace(target.Width(), target.Height()));
    Collect(nullptr);
    DrawItems(context, nullptr);
    target.EndFrame();
}

void DrawPass::Collect(const Camera* camera) {
    _items.clear();
    const auto& renderers = Renderer::ActiveInstances();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i];
        // A null camera stands for the screen-space pass, so each renderer is taken either by the
        // cameras or by that pass, not by both.
        if (renderer->IsScreenSpace() != (camera == nullptr))
            continue;
        if (camera && !camera->SeesLayer(renderer->GetGameObject()->Layer()))
            continue;
        _items.push_back({renderer, KeyOf(*renderer, i)});
    }
    std::sort(_items.begin(), _items.end(),
              [](const Item& a, const Item& b) { return DrawsBefore(a.key, b.key); });
}

// Masks are gathered in active-list order, so two renderers under the same masks yield equal
// vectors and DrawItems can compare them directly.
void DrawPass::CollectMasks(const Renderer& renderer, const Camera& camera,
                            std::vector<SpriteMask*>& out) const {
    out.clear();
    for (SpriteMask* mask : SpriteMask::ActiveInstances()) {
        if (camera.SeesLayer(mask->GetGameObject()->Layer()) && mask->Affects(renderer))
            out.push_back(mask);
    }
}

void DrawPass::DrawRange(RenderContext& context, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        Renderer* renderer = _items[i].renderer;
        Guarded("Render", [&] { renderer->Render(context); });
    }
}

void DrawPass::DrawItems(RenderContext& context, const Camera* camera) {
    IRenderer& target = context.Target();
    std::size_t i = 0;
    while (i < _items.size()) {
        // Screen-space items ignore their mask setting, which also guarantees that `camera` is not
        // null where it is dereferenced below.
        const SpriteMaskInteraction interaction =
            camera ? _items[i].renderer->MaskInteraction() : SpriteMaskInteraction::None;
        if (interaction == SpriteMaskInteraction::None) {
            DrawRange(context, i, i + 1);
            ++i;
            continue;
        }
        CollectMasks(*_items[i].renderer, *camera, _groupMasks);
        std::size_t end = i + 1;
        // Grows the group over following items only, since pulling in a later one would break the
        // sorted order. If A and B are under mask M and C is under M and N, A and B form one group
        // and C starts the next.
        while (end < _items.size() && _items[end].renderer->MaskInteraction() == interaction) {
            CollectMasks(*_items[end].renderer, *camera, _nextMasks);
            if (_nextMasks != _groupMasks)
                break;
            ++end;
        }
        if (_groupMasks.empty()) {
            // Nothing covers: outside-visible content shows whole, inside-visible none.
            if (interaction == SpriteMaskInteraction::VisibleOutsideMask)
                DrawRange(context, i, end);
        } else {
            // The order matters: mask shapes are drawn between BeginMask and BeginMaskedContent,
            // the items they clip between that and EndMask.
            target.BeginMask(interaction);
            for (const SpriteMask* mask : _groupMasks)
                Guarded("Render mask", [&] { mask->RenderShape(context); });
            target.BeginMaskedContent();
            DrawRange(context, i, end);
            target.EndMask();
        }
        // `end` is at least i + 1, so the loop advances even when the group was not drawn.
        i = end;
    }
}

}  // namespace engine
