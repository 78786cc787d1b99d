#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EdgeFringe.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/VertexHelper.h"

// A UI graphic that draws its rectangle with rounded corners as a mesh of its
// own, optionally textured with a sprite whose border region maps onto the
// rounded edge.
//
// The mesh: four edge bands (quads), each followed by the corner that comes
// after it clockwise (a fan of `VerticesPerCorner` + 2 arc vertices around the
// corner's centre), then two triangles over the inner rectangle: 4n + 28
// vertices and 4n + 14 triangles. With smoothing on, a fading strip (see
// engine::EdgeFringe) follows the outline after them, the solid mesh ending
// half the strip inside the edge (the renderer draws triangle edges hard).
class RoundedRectangle : public engine::MaskableGraphic {
public:
    float CornerRadius() const { return _cornerRadius_; }
    void SetCornerRadius(float radius);
    int VerticesPerCorner() const { return _verticesPerCorner_; }
    void SetVerticesPerCorner(int count);
    const std::optional<engine::Sprite>& ActiveSprite() const { return _activeSprite; }
    void SetActiveSprite(std::optional<engine::Sprite> sprite);
    bool SmoothEdges() const { return _smoothEdges; }
    void SetSmoothEdges(bool smooth);

    // The sprite's texture; none (plain vertex colours) without a sprite.
    std::string MainTexture() const override;
    void PrepareForDraw(float pixelsPerUnit) override;

    // Adds one corner's fan: the centre with `innerUV`, then n + 2 arc
    // vertices sweeping a quarter turn clockwise from `startAngleDeg`, and the
    // n + 1 triangles between them. Each arc point is also appended to
    // `outline` when one is given.
    static void AddCornerCurve(engine::VertexHelper& vertices, engine::Vector2 centre,
                               float startAngleDeg, float radius, engine::Color32 colour, int n,
                               engine::Vector2 innerUV, engine::Vector2 uvThickness,
                               std::vector<engine::EdgeFringe::Point>* outline = nullptr);

protected:
    void OnPopulateMesh(engine::VertexHelper& vertices) override;

private:
    struct TextureRect {
        float uMin = 0.0f, vMin = 0.0f, uMax = 0.0f, vMax = 0.0f;
    };
    TextureRect OuterTextureRect() const;
    void AddQuad(engine::VertexHelper& vertices, engine::Color32 colour,
                 std::array<engine::Vector2, 4> positions, std::array<engine::Vector2, 4> uvs);

    float _cornerRadius_ = 0.0f;
    int _verticesPerCorner_ = 4;
    std::optional<engine::Sprite> _activeSprite;
    bool _smoothEdges = true;
    float _pixelsPerUnit = 0.0f;
    std::array<engine::UIVertex, 4> quad;
    std::array<int, 4> cornerIndices{};
    std::vector<engine::EdgeFringe::Point> _outline;
};
