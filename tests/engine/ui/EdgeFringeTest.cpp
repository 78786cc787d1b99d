#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/EdgeFringe.h"
#include "engine/ui/VertexHelper.h"

namespace {

using engine::EdgeFringe;
using engine::Vector2;

TEST(EdgeFringeTest, AClosedStripFadesAlongTheNormals) {
    // A 10 x 10 square, corners clockwise, normals pointing out diagonally.
    const float d = std::sqrt(0.5f);
    const std::vector<EdgeFringe::Point> square = {
        {{0, 10}, {-d, d}, {10, 20, 30, 200}, {0, 1}},
        {{10, 10}, {d, d}, {10, 20, 30, 200}, {1, 1}},
        {{10, 0}, {d, -d}, {10, 20, 30, 200}, {1, 0}},
        {{0, 0}, {-d, -d}, {10, 20, 30, 200}, {0, 0}},
    };
    engine::VertexHelper mesh;
    mesh.AddVert({5, 5, 0}, {1, 1, 1, 255}, {0, 0});  // what the graphic drew before
    EdgeFringe::AddClosedStrip(mesh, square, 2.0f);
    ASSERT_EQ(mesh.CurrentVertCount(), 1 + 8);
    ASSERT_EQ(mesh.CurrentIndexCount(), 3 * 8);
    const auto& v = mesh.Vertices();
    for (std::size_t p = 0; p < square.size(); ++p) {
        const engine::UIVertex& inner = v[1 + 2 * p];
        const engine::UIVertex& outer = v[2 + 2 * p];
        EXPECT_EQ(inner.position.x, square[p].position.x);
        EXPECT_EQ(inner.color.a, 200);
        EXPECT_EQ(outer.color.a, 0);
        EXPECT_EQ(outer.color.r, 10) << "only the alpha fades";
        EXPECT_NEAR(outer.position.x - inner.position.x, 2.0f * square[p].normal.x, 1e-5f);
        EXPECT_NEAR(outer.position.y - inner.position.y, 2.0f * square[p].normal.y, 1e-5f);
        EXPECT_EQ(outer.uv0.x, square[p].uv.x);
    }
    // The strip closes: the last quad joins the last point to the first, and
    // every index refers to the strip's own vertices.
    const auto& index = mesh.Indices();
    EXPECT_EQ(index[3 * 6 + 1], 1);
    for (int i : index) {
        EXPECT_GE(i, 1);
        EXPECT_LE(i, 8);
    }
    // The triangles cover exactly the ring between the square and the square
    // grown by the strip: no gap at the corners, no overlap.
    float area = 0.0f;
    for (std::size_t t = 0; t < index.size(); t += 3) {
        const auto& a = v[index[t]].position;
        const auto& b = v[index[t + 1]].position;
        const auto& c = v[index[t + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    const float grown = 10.0f + 2.0f * 2.0f * d;
    EXPECT_NEAR(area, grown * grown - 100.0f, 1e-3f);
}

TEST(EdgeFringeTest, NothingWithoutAWidthOrAnOutline) {
    const std::vector<EdgeFringe::Point> two = {{{0, 0}, {0, 1}, {}, {}}, {{1, 0}, {0, 1}, {}, {}}};
    for (float width : {0.0f, -1.0f, NAN, INFINITY}) {
        engine::VertexHelper mesh;
        EdgeFringe::AddClosedStrip(mesh, two, width);
        EXPECT_EQ(mesh.CurrentVertCount(), 0) << width;
    }
    engine::VertexHelper mesh;
    EdgeFringe::AddClosedStrip(mesh, std::vector<EdgeFringe::Point>(1), 1.0f);
    EXPECT_EQ(mesh.CurrentVertCount(), 0);
    EXPECT_EQ(EdgeFringe::Width(0.0f), 0.0f) << "no scale known yet: no strip";
    EXPECT_EQ(EdgeFringe::Width(4.0f), EdgeFringe::PIXELS / 4.0f);
}

TEST(EdgeFringeTest, SmallScaleStepsAddUpToARebuild) {
    float builtFor = 0.0f;
    EXPECT_TRUE(EdgeFringe::RescaleNeeded(builtFor, 2.0f)) << "the first scale";
    EXPECT_EQ(builtFor, 2.0f);
    int rebuilds = 0;
    float scale = 2.0f;
    for (int frame = 0; frame < 10; ++frame) {
        scale *= 1.004f;  // a slow zoom: 0.4 % a frame
        rebuilds += EdgeFringe::RescaleNeeded(builtFor, scale) ? 1 : 0;
    }
    EXPECT_EQ(rebuilds, 3) << "every third frame the drift since the last rebuild passes a percent";
    EXPECT_FALSE(EdgeFringe::RescaleNeeded(builtFor, builtFor * 1.005f));
}

}  // namespace
