/*
 * Checks the mesh that a RoundedStroke builds against counts, radii, areas and texture coordinates
 * worked out from the rectangle's size. Make gives a stroke with plain edges, and a test may
 * change further settings before it reads Vertices(). The index arithmetic relies on one layout:
 * for each side a band quad and then its corner's quads, after them the fill as a fan, and last
 * the fringes of smoothed edges.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "flow/widgets/RoundedStroke.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/flow/widgets/RoundedMeshSupport.h"

using engine::Vector2;
using solvane::testing::AreaOf;
using solvane::testing::FannedCornersArea;
using solvane::testing::Xy;

namespace {

// A quarter turn in radians; times a radius it gives the length of the true arc, not of the chords
// drawn.
constexpr float QUARTER = 1.5707964f;

// The area of a rectangle with corners rounded as the meshes draw them.
float RoundedArea(float w, float h, float r, int segments) {
    // Takes the four r by r corner squares off and puts the fanned corners back: 100 by 100 with r
    // = 10 is 10000 - 400 plus the fans.
    return w * h - 4 * r * r + FannedCornersArea(r, segments);
}

class RoundedStrokeTest : public solvane::testing::UiFixture {
protected:
    // Smoothing is off so that counts cover the bare stroke and fill. Strokes made in the same
    // test share one canvas.
    RoundedStroke* Make(float w, float h, float radius, float thickness, int n, bool fill) {
        if (!canvas)
            canvas = solvane::testing::MakeCanvas();
        engine::RectTransform* rect =
            solvane::testing::MakeRect("Stroke", canvas->GetRectTransform(), {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {w, h}, {0, 0}, {0.5f, 0.5f});
        auto* stroke = rect->GetGameObject()->AddComponent<RoundedStroke>();
        stroke->SetSmoothEdges(false);
        stroke->SetCornerRadius(radius);
        stroke->SetThickness(thickness);
        stroke->SetVerticesPerCorner(n);
        stroke->SetFill(fill);
        stroke->SetFillColor({10, 20, 30, 255});
        return stroke;
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(RoundedStrokeTest, TheStrokeLiesBetweenTheOuterAndInnerOutlines) {
    struct Case {
        const char* name;
        float w, h, radius, thickness;
        int n;
        bool fill;
    };
    const Case cases[] = {
        {"a thin outline", 100, 100, 10, 4, 2, false},
        {"a thin outline, filled", 100, 100, 10, 4, 2, true},
        {"a wide panel", 240, 90, 24, 6, 5, true},
        {"thickness equal to the radius", 100, 60, 10, 10, 3, true},
        {"no corner steps", 80, 50, 8, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundedStroke* stroke = Make(c.w, c.h, c.radius, c.thickness, c.n, c.fill);
        const engine::VertexHelper& mesh = stroke->Vertices();
        const int n = c.n;
        // Each side has one band quad and n + 1 corner quads, with four vertices and two triangles
        // apiece. The fan adds a centre and n + 2 rim points per corner, with one triangle per rim
        // point. For n = 2 that is 64 + 17 vertices and 32 + 16 triangles.
        const int strokeVertices = 16 + 16 * (n + 1);
        const int strokeTriangles = 8 + 8 * (n + 1);
        const int fillPoints = 4 * (n + 2);
        ASSERT_EQ(mesh.CurrentVertCount(), strokeVertices + (c.fill ? 1 + fillPoints : 0));
        ASSERT_EQ(mesh.CurrentIndexCount(), 3 * (strokeTriangles + (c.fill ? fillPoints : 0)));

        const auto& v = mesh.Vertices();
        const float xMax = c.w / 2, yMax = c.h / 2, r = c.radius, t = c.thickness;
        const Vector2 centres[4] = {{xMax - r, yMax - r},
                                    {xMax - r, -yMax + r},
                                    {-xMax + r, -yMax + r},
                                    {-xMax + r, yMax - r}};
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE("corner " + std::to_string(corner));
            // Skips the band's four vertices, which span two corners: for n = 2, corner 1 starts
            // at 1 * 16 + 4 = 20.
            const int first = corner * (4 + 4 * (n + 1)) + 4;
            for (int k = first; k < first + 4 * (n + 1); ++k) {
                const Vector2 fromCentre = Xy(v[k]) - centres[corner];
                // uv0.x is 1 on the outer outline. With thickness equal to the radius, r - t is 0
                // and the inner points fall on the centre.
                const float expected = v[k].uv0.x == 1.0f ? r : r - t;
                EXPECT_NEAR(std::hypot(fromCentre.x, fromCentre.y), expected, 1e-3f) << k;
            }
        }
        const float outer = RoundedArea(c.w, c.h, r, n + 1);
        // The inner outline lies t further in on every side: 100 by 100 with radius 10 and t = 4
        // becomes 92 by 92 with radius 6.
        const float inner = RoundedArea(c.w - 2 * t, c.h - 2 * t, r - t, n + 1);
        const solvane::testing::MeshArea strokeArea = AreaOf(mesh, strokeTriangles);
        EXPECT_NEAR(strokeArea.area, outer - inner, outer * 1e-4f);
        EXPECT_EQ(strokeArea.counterClockwise, 0);
        if (c.fill) {
            // The stroke's triangles come first, so the larger count takes in the fan too and the
            // difference is the fan's own area.
            const float all = AreaOf(mesh, strokeTriangles + fillPoints).area;
            EXPECT_NEAR(all - strokeArea.area, inner, outer * 1e-4f) << "the fill covers the hole";
            EXPECT_EQ(v[strokeVertices].color.b, 30);
            EXPECT_FLOAT_EQ(v[strokeVertices].position.x, 0.0f) << "the fan turns about the centre";
        }
    }
}

// Thickness 20 exceeds radius 10, so no inner radius is left: the hole is a square with corners at
// 50 - 20 = 30, and the fan needs just a centre and four rim points.
TEST_F(RoundedStrokeTest, AStrokeWiderThanTheRadiusHasASquareInside) {
    RoundedStroke* stroke = Make(100, 100, 10, 20, 2, true);
    const engine::VertexHelper& mesh = stroke->Vertices();
    const int strokeVertices = 16 + 16 * 3;
    ASSERT_EQ(mesh.CurrentVertCount(), strokeVertices + 5) << "the fill is one quadrilateral fan";
    ASSERT_EQ(mesh.CurrentIndexCount(), 3 * (8 + 24 + 4));
    for (const engine::UIVertex& vertex : mesh.Vertices()) {
        if (vertex.uv0.x != 0.0f)
            continue;
        EXPECT_NEAR(std::abs(vertex.position.x), 30.0f, 1e-4f) << "inner points on the square";
        EXPECT_NEAR(std::abs(vertex.position.y), 30.0f, 1e-4f);
    }
    const float outer = RoundedArea(100, 100, 10, 3);
    EXPECT_NEAR(AreaOf(mesh, 32).area, outer - 60 * 60, 1e-2f);
    EXPECT_NEAR(AreaOf(mesh, 36).area, outer, 1e-2f);
}

TEST_F(RoundedStrokeTest, TheTextureRunsAlongThePerimeter) {
    RoundedStroke* stroke = Make(100, 100, 10, 4, 2, false);
    stroke->SetTextureTileScale(0.1f);
    const auto& v = stroke->Vertices().Vertices();
    const float band = 80.0f;
    const float arc = 10.0f * QUARTER;
    EXPECT_NEAR(v[1].uv0.y, band * 0.1f, 1e-4f) << "the top band's right outer end";
    EXPECT_NEAR(v[0].uv0.y, 0.0f, 1e-6f);
    // The last corner's last quad ends the perimeter.
    const int last = 4 * (4 + 12) - 4;
    // Here last is 60, so v[61] must hold (320 + 62.83) * 0.1, about 38.28.
    EXPECT_NEAR(v[last + 1].uv0.y, (4 * band + 4 * arc) * 0.1f, 1e-3f);
    // v grows without a step from band to corner to band.
    EXPECT_NEAR(v[4].uv0.y, v[1].uv0.y, 1e-5f);
    EXPECT_NEAR(v[16].uv0.y, (band + arc) * 0.1f, 1e-4f);
}

TEST_F(RoundedStrokeTest, AStrokeWithoutAreaDrawsNothing) {
    for (const Vector2 size : {Vector2{0, 0}, Vector2{0, 30}, Vector2{-5, 30}}) {
        RoundedStroke* stroke = Make(size.x, size.y, 6, 2, 2, true);
        EXPECT_EQ(stroke->Vertices().CurrentVertCount(), 0);
    }
}

TEST_F(RoundedStrokeTest, SmoothEdgesFringeBothSidesOfTheStroke) {
    RoundedStroke* stroke = Make(100, 60, 12, 4, 3, true);
    // Taken before smoothing is turned on, since the fringe vertices follow these: 80 + 21 = 101
    // here.
    const int plain = stroke->Vertices().CurrentVertCount();
    stroke->SetSmoothEdges(true);
    stroke->PrepareForDraw(4.0f);
    const auto& v = stroke->Vertices().Vertices();
    const int points = 4 * (3 + 2);
    ASSERT_EQ(static_cast<int>(v.size()), plain + 2 * 2 * points);
    // The fringe is half a unit. About each corner centre the outer fringe runs
    // from radius 12 - 1/4 out to 12 + 1/4 and the inner one from 8 + 1/4 in
    // to 8 - 1/4: each straddles the edge it smooths.
    const Vector2 centres[4] = {{38, 18}, {38, -18}, {-38, -18}, {-38, 18}};
    struct Side {
        const char* name;
        int first;
        float from, to;
    };
    for (const Side& side :
         {Side{"outer", plain, 11.75f, 12.25f}, Side{"inner", plain + 2 * points, 8.25f, 7.75f}}) {
        SCOPED_TRACE(side.name);
        for (int p = 0; p < points; ++p) {
            // A corner has n + 2 = 5 points, so p / 5 picks its centre.
            const Vector2 centre = centres[p / 5];
            const Vector2 solid = Xy(v[side.first + 2 * p]) - centre;
            const Vector2 clear = Xy(v[side.first + 2 * p + 1]) - centre;
            EXPECT_NEAR(std::hypot(solid.x, solid.y), side.from, 1e-3f) << p;
            EXPECT_NEAR(std::hypot(clear.x, clear.y), side.to, 1e-3f) << p;
            EXPECT_EQ(v[side.first + 2 * p].color.a, 255);
            EXPECT_EQ(v[side.first + 2 * p + 1].color.a, 0);
        }
    }
}

}  // namespace
