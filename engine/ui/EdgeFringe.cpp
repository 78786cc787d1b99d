/*
 * Builds the triangles of a fading edge strip, works out its width from the current scale and
 * tells when that scale has drifted enough to rebuild.
 */
#include "engine/ui/EdgeFringe.h"

#include <cmath>

#include "engine/math/Vector3.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

void EdgeFringe::AddClosedStrip(VertexHelper& vertices, std::span<const Point> outline,
                                float width) {
    // The negated comparison also rejects NaN.
    if (!(width > 0.0f) || !std::isfinite(width) || outline.size() < 2)
        return;
    const int first = vertices.CurrentVertCount();
    for (const Point& point : outline) {
        const Vector2 outer = point.position + point.normal * width;
        Color32 clear = point.color;
        clear.a = 0;
        vertices.AddVert({point.position.x, point.position.y, 0.0f}, point.color, point.uv);
        vertices.AddVert({outer.x, outer.y, 0.0f}, clear, point.uv);
    }
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) {
        // Vertices alternate inner and outer, so an outer index is its inner one plus 1. With
        // first = 10 and three points, i = 2 joins inner 14 to inner 10, closing the loop.
        const int inner = first + 2 * i;
        const int nextInner = first + 2 * ((i + 1) % count);
        vertices.AddTriangle(inner, nextInner, nextInner + 1);
        vertices.AddTriangle(nextInner + 1, inner + 1, inner);
    }
}

bool EdgeFringe::RescaleNeeded(float& builtFor, float pixelsPerUnit) {
    // A skipped step leaves `builtFor` alone: from 1, a scale of 1.006 is ignored, but 1.012 is
    // still measured against 1 and counts.
    if (!(std::abs(pixelsPerUnit - builtFor) > 0.01f * builtFor + 1e-6f))
        return false;
    builtFor = pixelsPerUnit;
    return true;
}

float EdgeFringe::Width(float pixelsPerUnit) {
    // At 4 pixels per unit the strip is 0.5 units wide. The 0 for an unusable scale makes
    // AddClosedStrip add nothing.
    return pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit) ? PIXELS / pixelsPerUnit : 0.0f;
}

}  // namespace engine
