/*
 * Builds a filled rounded rectangle as one mesh, with texture coordinates cut from the active
 * sprite. The setters store raw values and mark the graphic dirty; limits are applied in
 * OnPopulateMesh, which fixes the rectangle, radius and texture margins, then alternates edge
 * bands with corner fans and closes the middle. The fans record the outline as they go, and the
 * smoothing strip is laid along it last. PrepareForDraw requests a rebuild when a new scale
 * changes the strip's width.
 */
#include "flow/widgets/RoundedRectangle.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"
#include "flow/widgets/RoundedCorners.h"

using engine::Vector2;

// The radius is kept unclamped, so a rectangle that grows later can use more of it.
void RoundedRectangle::SetCornerRadius(float radius) {
    _cornerRadius_ = radius;
    SetVerticesDirty();
}

void RoundedRectangle::SetVerticesPerCorner(int count) {
    _verticesPerCorner_ = count;
    SetVerticesDirty();
}

// The sprite decides both the texture path and the texture coordinates stored in the vertices, so
// marking the vertices alone would not be enough.
void RoundedRectangle::SetActiveSprite(std::optional<engine::Sprite> sprite) {
    _activeSprite = std::move(sprite);
    SetAllDirty();
    SetMaterialDirty();
}

void RoundedRectangle::SetSmoothEdges(bool smooth) {
    _smoothEdges = smooth;
    SetVerticesDirty();
}

std::string RoundedRectangle::MainTexture() const {
    return _activeSprite ? _activeSprite->texturePath : std::string();
}

// RescaleNeeded stands first in the condition so that it runs even with smoothing off; swapping
// the operands would skip it then.
void RoundedRectangle::PrepareForDraw(float pixelsPerUnit) {
    // The fringe is a fixed number of pixels wide, so its width in local units
    // follows the scale.
    if (engine::EdgeFringe::RescaleNeeded(_pixelsPerUnit, pixelsPerUnit) && _smoothEdges)
        SetVerticesDirty();
}

// Without a usable sprite or texture size the result is all zeros, and every vertex then gets the
// coordinate (0, 0).
RoundedRectangle::TextureRect RoundedRectangle::OuterTextureRect() const {
    if (!_activeSprite || _activeSprite->IsEmpty())
        return {};
    const std::optional<engine::TextureInfo> texture =
        engine::UiTextures::Size(_activeSprite->texturePath);
    if (!texture || texture->width <= 0 || texture->height <= 0)
        return {};
    const float width = static_cast<float>(texture->width);
    const float height = static_cast<float>(texture->height);
    // The sprite's rect counts y down from the texture's top; uv0 counts up.
    const engine::Rect cut = _activeSprite->ResolvedRect(width, height);
    // For a 100 by 200 texture and a cut of x 10 to 60, y 20 to 120, this gives u 0.1 to 0.6 and v
    // 0.4 to 0.9.
    return {cut.XMin() / width, 1.0f - cut.YMax() / height, cut.XMax() / width,
            1.0f - cut.YMin() / height};
}

void RoundedRectangle::AddQuad(engine::VertexHelper& vertices, engine::Color32 colour,
                               std::array<Vector2, 4> positions, std::array<Vector2, 4> uvs) {
    // The member array is scratch space, overwritten by each call.
    for (std::size_t i = 0; i < quad.size(); ++i)
        quad[i] = {{positions[i].x, positions[i].y, 0.0f}, colour, uvs[i]};
    vertices.AddUIVertexQuad(quad);
}

void RoundedRectangle::AddCornerCurve(engine::VertexHelper& vertices, Vector2 centre,
                                      float startAngleDeg, float radius, engine::Color32 colour,
                                      int n, Vector2 innerUV, Vector2 uvThickness,
                                      std::vector<engine::EdgeFringe::Point>* outline) {
    const int k0 = vertices.CurrentVertCount();
    vertices.AddVert({centre.x, centre.y, 0.0f}, colour, innerUV);
    for (int i = 0; i <= n + 1; ++i) {
        const Vector2 d =
            RoundedCorners::Direction(RoundedCorners::ArcAngle(startAngleDeg, i, n + 1));
        const Vector2 at = centre + d * radius;
        const Vector2 uv{innerUV.x + uvThickness.x * d.x, innerUV.y + uvThickness.y * d.y};
        vertices.AddVert({at.x, at.y, 0.0f}, colour, uv);
        // The arc vertex just added has index k0 + i + 1, so the first one has no predecessor to
        // form a triangle with. With n = 4, six vertices give five triangles of 18 degrees each.
        if (i >= 1)
            vertices.AddTriangle(k0, k0 + i, k0 + i + 1);
        if (outline)
            outline->push_back({at, d, colour, uv});
    }
}

