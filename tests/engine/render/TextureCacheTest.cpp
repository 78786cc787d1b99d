/*
 * Checks how textures are found by path, loaded and cached, and how failures are reported. Tests
 * write image files into a resource root of their own, ask the renderer's cache for them, and
 * compare sizes, entry pointers, pixels read back from an offscreen frame, or captured log
 * messages. A failed path is remembered like a loaded one, so repeated requests do not repeat the
 * warning. The last test covers a screenshot asked for before any frame exists.
 */
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/DrawPass.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::LogLevel;
using engine::TextureCache;

// Textures come from a private resource root in front of the shipped one.
class TextureCacheTest : public solvane::testing::EngineFixture {
protected:
    // The base set-up comes first because the root lies under its data folder. The Art folder is
    // created here since WritePng does not create folders.
    void SetUp() override {
        EngineFixture::SetUp();
        root = dataDir / "Resources";
        std::filesystem::create_directories(root / "Art");
        _roots = std::make_unique<solvane::testing::ScopedResourceRoots>(
            std::vector<std::filesystem::path>{root});
        renderer = std::make_unique<engine::OffscreenRenderer>(engine::ScreenSize{100, 200});
    }
    // Released in the reverse order of SetUp, so the renderer and its textures go while the
    // resource roots and the engine are still there.
    void TearDown() override {
        renderer.reset();
        _roots.reset();
        EngineFixture::TearDown();
    }

    // A PNG of one colour.
    void WritePng(const std::string& path, int width, int height, Color32 color) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // The alpha given in the colour is ignored; the image is written fully opaque.
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGBA(surface->format, color.r, color.g, color.b, 255));
        ASSERT_EQ(IMG_SavePNG(surface, (root / path).string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // Steps the engine before each pass, so every pass belongs to a new frame. With a count above
    // one, each sprite's texture is requested again, which the once-only warning needs for its
    // proof.
    void DrawFrames(int count) {
        engine::DrawPass pass;
        for (int i = 0; i < count; ++i) {
            Step();
            pass.Render(*renderer);
        }
    }

    std::filesystem::path root;
    std::unique_ptr<engine::OffscreenRenderer> renderer;

private:
    std::unique_ptr<solvane::testing::ScopedResourceRoots> _roots;
};

TEST_F(TextureCacheTest, MissingTextureIsReportedOnceAndTheRestStillDraws) {
    solvane::testing::AddCamera(1.0f, Color::Black());  // 100 pixels a unit
    solvane::testing::AddSprite("ghost", "Art/Ghost", {0.0f, 0.5f, 0.0f});
    solvane::testing::AddSprite("square", "Sprites/Shapes/Square", {0.0f, -0.5f, 0.0f},
                                Color::Red());
    engine::ScopedLogCapture capture;
    DrawFrames(3);
    EXPECT_EQ(capture->Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "'Art/Ghost' not found"));
    // The 200 rows show 2 units, with y = 0 at row 100 and rows counted downward. The square at y
    // = -0.5 is centred on row 150; the ghost at y = 0.5 would be on row 50, which stays black.
    EXPECT_TRUE(solvane::testing::Near(*renderer->ReadPixel(50, 150), {255, 0, 0}));
    EXPECT_TRUE(solvane::testing::Near(*renderer->ReadPixel(50, 50), {0, 0, 0}));
}

TEST_F(TextureCacheTest, PngIsLoadedWithItsSizeAndCachedPerPath) {
    WritePng("Art/Teal.png", 20, 10, {0, 128, 128});
    TextureCache& cache = renderer->Textures();
    const TextureCache::Entry* first = cache.Get("Art/Teal");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->info.width, 20);
    EXPECT_EQ(first->info.height, 10);
    // The same pointer means the second request was answered from the cache, not by loading the
    // file again.
    EXPECT_EQ(cache.Get("Art/Teal"), first);
    EXPECT_EQ(cache.Get("Art/Teal")->texture, first->texture);
    // The file name with its extension names the same file (another entry).
    const TextureCache::Entry* byFileName = cache.Get("Art/Teal.png");
    ASSERT_NE(byFileName, nullptr);
    EXPECT_EQ(byFileName->info.width, 20);
    // Entries are keyed by the path as it was given, so one file reached under two spellings takes
    // two entries.
    EXPECT_EQ(cache.Count(), 2u);

    solvane::testing::AddCamera(1.0f, Color::Black());
    solvane::testing::AddSprite("teal", "Art/Teal", {}, Color::White(), 20.0f);
    DrawFrames(1);
    EXPECT_TRUE(solvane::testing::Near(*renderer->ReadPixel(50, 100), {0, 128, 128}));
}

TEST_F(TextureCacheTest, SvgIsRasterisedAtItsOwnSize) {
    // This test writes no such file, so the picture comes from the shipped root behind the private
    // one.
    const TextureCache::Entry* entry = renderer->Textures().Get("Sprites/Shapes/Frame");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->info.width, 48);
    EXPECT_EQ(entry->info.height, 48);
}

TEST_F(TextureCacheTest, BadPathsAndBrokenFilesAreReportedOnceWithoutThrowing) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // cache reads it.
    std::ofstream(root / "Art/Broken.png") << "this is not an image";
    engine::ScopedLogCapture capture;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(renderer->Textures().Get("../outside"), nullptr);
        EXPECT_EQ(renderer->Textures().Get("/etc/hosts"), nullptr);
        EXPECT_EQ(renderer->Textures().Get("Art/Broken"), nullptr);
        EXPECT_FALSE(renderer->Texture("Art/Broken").has_value());
    }
    // Twelve failed requests, four in each of three rounds, give three warnings: one for each bad
    // path. Get and Texture share the record for the broken file.
    EXPECT_EQ(capture->Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "'Art/Broken' could not be read"));
    EXPECT_TRUE(capture->Contains(LogLevel::Warning, "'../outside' not loaded"));
}

TEST_F(TextureCacheTest, ScreenshotWithoutAFrameIsRefused) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error, "Screenshot");
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(renderer->SaveScreenshot(dataDir / "never.png"));
    // A refusal must not leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "never.png"));
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "no frame has been drawn"));
}

}  // namespace
