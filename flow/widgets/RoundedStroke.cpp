/*
 * Builds a rounded outline, an optional fill and the soft edges as one mesh. OnPopulateMesh limits
 * thickness and radius, then walks the perimeter clockwise from the left end of the top edge,
 * adding a band and the corner after it four times. A running distance passes from band to corner
 * and back, so the texture continues along the stroke. The same walk collects the inner outline
 * for the fill fan, and the fringes come last. Setters store raw values and mark what must be
 * rebuilt.
 */
#include "flow/widgets/RoundedStroke.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "flow/widgets/RoundedCorners.h"

using engine::Vector2;

namespace {

// The shortest-way interpolation between two angles in degrees.
float LerpAngle(float from, float to, float t) {
    // The difference is brought into (-180, 180] before it is scaled. From 0 to -90 it goes -90,
    // 270, -90, so t = 0.5 gives -45; from 350 to 10 it is 20, giving 360. The result is not
    // wrapped back into one turn.
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0.0f)
        delta += 360.0f;
    if (delta > 180.0f)
        delta -= 360.0f;
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void RoundedStroke::SetCornerRadius(float radius) {
    _cornerRadius_ = radius;
    SetVerticesDirty();
}

// Zero or less leaves a stroke of no width and no fringes, while the fill is still drawn if
// enabled.
void RoundedStroke::SetThickness(float thickness) {
    _thickness_ = thickness;
    SetVerticesDirty();
}

void RoundedStroke::SetVerticesPerCorner(int count) {
    _verticesPerCorner_ = count;
    SetVerticesDirty();
}

// The scale is multiplied into each stroke vertex's v, hence the rebuild. At 0.1, v rises by 1
// over 10 units of perimeter.
void RoundedStroke::SetTextureTileScale(float scale) {
    _textureTileScale_ = scale;
    SetVerticesDirty();
}

// Texture coordinates do not depend on which texture is set, so the vertices can stay.
void RoundedStroke::SetTexture(std::string texture) {
    _texture_ = std::move(texture);
    SetMaterialDirty();
}

void RoundedStroke::SetFill(bool fill) {
    _fill_ = fill;
    SetVerticesDirty();
}

// The fill colour is stored in the vertices, so a new one needs a new mesh.
void RoundedStroke::SetFillColor(engine::Color32 colour) {
    _fillColor_ = colour;
    SetVerticesDirty();
}

void RoundedStroke::SetSmoothEdges(bool smooth) {
    _smoothEdges = smooth;
    SetVerticesDirty();
}

// RescaleNeeded must stay the left operand: it then sees each scale, even while smoothing is off.
void RoundedStroke::PrepareForDraw(float pixelsPerUnit) {
    // The fringe is a fixed number of pixels wide, so its width in local units
    // follows the scale.
    if (engine::EdgeFringe::RescaleNeeded(_pixelsPerUnit, pixelsPerUnit) && _smoothEdges)
        SetVerticesDirty();
}

// Positions run outer start, outer end, inner end, inner start, to match the coordinates below.
// `fromV` and `toV` are distances, not yet scaled.
void RoundedStroke::AddBand(engine::VertexHelper& vertices, engine::Color32 colour,
                            std::array<Vector2, 4> positions, float fromV, float toV) {
    const float s = _textureTileScale_;
    const std::array<Vector2, 4> uvs{
        Vector2{1.0f, fromV * s}, {1.0f, toV * s}, {0.0f, toV * s}, {0.0f, fromV * s}};
    for (std::size_t i = 0; i < quad.size(); ++i)
        quad[i] = {{positions[i].x, positions[i].y, 0.0f}, colour, uvs[i]};
    vertices.AddUIVertexQuad(quad);
}

float RoundedStroke::AddCornerCurve(engine::VertexHelper& vertices, engine::Color32 colour, int n,
                                    bool useAlternateInnerPos, Vector2 centre, float startAngleDeg,
                                    float radius, float thickness, float startTileTextureAmount,
                                    float tileTextureScale, Vector2 altInnerCornerPos) {
    // This also keeps the divisions by n + 1 below away from zero at n = -1.
    if (n < 0)
        return startTileTextureAmount;
    // Distance is measured along the outer arc. Radius 10 gives about 15.71, so with n = 1 the two
    // quads end at about 7.85 and 15.71 past the start.
    const float length = radius * RoundedCorners::QUARTER_TURN;
    const float innerRadius = std::max(0.0f, radius - thickness);
    const auto inner = [&](Vector2 d) {
        // With the alternate position both inner points of a quad coincide, and it collapses to a
        // triangle.
        return useAlternateInnerPos ? altInnerCornerPos : centre + d * innerRadius;
    };
    Vector2 d0 = RoundedCorners::Direction(RoundedCorners::ArcAngle(startAngleDeg, 0, n + 1));
    float previous = startTileTextureAmount;
    float travelled = startTileTextureAmount;
    std::array<engine::UIVertex, 4> corner;
    for (int i = 0; i <= n; ++i) {
        const float c = static_cast<float>(i + 1) / static_cast<float>(n + 1);
        const Vector2 d =
            RoundedCorners::Direction(RoundedCorners::ArcAngle(startAngleDeg, i + 1, n + 1));
        // Computed from the start rather than summed step by step, so rounding errors do not build
        // up over the arc.
        travelled = startTileTextureAmount + length * c;
        const Vector2 points[4] = {centre + d0 * radius, centre + d * radius, inner(d), inner(d0)};
        const Vector2 uvs[4] = {{1.0f, previous * tileTextureScale},
                                {1.0f, travelled * tileTextureScale},
                                {0.0f, travelled * tileTextureScale},
                                {0.0f, previous * tileTextureScale}};
        for (std::size_t k = 0; k < corner.size(); ++k)
            corner[k] = {{points[k].x, points[k].y, 0.0f}, colour, uvs[k]};
        vertices.AddUIVertexQuad(corner);
        // The end direction and distance become the next quad's start, so neighbouring quads meet
        // without a gap.
        d0 = d;
        previous = travelled;
    }
    return travelled;
}

void RoundedStroke::AddCornerVerticesToList(std::vector<Vector2>& list, Vector2 cornerCentre,
                                            float fromAngleDeg, float toAngleDeg, float radius,
                                            int verticesPerCorner) {
    for (int i = 0; i < verticesPerCorner; ++i) {
        // Dividing by count + 1 leaves out both ends: four points from 90 to 0 degrees fall at 72,
        // 54, 36 and 18. These are the steps AddCornerCurve uses, so the fill meets the stroke's
        // inner points.
        const float t = static_cast<float>(i + 1) / static_cast<float>(verticesPerCorner + 1);
        const float angle =
            LerpAngle(fromAngleDeg, toAngleDeg, t) * RoundedCorners::DEGREES_TO_RADIANS;
        list.push_back(cornerCentre + RoundedCorners::Direction(angle) * radius);
    }
}

void RoundedStroke::AddTriangleFan(engine::VertexHelper& vertices, engine::Color32 colour,
                                   Vector2 centre, const std::vector<Vector2>& corners) {
    const int k0 = vertices.CurrentVertCount();
    // One fixed coordinate for all vertices gives the fill a single texture sample, whatever its
    // shape.
    const Vector2 uv{0.5f, 0.5f};
    vertices.AddVert({centre.x, centre.y, 0.0f}, colour, uv);
    for (const Vector2& point : corners)
        vertices.AddVert({point.x, point.y, 0.0f}, colour, uv);
    const int m = static_cast<int>(corners.size());
    // With fewer than two points the vertices remain but no triangle is added.
    if (m < 2)
        return;
    for (int i = 1; i < m; ++i)
        vertices.AddTriangle(k0, k0 + i, k0 + i + 1);
    // Joins the last point back to the first, which closes the fan.
    vertices.AddTriangle(k0, k0 + m, k0 + 1);
}

void RoundedStroke::OnPopulateMesh(engine::VertexHelper& vertices) {
    vertices.Clear();
    const std::optional<engine::Rect> drawable = RoundedCorners::DrawableRect(*this);
    if (!drawable)
        return;
    const engine::Rect full = *drawable;
    // Half the shorter side bounds both thickness and radius; beyond it opposite sides would
    // overlap.
    const float half = std::min(full.width, full.height) * 0.5f;
    const float wantedT = RoundedCorners::Clamp(_thickness_, half);
    // Smoothed, the solid stroke is half a fringe narrower on either side.
    const float fringe =
        _smoothEdges && wantedT > 0.0f ? engine::EdgeFringe::Width(_pixelsPerUnit) : 0.0f;
    const float inset = RoundedCorners::SmoothingInset(full, fringe);
    const engine::Rect rect = RoundedCorners::Inset(full, inset);
    const float w = rect.width, h = rect.height;
    const float xMin = rect.XMin(), xMax = rect.XMax(), yMin = rect.YMin(), yMax = rect.YMax();
    // The inset is lost on both sides of the stroke. For 100 by 40, thickness 4, radius 10 and
    // fringe 2, the inset is 1, the rectangle 98 by 38, t is 2 and r is 9. A stroke thinner than
    // two insets gets t = 0, leaving the fringes alone to show it.
    const float t = std::max(0.0f, wantedT - 2.0f * inset);
    const float r = std::max(0.0f, RoundedCorners::Clamp(_cornerRadius_, half) - inset);
    _verticesPerCorner_ = std::max(0, _verticesPerCorner_);
    const int n = _verticesPerCorner_;
    const float s = _textureTileScale_;
    // Beyond this point r - t would be negative, so the inner outline switches from arcs to four
    // square corners.
    const bool wide = t > r;
    const engine::Color32 colour = GetColor().ToColor32();

    // The inner rectangle's corners, clockwise from the top-right: where the
    // inner ends of the bands meet when the stroke is wider than the radius.
    const Vector2 innerCorner[4] = {
        {xMax - t, yMax - t}, {xMax - t, yMin + t}, {xMin + t, yMin + t}, {xMin + t, yMax - t}};
    // Each band's outer ends, in the band's direction, and the matching inner ends.
    const Vector2 outerEnds[4][2] = {{{xMin + r, yMax}, {xMax - r, yMax}},
                                     {{xMax, yMax - r}, {xMax, yMin + r}},
                                     {{xMax - r, yMin}, {xMin + r, yMin}},
                                     {{xMin, yMin + r}, {xMin, yMax - r}}};
    const Vector2 inwards[4] = {{0, -t}, {-t, 0}, {0, t}, {t, 0}};
    const float bandLength[4] = {w - 2 * r, h - 2 * r, w - 2 * r, h - 2 * r};

    std::vector<Vector2> fillPoints;
    // Unscaled distance along the perimeter. With smoothing off, 100 by 40 and radius 10 end at
    // about 262.8: 200 for the bands and 62.8 for the arcs.
    float travelled = 0.0f;
    for (int band = 0; band < 4; ++band) {
        const Vector2 a = outerEnds[band][0];
        const Vector2 b = outerEnds[band][1];
        // A band starts at the corner before it, and (band + 3) % 4 is that index without going
        // negative: band 0 starts at corner 3, the top-left.
        const Vector2 innerA = wide ? innerCorner[(band + 3) % 4] : a + inwards[band];
        const Vector2 innerB = wide ? innerCorner[band] : b + inwards[band];
        const float from = travelled;
        travelled += bandLength[band];
        AddBand(vertices, colour, {a, b, innerB, innerA}, from, travelled);

        const Vector2 centre = RoundedCorners::CornerCentre(rect, band, r);
        const float start = RoundedCorners::START_ANGLES[band];
        travelled = AddCornerCurve(vertices, colour, n, wide, centre, start, r, t, travelled, s,
                                   innerCorner[band]);
        // The points must follow the inner outline in order, as the fan joins neighbours. A square
        // outline needs 4 points; a rounded one has n + 2 per side, so 24 for n = 4.
        if (wide) {
            fillPoints.push_back(innerCorner[band]);
        } else {
            fillPoints.push_back(innerA);
            fillPoints.push_back(innerB);
            AddCornerVerticesToList(fillPoints, centre, start, start - 90.0f, r - t, n);
        }
    }
    // Added after the stroke, because the full inner outline is known once all four sides are
    // done.
    if (_fill_)
        AddTriangleFan(vertices, _fillColor_, rect.Center(), fillPoints);
    if (fringe > 0.0f)
        AddEdgeFringes(vertices, rect, r, t, n, colour, fringe);
}

// Takes the already inset rectangle, r and t, and derives the inner corners as OnPopulateMesh
// does, so the strips start exactly on the solid stroke's edges. Change the two together.
void RoundedStroke::AddEdgeFringes(engine::VertexHelper& vertices, const engine::Rect& rect,
                                   float r, float t, int n, engine::Color32 colour, float width) {
    const bool wide = t > r;
    const Vector2 innerCorner[4] = {{rect.XMax() - t, rect.YMax() - t},
                                    {rect.XMax() - t, rect.YMin() + t},
                                    {rect.XMin() + t, rect.YMin() + t},
                                    {rect.XMin() + t, rect.YMax() - t}};
    const float innerRadius = std::max(0.0f, r - t);
    for (const bool outer : {true, false}) {
        // The buffer is shared by both passes; without clearing, the inner strip would also
        // contain the outer outline.
        _fringe.clear();
        for (int corner = 0; corner < 4; ++corner) {
            const Vector2 centre = RoundedCorners::CornerCentre(rect, corner, r);
            for (int k = 0; k <= n + 1; ++k) {
                const Vector2 d = RoundedCorners::Direction(
                    RoundedCorners::ArcAngle(RoundedCorners::START_ANGLES[corner], k, n + 1));
                const Vector2 at = outer  ? centre + d * r
                                   : wide ? innerCorner[corner]
                                          : centre + d * innerRadius;
                // The direction points away from the stroke: outwards on the outer edge, into the
                // hole on the inner one. For a square inner corner the n + 2 points share one
                // position and differ in direction alone.
                _fringe.push_back({at, outer ? d : d * -1.0f, colour, {outer ? 1.0f : 0.0f, 0.0f}});
            }
        }
        engine::EdgeFringe::AddClosedStrip(vertices, _fringe, width);
    }
}
