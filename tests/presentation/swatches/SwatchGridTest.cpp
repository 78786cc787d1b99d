#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/background/BoardBackgroundTemplates.h"
#include "presentation/swatches/HintsSwatchCell.h"
#include "presentation/swatches/InnerSwatchSprite.h"
#include "presentation/swatches/SwatchGrid.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using D = SquareGridNeighborDirection;

class SwatchGridTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterBoardBackgroundTemplates();
        grid = engine::GameObject::Create("Outline")->AddComponent<SwatchGrid>();
    }

    // A cell's corner sprite's texture path, or "" when it shows none.
    static std::string CornerTexture(const engine::Ref<InnerSwatch>& slot) {
        auto* sprite = dynamic_cast<InnerSwatchSprite*>(slot.Get());
        if (!sprite || !sprite->spriteRenderer.Get())
            return "<no piece>";
        return sprite->spriteRenderer->GetSprite().texturePath;
    }
    static bool Shows(const engine::Ref<InnerSwatch>& slot, const std::string& piece) {
        const std::string path = CornerTexture(slot);
        return path.size() >= piece.size() &&
               path.compare(path.size() - piece.size(), piece.size(), piece) == 0;
    }
    HintsSwatchCell* HintCell(IntVector2 at) {
        return dynamic_cast<HintsSwatchCell*>(grid->GetCellAtPosition(at));
    }
    static bool AnyFlashing(const HintsSwatchCell& cell) {
        for (const auto& animator : cell._cornerColorAnimator) {
            if (animator.Get() && animator->IsFlashing())
                return true;
        }
        return false;
    }
    static int ActiveHighlights(const HintsSwatchCell& cell) {
        int active = 0;
        for (const auto& highlight :
             {cell._tlTutorialHighlightSwatch, cell._trTutorialHighlightSwatch,
              cell._brTutorialHighlightSwatch, cell._blTutorialHighlightSwatch}) {
            if (highlight.Get() && highlight->GetGameObject()->ActiveSelf())
                ++active;
        }
        return active;
    }

    SwatchGrid* grid = nullptr;
};

// [x][y]: three positions in a row whose middle one is empty.
const SwatchArea ROW_WITH_GAP = {{true}, {false}, {true}};

TEST_F(SwatchGridTest, EmptyPositionsGetCellsUnlessIgnored) {
    struct Case {
        const char* name;
        bool ignoreEmptyAreas;
        std::size_t cells;
    };
    for (const Case& c :
         {Case{"empty positions laid out", false, 3}, Case{"empty positions ignored", true, 2}}) {
        SCOPED_TRACE(c.name);
        grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, c.ignoreEmptyAreas);
        EXPECT_EQ(grid->CellCount(), c.cells);
        EXPECT_NE(grid->GetCellAtPosition({0, 0}), nullptr);
        EXPECT_NE(grid->GetCellAtPosition({2, 0}), nullptr);
        EXPECT_EQ(grid->GetCellAtPosition({1, 0}) != nullptr, !c.ignoreEmptyAreas);
        EXPECT_EQ(grid->GetCellAtPosition({3, 0}), nullptr);
    }
}

TEST_F(SwatchGridTest, CellsDrawTheOutlineOfTheFilledArea) {
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, false);
    // The middle position shows only what its filled neighbours call for: nothing, as the
    // outline lies inside the filled cells.
    SwatchCell* middle = grid->GetCellAtPosition({1, 0});
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(static_cast<int>(middle->neighbours), static_cast<int>(D::Left | D::Right));
    for (const auto& slot :
         {middle->tlSwatch, middle->trSwatch, middle->brSwatch, middle->blSwatch})
        EXPECT_EQ(CornerTexture(slot), "");
    // A lone filled cell: a rounded outer corner in each of its four corners. Its
    // neighbour across the gap is not its neighbour, and nothing outside the area is.
    SwatchCell* lone = grid->GetCellAtPosition({0, 0});
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(static_cast<int>(lone->neighbours), static_cast<int>(D::Center));
    EXPECT_TRUE(Shows(lone->tlSwatch, "HintOuterTL"));
    EXPECT_TRUE(Shows(lone->trSwatch, "HintOuterTR"));
    EXPECT_TRUE(Shows(lone->brSwatch, "HintOuterBR"));
    EXPECT_TRUE(Shows(lone->blSwatch, "HintOuterBL"));

    // An L of three: (0,0), (1,0), (0,1). The corner cell's top-right corner has both edge
    // neighbours filled and its diagonal empty: the inner corner. The bottom-right cell's
    // top-left corner runs the edge along the top into the corner cell.
    const SwatchArea ell = {{true, true}, {true, false}};
    grid->ShowCellsForArea(ell, nullptr, 1.0f, true);
    ASSERT_EQ(grid->CellCount(), 3u);
    SwatchCell* corner = grid->GetCellAtPosition({0, 0});
    SwatchCell* right = grid->GetCellAtPosition({1, 0});
    ASSERT_TRUE(corner && right);
    EXPECT_TRUE(Shows(corner->trSwatch, "HintInnerTR"));
    EXPECT_TRUE(Shows(corner->blSwatch, "HintOuterBL"));
    EXPECT_TRUE(Shows(right->tlSwatch, "HintTopTL"));
    EXPECT_TRUE(Shows(right->trSwatch, "HintOuterTR"));
}

