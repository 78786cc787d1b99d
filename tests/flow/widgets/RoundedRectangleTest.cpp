/*
 * Checks the mesh of a rounded rectangle vertex by vertex: its size, corner arcs, winding, texture
 * coordinates and soft edge. Make builds a shape centred on the origin with smoothing off, so the
 * expected positions are symmetric and the counts are those of the solid mesh alone. The tests
 * rely on the order in which the mesh stores its vertices, so a change to that order breaks them
 * even if the picture stays the same. Smoothing is switched on just where the fringe matters.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"
#include "flow/widgets/RoundedRectangle.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/flow/widgets/RoundedMeshSupport.h"

using engine::Vector2;
using solvane::testing::AreaOf;
using solvane::testing::FannedCornersArea;
using solvane::testing::Xy;

namespace {

constexpr float PI = 3.14159265f;

class RoundedRectangleTest : public solvane::testing::UiFixture {
protected:
    RoundedRectangle* Make(float w, float h, float radius, int n) {
        engine::RectTransform* rect = solvane::testing::MakeRect(
            "Rounded", root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {w, h}, {0, 0}, {0.5f, 0.5f});
        auto* shape = rect->GetGameObject()->AddComponent<RoundedRectangle>();
        shape->SetSmoothEdges(false);
        shape->SetCornerRadius(radius);
        shape->SetVerticesPerCorner(n);
        // The green of 0.5 becomes 128 as a byte, since 127.5 rounds up; the mesh test looks for
        // that number on every vertex.
        shape->SetColor(engine::Color(1.0f, 0.5f, 0.0f, 1.0f));
        return shape;
    }

    // The canvas is made on first use and then shared, so the shapes a test makes in a loop all
    // hang under one root.
    engine::RectTransform* root() {
        if (!_canvas)
            _canvas = solvane::testing::MakeCanvas();
        return _canvas->GetRectTransform();
    }

    // The index of corner c's centre vertex: each band adds 4, each corner n + 3.
    static int CornerCentreIndex(int c, int n) { return 4 * (c + 1) + c * (n + 3); }

    engine::Canvas* _canvas = nullptr;
};

TEST_F(RoundedRectangleTest, CornersAreArcsOnTheirCirclesAndTheMeshCoversTheShape) {
    struct Case {
        const char* name;
        float w, h, radius;
        int n;
        // The radius is held between 0 and half the shorter side: 50 on a 100 x 40 shape becomes
        // 20, and -15 becomes 0.
        float r;        // the radius the mesh uses
        int stepsUsed;  // the vertex count per corner after clamping
    };
    const Case cases[] = {
        {"a wide panel", 200, 100, 20, 4, 20, 4},
        {"radius beyond half the shorter side", 100, 40, 50, 3, 20, 3},
        {"a single chamfer per corner", 80, 80, 10, 0, 10, 0},
        {"square corners", 120, 60, 0, 2, 0, 2},
        {"a negative radius draws square corners", 120, 60, -15, 2, 0, 2},
        {"negative steps count as none", 90, 50, 12, -3, 12, 0},
        {"a circle", 64, 64, 32, 12, 32, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundedRectangle* shape = Make(c.w, c.h, c.radius, c.n);
        const engine::VertexHelper& mesh = shape->Vertices();
        const int n = c.stepsUsed;
        EXPECT_EQ(shape->VerticesPerCorner(), n) << "the clamped count is stored back";
        // Four bands of 4 vertices and four corners of n + 3 give 4n + 28. The corners fan into n
        // + 1 triangles each, and five quads add 10, which gives 4n + 14 triangles. With n = 4
        // that is 44 vertices and 30 triangles.
        ASSERT_EQ(mesh.CurrentVertCount(), 4 * n + 28);
        ASSERT_EQ(mesh.CurrentIndexCount(), 3 * (4 * n + 14));
        const auto& v = mesh.Vertices();

        const float xMax = c.w / 2, yMax = c.h / 2;
        const Vector2 centres[4] = {{xMax - c.r, yMax - c.r},
                                    {xMax - c.r, -yMax + c.r},
                                    {-xMax + c.r, -yMax + c.r},
                                    {-xMax + c.r, yMax - c.r}};
        // The corners go clockwise from the top right, and each arc starts where the edge before
        // it ends.
        const float startDegrees[4] = {90, 0, 270, 180};
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE("corner " + std::to_string(corner));
            const int k0 = CornerCentreIndex(corner, n);
            EXPECT_NEAR(v[k0].position.x, centres[corner].x, 1e-4f);
            EXPECT_NEAR(v[k0].position.y, centres[corner].y, 1e-4f);
            for (int i = 0; i <= n + 1; ++i) {
                // The n + 2 arc points split the quarter turn into n + 1 steps, running clockwise.
                // With n = 4 the first corner goes 90, 72, 54 and so on down to 0 degrees.
                const float angle = (startDegrees[corner] - 90.0f * i / (n + 1)) * PI / 180.0f;
                const Vector2 expected =
                    centres[corner] + Vector2{std::cos(angle), std::sin(angle)} * c.r;
                const Vector2 actual = Xy(v[k0 + 1 + i]);
                EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "arc vertex " << i;
                EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "arc vertex " << i;
            }
        }
        for (const engine::UIVertex& vertex : v) {
            EXPECT_LE(std::abs(vertex.position.x), xMax + 1e-4f);
            EXPECT_LE(std::abs(vertex.position.y), yMax + 1e-4f);
            EXPECT_EQ(vertex.color.g, 128);
        }
        // No gaps, no overlaps: the triangles add up to the rounded shape.
        const solvane::testing::MeshArea area = AreaOf(mesh, 4 * n + 14);
        // Each corner's r x r square is replaced by a fan of n + 1 straight pieces. The first row
        // gives 20000 - 1600 + 1236.1 = 19636.1, a little less than with true quarter circles. An
        // overlap would raise the sum and a gap would lower it.
        const float expected = c.w * c.h - 4 * c.r * c.r + FannedCornersArea(c.r, n + 1);
        EXPECT_NEAR(area.area, expected, expected * 1e-4f);
        // Triangles without area, such as the corner fans at radius 0, have no winding and are not
        // counted by AreaOf.
        EXPECT_EQ(area.counterClockwise, 0) << "every triangle winds clockwise";
    }
}

TEST_F(RoundedRectangleTest, ASpriteBorderMapsOntoTheRoundedEdge) {
    const std::string texture = "Sprites/Shapes/Square";
    const std::optional<engine::TextureInfo> size = engine::UiTextures::Size(texture);
    ASSERT_TRUE(size.has_value());
    // The middle half of the texture's width, its full height: outer u 0.25 .. 0.75.
    engine::Sprite sprite = engine::Sprite::FromTexture(texture);
    sprite.rect = {size->width * 0.25f, 0.0f, size->width * 0.5f, static_cast<float>(size->height)};
    RoundedRectangle* shape = Make(100, 100, 10, 2);
    shape->SetActiveSprite(sprite);
    EXPECT_EQ(shape->MainTexture(), texture);

    // The limits start at the wrong ends, so the first vertex replaces them.
    float uMin = 1, uMax = 0, vMin = 1, vMax = 0;
    const auto& v = shape->Vertices().Vertices();
    for (const engine::UIVertex& vertex : v) {
        uMin = std::min(uMin, vertex.uv0.x);
        uMax = std::max(uMax, vertex.uv0.x);
        vMin = std::min(vMin, vertex.uv0.y);
        vMax = std::max(vMax, vertex.uv0.y);
    }
    EXPECT_NEAR(uMin, 0.25f, 1e-5f);
    EXPECT_NEAR(uMax, 0.75f, 1e-5f);
    EXPECT_NEAR(vMin, 0.0f, 1e-5f);
    EXPECT_NEAR(vMax, 1.0f, 1e-5f);
    // The corner centres carry the inner rectangle's corners.
    const Vector2 inner[4] = {{0.7f, 0.9f}, {0.7f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0.9f}};
    // The radius of 10 is a tenth of the 100-unit shape, so the inner corners lie a tenth into the
    // sprite. In u that is 0.25 + 0.1 * 0.5 = 0.3 and 0.75 - 0.05 = 0.7, and in v it is 0.1 and
    // 0.9.
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE("corner " + std::to_string(corner));
        const engine::UIVertex& centre = v[CornerCentreIndex(corner, 2)];
        EXPECT_NEAR(centre.uv0.x, inner[corner].x, 1e-5f);
        EXPECT_NEAR(centre.uv0.y, inner[corner].y, 1e-5f);
    }
    // Without a sprite every coordinate is 0.
    shape->SetActiveSprite(std::nullopt);
    for (const engine::UIVertex& vertex : shape->Vertices().Vertices()) {
        EXPECT_EQ(vertex.uv0.x, 0.0f);
        EXPECT_EQ(vertex.uv0.y, 0.0f);
    }
}

TEST_F(RoundedRectangleTest, AShapeWithoutAreaDrawsNothing) {
    // NAN has a row of its own because it fails every ordered comparison: a check for a size of 0
    // or less would let it through.
    const Vector2 sizes[] = {{0, 0}, {0, 50}, {50, 0}, {-20, 40}, {NAN, 40}};
    for (const Vector2& size : sizes) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        RoundedRectangle* shape = Make(size.x, size.y, 8, 3);
        // Smoothing is on so that the fringe is covered too; it must not appear around a shape
        // that has no area.
        shape->SetSmoothEdges(true);
        shape->PrepareForDraw(2.0f);
        EXPECT_EQ(shape->Vertices().CurrentVertCount(), 0);
        EXPECT_EQ(shape->Vertices().CurrentIndexCount(), 0);
    }
}

TEST_F(RoundedRectangleTest, SmoothEdgesFadeAcrossTheOutline) {
    RoundedRectangle* shape = Make(100, 60, 12, 3);
    // The plain counts are copied before smoothing changes the mesh. They also mark the index at
    // which the fringe vertices begin.
    const int plainVertices = shape->Vertices().CurrentVertCount();
    const int plainIndices = shape->Vertices().CurrentIndexCount();
    shape->SetSmoothEdges(true);
    shape->PrepareForDraw(8.0f);  // the fringe is a quarter of a unit
    const engine::VertexHelper& mesh = shape->Vertices();
    const auto& v = mesh.Vertices();
    // With 3 steps a corner has 5 arc points, so the outline has 20. Each point adds an inner and
    // an outer vertex, 40 in all, and one quad to the next point, 120 indices in all, with the
    // last quad closing the loop.
    const int outlinePoints = 4 * (3 + 2);
    ASSERT_EQ(mesh.CurrentVertCount(), plainVertices + 2 * outlinePoints);
    ASSERT_EQ(mesh.CurrentIndexCount(), plainIndices + 3 * 2 * outlinePoints);
    // The solid shape ends half the fringe inside the edge; the fringe runs
    // from there, in the shape's colour, to as far outside it, clear. At the
    // corners both lie on circles about the corner centres.
    const float half = 0.125f;
    // Vertex 4 is the centre of the top right corner, at 50 - 12 = 38 and 30 - 12 = 18. Vertex 5
    // is its first arc point, straight above at y = 29.875.
    EXPECT_NEAR(v[4].position.x, 38.0f, 1e-4f) << "the corner centres stay where they are";
    EXPECT_NEAR(v[5].position.y, 18.0f + 12.0f - half, 1e-4f) << "the arc half the fringe inside";
    for (int p = 0; p < outlinePoints; ++p) {
        SCOPED_TRACE("outline point " + std::to_string(p));
        const engine::UIVertex& inner = v[plainVertices + 2 * p];
        const engine::UIVertex& outer = v[plainVertices + 2 * p + 1];
        EXPECT_EQ(inner.color.a, 255);
        EXPECT_EQ(outer.color.a, 0);
        // Five outline points belong to each corner, so points 0 to 4 measure from the top right
        // centre and 5 to 9 from the bottom right one. Their distances must be 11.875 inside and
        // 12.125 outside.
        const int corner = p / 5;
        const Vector2 centre{corner < 2 ? 38.0f : -38.0f,
                             corner == 0 || corner == 3 ? 18.0f : -18.0f};
        const Vector2 innerFromCentre = Xy(inner) - centre;
        const Vector2 outerFromCentre = Xy(outer) - centre;
        EXPECT_NEAR(std::hypot(innerFromCentre.x, innerFromCentre.y), 12.0f - half, 1e-3f);
        EXPECT_NEAR(std::hypot(outerFromCentre.x, outerFromCentre.y), 12.0f + half, 1e-3f);
    }
}

}  // namespace