void RoundedRectangle::OnPopulateMesh(engine::VertexHelper& vertices) {
    vertices.Clear();
    _outline.clear();
    const std::optional<engine::Rect> drawable = RoundedCorners::DrawableRect(*this);
    if (!drawable)
        return;
    const engine::Rect full = *drawable;
    const float fringe = _smoothEdges ? engine::EdgeFringe::Width(_pixelsPerUnit) : 0.0f;
    const float inset = RoundedCorners::SmoothingInset(full, fringe);
    const engine::Rect rect = RoundedCorners::Inset(full, inset);
    const float w = rect.width;
    const float h = rect.height;
    // The radius is limited against the full rectangle and then reduced by the inset, which leaves
    // the arc centres where they were: 100 by 40 with radius 30 gives 20, and an inset of 1 makes
    // it 19 on 98 by 38. The band lengths w - 2r and h - 2r therefore do not go negative.
    const float r = std::max(
        0.0f,
        RoundedCorners::Clamp(_cornerRadius_, std::min(full.width, full.height) * 0.5f) - inset);

    const TextureRect outer = OuterTextureRect();
    // The share of the texture that the radius covers, so corners and bands are mapped at one
    // scale: r = 10 on w = 100 over u 0 to 1 gives 0.1, with inner edges at 0.1 and 0.9.
    const float tu = (outer.uMax - outer.uMin) * (r / w);
    const float tv = (outer.vMax - outer.vMin) * (r / h);
    const float iu0 = outer.uMin + tu, iv0 = outer.vMin + tv;
    const float iu1 = outer.uMax - tu, iv1 = outer.vMax - tv;
    const Vector2 thickness{tu, tv};
    // A negative count is written back as 0, so the getter reports 0 after a build.
    _verticesPerCorner_ = std::max(0, _verticesPerCorner_);
    const int n = _verticesPerCorner_;
    const engine::Color32 colour = GetColor().ToColor32();
    auto* outline = fringe > 0.0f ? &_outline : nullptr;

    const auto corner = [&](int index, Vector2 innerUV) {
        // Taken before the fan is added, this is the index its centre vertex will get.
        cornerIndices[static_cast<std::size_t>(index)] = vertices.CurrentVertCount();
        AddCornerCurve(vertices, RoundedCorners::CornerCentre(rect, index, r),
                       RoundedCorners::START_ANGLES[index], r, colour, n, innerUV, thickness,
                       outline);
    };
    // Each band: its first vertex, the second moved along the edge, the third
    // and fourth the second and first moved inwards by r.
    Vector2 p = RoundedCorners::GetCornerPos(rect, 0, r);
    AddQuad(vertices, colour,
            {p, p + Vector2{w - 2 * r, 0}, p + Vector2{w - 2 * r, -r}, p + Vector2{0, -r}},
            {Vector2{iu0, outer.vMax}, {iu1, outer.vMax}, {iu1, iv1}, {iu0, iv1}});
    corner(0, {iu1, iv1});
    p = RoundedCorners::GetCornerPos(rect, 1, r);
    AddQuad(vertices, colour,
            {p, p + Vector2{0, -(h - 2 * r)}, p + Vector2{-r, -(h - 2 * r)}, p + Vector2{-r, 0}},
            {Vector2{outer.uMax, iv1}, {outer.uMax, iv0}, {iu1, iv0}, {iu1, iv1}});
    corner(1, {iu1, iv0});
    p = RoundedCorners::GetCornerPos(rect, 2, r);
    AddQuad(vertices, colour,
            {p, p + Vector2{-(w - 2 * r), 0}, p + Vector2{-(w - 2 * r), r}, p + Vector2{0, r}},
            {Vector2{iu1, outer.vMin}, {iu0, outer.vMin}, {iu0, iv0}, {iu1, iv0}});
    corner(2, {iu0, iv0});
    p = RoundedCorners::GetCornerPos(rect, 3, r);
    AddQuad(vertices, colour,
            {p, p + Vector2{0, h - 2 * r}, p + Vector2{r, h - 2 * r}, p + Vector2{r, 0}},
            {Vector2{outer.uMin, iv0}, {outer.uMin, iv1}, {iu0, iv1}, {iu0, iv0}});
    corner(3, {iu0, iv1});
    // The inner rectangle reuses the four fan centres, so it needs no vertices of its own. All
    // four corners must have been added by now.
    vertices.AddTriangle(cornerIndices[0], cornerIndices[1], cornerIndices[2]);
    vertices.AddTriangle(cornerIndices[0], cornerIndices[2], cornerIndices[3]);

    if (outline)
        engine::EdgeFringe::AddClosedStrip(vertices, _outline, fringe);
}
