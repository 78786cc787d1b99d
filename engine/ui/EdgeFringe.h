#pragma once

#include <span>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class VertexHelper;

// Soft edges for custom UI meshes. The renderers draw triangle edges hard
// (SDL's software rasteriser samples one point per pixel and places vertices
// on whole pixels), so a graphic that wants a smooth outline adds a thin strip
// along it that fades from the edge's colour to transparent. The strip is
// PIXELS wide, centred on the true edge (the solid mesh stops half of it
// inside): narrower strips collapse when their ends are rounded to whole
// pixels, wider ones look blurred.
class EdgeFringe {
public:
    // One point of an outline: where it is, the unit direction the strip
    // grows in (outwards for an outer edge, inwards for a hole), and the
    // colour and texture coordinate of the mesh there.
    struct Point {
        Vector2 position;
        Vector2 normal;
        Color32 color;
        Vector2 uv;
    };

    // Adds a closed strip `width` local units wide along the outline (points
    // in order; the last joins the first): per point an inner vertex as the
    // mesh has it and an outer one moved along the normal with alpha 0, and
    // one quad between each pair of neighbours. Nothing for a width that is
    // not positive or fewer than two points.
    static void AddClosedStrip(VertexHelper& vertices, std::span<const Point> outline, float width);

    static constexpr float PIXELS = 2.0f;

    // Whether a strip built for `builtFor` pixels per unit is off by more than
    // a percent at `pixelsPerUnit`; if so `builtFor` takes the new scale and
    // the caller rebuilds. Small steps of a scale tween add up until they count.
    static bool RescaleNeeded(float& builtFor, float pixelsPerUnit);
    // The strip width in local units at `pixelsPerUnit` (0 while unknown).
    static float Width(float pixelsPerUnit);
};

}  // namespace engine
