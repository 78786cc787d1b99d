/*
 * Checks MeshWrap::Repeat, which cuts a mesh where its texture coordinates cross whole numbers and
 * moves each piece into the range 0 to 1. The first test runs quads through it and uses the known
 * link between position and coordinate to prove that pieces moved by whole tiles only, while the
 * summed area shows that the cuts kept the surface. The second covers a bad index and a span past
 * the limit.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshWrap.h"

namespace {

using engine::Mesh;
using engine::MeshVertex;
using engine::MeshWrap;

// Half the absolute cross product of two edges gives each triangle's area, so winding does not
// matter and z is ignored. Indices are used unchecked, so the mesh must already be valid.
float Area(const Mesh& mesh) {
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto& a = mesh.vertices[mesh.indices[t]].position;
        const auto& b = mesh.vertices[mesh.indices[t + 1]].position;
        const auto& c = mesh.vertices[mesh.indices[t + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

// A w x h quad whose texture coordinates are its position divided by 10
// (plus an offset), so every point's coordinate is known from where it is.
Mesh Quad(float w, float h, float uOffset = 0.0f, float vOffset = 0.0f) {
    Mesh mesh;
    const auto at = [&](float x, float y) {
        return MeshVertex{
            {x, y, 0.0f}, engine::Color::White(), {x / 10 + uOffset, y / 10 + vOffset}};
    };
    mesh.AddQuad(at(0, 0), at(w, 0), at(w, h), at(0, h));
    return mesh;
}

TEST(MeshWrapTest, RepeatedCoordinatesAreCutAtWholeTilesAndShiftedIntoOne) {
    struct Case {
        const char* name;
        float w, h, uOffset, vOffset;
        std::size_t triangles;  // after cutting
    };
    const Case cases[] = {
        {"one tile: only shifted", 10, 10, 2, 3, 2},
        {"three tiles along u", 30, 10, 0, 0, 0},
        {"two by two tiles", 20, 20, 0.5f, 0.5f, 0},
        {"negative coordinates", 25, 5, -1.2f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh in = Quad(c.w, c.h, c.uOffset, c.vOffset);
        Mesh out;
        MeshWrap::Repeat(in, out);
        // Zero in the table means that the triangle count is left open for that case.
        if (c.triangles) {
            EXPECT_EQ(out.indices.size(), 3 * c.triangles);
        }
        EXPECT_NEAR(Area(out), c.w * c.h, 1e-3f) << "the pieces cover the quad exactly";
        for (const MeshVertex& v : out.vertices) {
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1.0f + 1e-5f);
            EXPECT_GE(v.uv.y, -1e-5f);
            EXPECT_LE(v.uv.y, 1.0f + 1e-5f);
            // Each piece moved by whole tiles: the coordinate a point had there.
            const float du = v.position.x / 10 + c.uOffset - v.uv.x;
            const float dv = v.position.y / 10 + c.vOffset - v.uv.y;
            // With three tiles along u, the point at x = 25 has 2.5 going in and 0.5 coming out,
            // so du is 2.
            EXPECT_NEAR(du, std::round(du), 1e-4f);
            EXPECT_NEAR(dv, std::round(dv), 1e-4f);
        }
    }
}

TEST(MeshWrapTest, BadIndicesAndHugeSpansAreHandled) {
    Mesh broken = Quad(10, 10);
    // Index 4 belongs to the second triangle, and 99 lies past the quad's vertices.
    broken.indices[4] = 99;
    Mesh out;
    MeshWrap::Repeat(broken, out);
    EXPECT_EQ(out.indices.size(), 3u) << "the triangle with a bad index is dropped";

    const Mesh huge = Quad(10 * (MeshWrap::MAX_SLABS + 10), 10);
    // Reusing out also shows that Repeat replaces old contents: appending would give nine indices.
    MeshWrap::Repeat(huge, out);
    EXPECT_EQ(out.indices.size(), 6u) << "too many tiles: left as it is";
    EXPECT_FLOAT_EQ(out.vertices[1].uv.x, huge.vertices[1].uv.x);
}

}  // namespace
