/*
 * Keeps a renderer's sorting layer as an id, translating names through SortingLayers, and takes
 * its draw depth from the object's transform.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"

namespace engine {

std::string Renderer::SortingLayerName() const {
    // An id without a name reads as the default layer, but the stored id stays as it is.
    std::string name = SortingLayers::NameOf(_sortingLayerId);
    return name.empty() ? SortingLayers::DEFAULT_NAME : name;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    if (auto id = SortingLayers::IdOf(name)) {
        _sortingLayerId = *id;
        return;
    }
    Log::Warning("Renderer '" + Name() + "': no sorting layer named '" + std::string(name) +
                 "'; it stays on " + SortingLayerName());
}

float Renderer::SortingDepth() const {
    const Transform* transform = GetTransform();
    const float z = transform ? transform->Position().z : 0.0f;
    // NaN has no place in an ordering, so it must not reach the sort.
    return std::isfinite(z) ? z : 0.0f;
}

}  // namespace engine
