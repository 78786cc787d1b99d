#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/model/DiscoballDiz.h"
#include "board/model/GameBoard.h"
#include "board/rules/powerups/HitDiscoballAttack.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "presentation/ClassicDizVisual.h"
#include "presentation/DiscoballDizVisual.h"
#include "tests/board/powerups/PowerUpTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::AsciiBoard;

class DiscoballAttackTest : public solvane::testing::PowerUpFixture {
protected:
    GameBoardInputManager& Input() {
        return *board->GetGameObject()->GetComponent<GameBoardInputManager>();
    }
    DiscoballDiz* Discoball(IntVector2 cell) const {
        return dynamic_cast<DiscoballDiz*>(board->GetDiz(cell));
    }

    // Rows of `width` tokens filled in board order (column by column, each from
    // the bottom up) from the runs given.
    static std::string BoardInBoardOrder(int width, int height,
                                         const std::vector<std::pair<int, const char*>>& runs) {
        std::vector<std::string> cells;
        for (const auto& [count, token] : runs)
            cells.insert(cells.end(), static_cast<std::size_t>(count), token);
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(width * height));
        std::string rows;
        for (int y = height - 1; y >= 0; --y) {
            for (int x = 0; x < width; ++x)
                rows += (x ? " " : "") + cells[static_cast<std::size_t>(x * height + y)];
            rows += y ? "\n" : "";
        }
        return rows;
    }

    // The colours of the classic davi left on the board.
    std::multiset<DizColor> ColoursLeft() const {
        std::multiset<DizColor> colours;
        board->ItemPicker().ForeachDiz([&](Diz& diz) {
            if (diz.GetBoardItemType() == BoardItemType::ClassicDiz)
                colours.insert(diz.GetDizColor());
        });
        return colours;
    }
};

// Swiped with a red diz it attacks red only; each red breaks as its projectile
// arrives (0.98 s for the first, 0.08 s more for each next), nearest first.
TEST_F(DiscoballAttackTest, ASwipedColourIsAttackedAndThenForgotten) {
    Make("R G D R R B");
    Input().SetLastColorSwiped(DizColor::Red);
    auto* visual = dynamic_cast<DiscoballDizVisual*>(Discoball({2, 0})->Visuals());
    FireAt({2, 0});
    ASSERT_EQ(breaks.size(), 4u);
    const std::pair<IntVector2, float> expected[] = {
        {{3, 0}, 0.98f}, {{0, 0}, 1.06f}, {{4, 0}, 1.14f}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(breaks[i].cell, expected[i].first);
        EXPECT_NEAR(breaks[i].delay, expected[i].second, 1e-5f);
    }
    EXPECT_EQ(AsciiBoard::Describe(*board), ". G . . . B");
    EXPECT_EQ(Input().LastColorSwiped(), DizColor::Random);
    EXPECT_EQ(visual->cachedClassicVisualTargetsForProjectiles.size(), 3u);
    EXPECT_TRUE(visual->cachedClassicVisualTargetsForProjectiles.contains({0, 0}));
}

// Unswiped, a colour with at least 20 davi is drawn at random; without one the
// most frequent colour is taken, a tie going to the colour met first.
TEST_F(DiscoballAttackTest, AnUnswipedDiscoballChoosesFromTheBoardsColours) {
    const std::string crowded =
        BoardInBoardOrder(9, 6, {{1, "D"}, {25, "B"}, {21, "G"}, {5, "R"}, {2, "Y"}});
    std::set<DizColor> chosen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Make(crowded);
        engine::Random::InitState(seed);
        DiscoballDiz* discoball = Discoball({0, 0});
        FireAt({0, 0});
        chosen.insert(discoball->colorToAttack);
        EXPECT_FALSE(ColoursLeft().contains(discoball->colorToAttack));
        EXPECT_EQ(ColoursLeft().count(DizColor::Red), 5u);
    }
    EXPECT_EQ(chosen, (std::set<DizColor>{DizColor::Blue, DizColor::Green}));

    // 12 and 12: green comes first in board order.
    Make(BoardInBoardOrder(5, 5, {{1, "G"}, {1, "D"}, {11, "G"}, {12, "B"}}));
    FireAt({0, 1});
    EXPECT_EQ(ColoursLeft().count(DizColor::Green), 0u);
    EXPECT_EQ(ColoursLeft().count(DizColor::Blue), 12u);
}

TEST_F(DiscoballAttackTest, TheColourToAttackDecidesTheTargets) {
    struct Case {
        const char* name;
        DizColor colorToAttack;
        const char* rows;
        const char* after;
    };
    const Case cases[] = {
        // From two discoballs: everything the standard rule admits, tiles too;
        // the blocked diz stays and the anchor is no target.
        {"all colours", DizColor::ALL_COLORS, "D R~ G* a B", ". . G a ."},
        {"no colour", DizColor::None, "D R G", ". R G"},
        {"no classic diz to choose from", DizColor::Random, "D a a", ". a a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.rows);
        Discoball({0, 0})->colorToAttack = c.colorToAttack;
        FireAt({0, 0});
        EXPECT_EQ(AsciiBoard::Describe(*board), c.after);
    }
}

TEST_F(DiscoballAttackTest, TheNextDiscoballChoosesItsOwnColourAgain) {
    Make("D R R G G G D");
    Input().SetLastColorSwiped(DizColor::Red);
    FireAt({0, 0});
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . G G G D");
    board->ResetResettersForNewAttackPhase();
    FireAt({6, 0});
    EXPECT_EQ(Discoball({6, 0}), nullptr);
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . . . . .");
}

// Recording a projectile target twice must not throw in the middle of a turn:
// it is logged and the first record stays.
TEST_F(DiscoballAttackTest, ATargetRecordedTwiceIsLoggedNotThrown) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "A discoball already sends a projectile to cell");
    Make("D R R");
    DiscoballDiz* discoball = Discoball({0, 0});
    discoball->colorToAttack = DizColor::Red;
    auto* visual = dynamic_cast<DiscoballDizVisual*>(discoball->Visuals());
    const ClassicDizVisual* first =
        dynamic_cast<ClassicDizVisual*>(board->GetDiz({1, 0})->Visuals());
    engine::ScopedLogCapture capture;
    std::vector<BoardItem*> chain;
    HitDiscoballAttack(board, discoball, chain).Work();
    chain.clear();
    discoball->colorToAttack = DizColor::Red;
    EXPECT_NO_THROW(HitDiscoballAttack(board, discoball, chain).Work());
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, DiscoballDizVisual::DUPLICATE_TARGET_MESSAGE));
    EXPECT_EQ(chain.size(), 2u);
    EXPECT_EQ(visual->cachedClassicVisualTargetsForProjectiles.size(), 2u);
    EXPECT_EQ(visual->cachedClassicVisualTargetsForProjectiles.at({1, 0}).Get(), first);
}

}  // namespace
