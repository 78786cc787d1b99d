#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawBatch.h"
#include "engine/render/OffscreenRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color32;
using engine::RenderVertex;

constexpr Color32 WHITE{255, 255, 255, 255};

// The software renderer places vertices on whole pixels. Drawn as they come,
// a triangle whose extent is not a whole number of pixels loses its last row
// or column, and a mesh of such pieces shows cracks along its shared edges.
class SoftwareRasterTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{64, 64});
    }
    void TearDown() override {
        renderer.reset();
        EngineFixture::TearDown();
    }

    // Stacked quads spanning x 8 .. 40, split at the given heights, drawn white on black.
    void DrawBands(const std::vector<float>& edges) {
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            const int k = static_cast<int>(vertices.size());
            for (const auto& [x, y] :
                 {std::pair{8.0f, edges[i]}, std::pair{40.0f, edges[i]},
                  std::pair{40.0f, edges[i + 1]}, std::pair{8.0f, edges[i + 1]}})
                vertices.push_back({{x, y}, WHITE, {0, 0}});
            for (int corner : {0, 1, 2, 2, 3, 0})
                indices.push_back(k + corner);
        }
        renderer->BeginFrame();
        renderer->Clear(engine::Color::Black());
        renderer->Draw({"", engine::BlendMode::Alpha, vertices, indices});
        renderer->EndFrame();
    }

    // The rows of column 20 that are lit.
    std::vector<int> LitRows() {
        std::vector<int> rows;
        for (int y = 0; y < 64; ++y) {
            if (renderer->ReadPixel(20, y).value_or(Color32{}).r > 128)
                rows.push_back(y);
        }
        return rows;
    }

    std::unique_ptr<engine::OffscreenRenderer> renderer;
};

TEST_F(SoftwareRasterTest, BandsOfFractionalHeightJoinWithoutCracks) {
    struct Case {
        const char* name;
        std::vector<float> edges;
    };
    const Case cases[] = {
        {"whole pixels", {10, 20, 30, 40}},
        {"half pixels", {10.5f, 20.0f, 29.5f, 40.5f}},
        {"quarter pixels", {10.25f, 19.75f, 30.25f, 39.75f}},
        {"thin bands", {10.4f, 11.1f, 11.6f, 12.9f, 13.3f, 40.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawBands(c.edges);
        const std::vector<int> rows = LitRows();
        ASSERT_FALSE(rows.empty());
        const int first = static_cast<int>(std::round(c.edges.front()));
        const int last = static_cast<int>(std::round(c.edges.back())) - 1;
        EXPECT_EQ(rows.front(), first);
        EXPECT_EQ(rows.back(), last);
        EXPECT_EQ(static_cast<int>(rows.size()), last - first + 1) << "no row missing in between";
    }
}

}  // namespace
