/*
 * Copies the look of one sprite renderer onto the overlay's own, one sorting order higher or more.
 * PlaceOver builds on CopyFrom, which gets its target from Renderer(); Clear empties the sprite
 * but keeps the renderer for the next copy.
 */
#include "engine/render/SpriteCopyOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

SpriteRenderer* SpriteCopyOverlay::Renderer() {
    // A renderer already on the object is adopted before a new one is added, so copies overwrite
    // its look.
    if (!_renderer_.Get()) {
        GameObject* object = GetGameObject();
        SpriteRenderer* renderer = object->GetComponent<SpriteRenderer>();
        _renderer_.Reset(renderer ? renderer : object->AddComponent<SpriteRenderer>());
    }
    return _renderer_.Get();
}

bool SpriteCopyOverlay::CopyFrom(const SpriteRenderer& source) {
    SpriteRenderer* copy = Renderer();
    if (!copy)
        return false;
    // The overlay's own renderer is refused as a source, and Clear() then empties it.
    if (&source == copy || source.GetSprite().IsEmpty()) {
        Clear();
        return false;
    }
    copy->SetSprite(source.GetSprite());
    copy->SetColor(source.GetColor());
    copy->SetFlipX(source.FlipX());
    copy->SetFlipY(source.FlipY());
    copy->SetDrawMode(source.DrawMode());
    copy->SetSize(source.Size());
    copy->SetMaskInteraction(source.MaskInteraction());
    copy->SetBlendMode(source.GetBlendMode());
    copy->SetSortingLayerID(source.SortingLayerID());
    // With a minimum of 10, a source at order 5 gives 10 and one at 12 gives 13.
    copy->SetSortingOrder(
        std::max(minimumSortingOrder, source.SortingOrder() + ORDERS_ABOVE_SOURCE));
    return true;
}

bool SpriteCopyOverlay::PlaceOver(const SpriteRenderer& source, float towardViewer) {
    if (!CopyFrom(source))
        return false;
    const Vector3 at = source.GetTransform()->Position();
    GetTransform()->SetPosition({at.x, at.y, at.z - towardViewer});
    return true;
}

void SpriteCopyOverlay::Clear() {
    // Reads the reference directly, since Renderer() would add a component just to clear it.
    if (SpriteRenderer* copy = _renderer_.Get())
        copy->SetSprite({});
}

bool SpriteCopyOverlay::HasCopy() const {
    const SpriteRenderer* copy = _renderer_.Get();
    return copy && !copy->GetSprite().IsEmpty();
}

void SpriteCopyOverlay::OnDisable() {
    Clear();
}

}  // namespace engine
