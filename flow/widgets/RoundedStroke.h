#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EdgeFringe.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/VertexHelper.h"

// A UI graphic that draws the outline of its rectangle with rounded corners:
// a stroke of the given thickness in the graphic's colour, whose texture runs
// across the stroke (u 1 outside, 0 inside) and along the perimeter (v, the
// distance travelled times TextureTileScale), and optionally the inside
// filled with a second colour.
//
// The stroke is four band quads and per corner n + 1 quads (n =
// VerticesPerCorner); the fill is a fan around the centre over the stroke's
// inner outline. When the stroke is thicker than the corner radius the inner
// outline is square, never inverted. With smoothing on, fading strips (see
// engine::EdgeFringe) follow the stroke's outer and inner edges after
// everything else (the renderer draws triangle edges hard).
class RoundedStroke : public engine::MaskableGraphic {
public:
    float CornerRadius() const { return _cornerRadius_; }
    void SetCornerRadius(float radius);
    float Thickness() const { return _thickness_; }
    void SetThickness(float thickness);
    int VerticesPerCorner() const { return _verticesPerCorner_; }
    void SetVerticesPerCorner(int count);
    float TextureTileScale() const { return _textureTileScale_; }
    void SetTextureTileScale(float scale);
    // A texture resource path; empty for the plain colour.
    const std::string& Texture() const { return _texture_; }
    void SetTexture(std::string texture);
    bool Fill() const { return _fill_; }
    void SetFill(bool fill);
    engine::Color32 FillColor() const { return _fillColor_; }
    void SetFillColor(engine::Color32 colour);
    bool SmoothEdges() const { return _smoothEdges; }
    void SetSmoothEdges(bool smooth);

    std::string MainTexture() const override { return _texture_; }
    void PrepareForDraw(float pixelsPerUnit) override;

    // One stroke corner: n + 1 quads sweeping a quarter turn clockwise from
    // `startAngleDeg`, outer points at `radius`, inner ones at radius -
    // thickness (not below 0) or all at `altInnerCornerPos`. Returns the
    // perimeter distance at its end; a negative n adds nothing.
    static float AddCornerCurve(engine::VertexHelper& vertices, engine::Color32 colour, int n,
                                bool useAlternateInnerPos, engine::Vector2 centre,
                                float startAngleDeg, float radius, float thickness,
                                float startTileTextureAmount, float tileTextureScale,
                                engine::Vector2 altInnerCornerPos);
    // The arc's inner points between its ends (the ends are band ends).
    static void AddCornerVerticesToList(std::vector<engine::Vector2>& list,
                                        engine::Vector2 cornerCentre, float fromAngleDeg,
                                        float toAngleDeg, float radius, int verticesPerCorner);
    // A fan in `colour` around `centre` over the points, closed.
    static void AddTriangleFan(engine::VertexHelper& vertices, engine::Color32 colour,
                               engine::Vector2 centre, const std::vector<engine::Vector2>& corners);

protected:
    void OnPopulateMesh(engine::VertexHelper& vertices) override;

private:
    void AddBand(engine::VertexHelper& vertices, engine::Color32 colour,
                 std::array<engine::Vector2, 4> positions, float fromV, float toV);
    void AddEdgeFringes(engine::VertexHelper& vertices, const engine::Rect& rect, float r, float t,
                        int n, engine::Color32 colour, float width);

    float _cornerRadius_ = 0.0f;
    float _thickness_ = 1.0f;
    int _verticesPerCorner_ = 4;
    float _textureTileScale_ = 1.0f;
    std::string _texture_;
    bool _fill_ = false;
    engine::Color32 _fillColor_{255, 255, 255, 255};
    bool _smoothEdges = true;
    float _pixelsPerUnit = 0.0f;
    std::array<engine::UIVertex, 4> quad;
    std::vector<engine::EdgeFringe::Point> _fringe;
};