TEST_F(SwatchGridTest, CellsArePlacedByTheGetterOrTheGridAndScaled) {
    grid->GetTransform()->SetPosition({10.0f, 20.0f, 5.0f});
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 0.5f, true);
    SwatchCell* far = grid->GetCellAtPosition({2, 0});
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->GetTransform()->Position(), (engine::Vector3{12.0f, 20.0f, 5.0f}));
    EXPECT_EQ(far->GetTransform()->LocalScale(), (engine::Vector3{0.5f, 0.5f, 0.5f}));

    // With a getter its position stands; the cell sits flat in the grid's plane.
    grid->ShowCellsForArea(
        ROW_WITH_GAP,
        [](IntVector2 at) {
            return engine::Vector2{at.x * 3.0f, -1.0f};
        },
        1.0f, true);
    far = grid->GetCellAtPosition({2, 0});
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->GetTransform()->Position(), (engine::Vector3{6.0f, -1.0f, 5.0f}));
    EXPECT_FLOAT_EQ(far->GetTransform()->LocalPosition().z, 0.0f);
}

TEST_F(SwatchGridTest, TintIsCopiedOnlyWhenTheGridAppliesOne) {
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    EXPECT_FALSE(grid->GetCellAtPosition({0, 0})->applyTint);

    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    grid->applyTint = true;
    grid->cellTint = red;
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    SwatchCell* cell = grid->GetCellAtPosition({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->applyTint);
    EXPECT_EQ(cell->tint, red);
    auto* sprite = dynamic_cast<InnerSwatchSprite*>(cell->tlSwatch.Get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->spriteRenderer->GetColor(), red);
}

TEST_F(SwatchGridTest, CleanupReturnsTheCellsAndStopsTheirFlash) {
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    HintsSwatchCell* cell = HintCell({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(AnyFlashing(*cell));
    engine::Ref<HintsSwatchCell> kept(cell);

    grid->Cleanup();
    EXPECT_EQ(grid->CellCount(), 0u);
    EXPECT_EQ(grid->GetCellAtPosition({0, 0}), nullptr);
    ASSERT_TRUE(kept.Get());
    EXPECT_FALSE(kept->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(AnyFlashing(*kept));

    // The pool hands the cells out again on the next layout.
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    EXPECT_EQ(grid->CellCount(), 2u);
}

TEST_F(SwatchGridTest, ATutorialInActionCutsTheHintedCellsOutOfItsDimming) {
    bool tutorial = true;
    grid->tutorialInAction = [&tutorial] { return tutorial; };
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, false);
    HintsSwatchCell* lone = HintCell({0, 0});
    HintsSwatchCell* middle = HintCell({1, 0});
    ASSERT_TRUE(lone && middle);
    EXPECT_EQ(ActiveHighlights(*lone), 4);
    // The masks take the shape of the hinted area: a rounded quarter on a lone cell, none
    // on an empty one.
    auto* mask = lone->_tlTutorialHighlightSwatch->OwnMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_NE(mask->GetSprite().texturePath.find("HintMaskRoundTL"), std::string::npos);
    EXPECT_TRUE(middle->_tlTutorialHighlightSwatch->OwnMask()->GetSprite().IsEmpty());

    // Without a tutorial the highlight pieces stay off.
    tutorial = false;
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, false);
    for (int x = 0; x < 3; ++x) {
        SCOPED_TRACE(x);
        ASSERT_NE(HintCell({x, 0}), nullptr);
        EXPECT_EQ(ActiveHighlights(*HintCell({x, 0})), 0);
        EXPECT_TRUE(AnyFlashing(*HintCell({x, 0})));
    }
}

// A tutorial that ends while its hint is shown must not leave masks on the pooled cells:
// they would cut holes in the next tutorial's dimming wherever the cells turn up again.
TEST_F(SwatchGridTest, StoppingAHintSwitchesItsMasksOffEvenAfterTheTutorialEnded) {
    bool tutorial = true;
    grid->tutorialInAction = [&tutorial] { return tutorial; };
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    engine::Ref<HintsSwatchCell> cell(HintCell({0, 0}));
    ASSERT_TRUE(cell.Get());
    ASSERT_EQ(ActiveHighlights(*cell), 4);

    tutorial = false;
    cell->StopHint();
    EXPECT_EQ(ActiveHighlights(*cell), 0);
    EXPECT_FALSE(AnyFlashing(*cell));

    // And through the pool: a cell returned while highlighted comes back without masks.
    tutorial = true;
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    tutorial = false;
    grid->Cleanup();
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    for (IntVector2 at : {IntVector2{0, 0}, IntVector2{2, 0}}) {
        ASSERT_NE(HintCell(at), nullptr);
        EXPECT_EQ(ActiveHighlights(*HintCell(at)), 0) << at.ToString();
    }
}

TEST_F(SwatchGridTest, ATemplateWithoutASwatchCellIsReportedAndSkipped) {
    grid->cellPrefabPath = "Prefabs/Gameplay/BoardCutoutCell";
    solvane::testing::ExpectLog error(engine::LogLevel::Error, "has no swatch cell");
    grid->ShowCellsForArea(ROW_WITH_GAP, nullptr, 1.0f, true);
    EXPECT_EQ(grid->CellCount(), 0u);
}

}  // namespace
