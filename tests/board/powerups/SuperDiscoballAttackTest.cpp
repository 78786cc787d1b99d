#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/model/GameBoard.h"
#include "board/model/SuperDiscoballDiz.h"
#include "board/rules/powerups/HitSuperDiscoballAttack.h"
#include "engine/core/Log.h"
#include "foundation/text/EnumUtils.h"
#include "tests/board/powerups/PowerUpTestSupport.h"

namespace {

using solvane::testing::AsciiBoard;

class SuperDiscoballAttackTest : public solvane::testing::PowerUpFixture {
protected:
    SuperDiscoballDiz* Fire(IntVector2 cell, BoardItemType typeToCreate,
                            DizColor swiped = DizColor::Red) {
        auto* superDiscoball = dynamic_cast<SuperDiscoballDiz*>(board->GetDiz(cell));
        EXPECT_NE(superDiscoball, nullptr);
        if (!superDiscoball)
            return nullptr;
        superDiscoball->typeToCreate = typeToCreate;
        board->GetGameObject()->GetComponent<GameBoardInputManager>()->SetLastColorSwiped(swiped);
        FireAt(cell);
        return superDiscoball;
    }
    int DaviOfKindLeft(BoardItemType kind) const {
        int count = 0;
        board->ItemPicker().ForeachDiz([&](Diz& diz) { count += diz.GetBoardItemType() == kind; });
        return count;
    }
};

// Each red diz breaks and a meteor takes its cell; the meteors break after
// they popped in (0.8 s after their cell's break) and each fires its line.
TEST_F(SuperDiscoballAttackTest, ItTurnsEveryDizOfItsColourIntoAPowerUpThatFires) {
    Make(
        "G G G G G\n"
        "R G D+ G R\n"
        "G G G G G");
    Fire({2, 1}, BoardItemType::MeteorDiz);
    const std::pair<IntVector2, float> reds[] = {{{0, 1}, 0.98f}, {{4, 1}, 1.06f}};
    for (const auto& [cell, delay] : reds) {
        SCOPED_TRACE(cell.ToString());
        const auto* red = FindBreak(cell, BoardItemType::ClassicDiz);
        const auto* meteor = FindBreak(cell, BoardItemType::MeteorDiz);
        ASSERT_NE(red, nullptr);
        ASSERT_NE(meteor, nullptr);
        EXPECT_NEAR(red->delay, delay, 1e-5f);
        EXPECT_NEAR(meteor->delay, delay + 0.8f, 1e-5f);
        EXPECT_LT(red - breaks.data(), meteor - breaks.data());
    }
    EXPECT_EQ(CountBreaks(BoardItemType::MeteorDiz), 2);
    EXPECT_EQ(DaviOfKindLeft(BoardItemType::MeteorDiz), 0);
    // Two meteors, each with its row or its column: at least the green davi of
    // two columns, or the whole middle row, are gone.
    EXPECT_GE(CountBreaks(BoardItemType::ClassicDiz), 2 + 2);
    EXPECT_EQ(breaks.back().type, BoardItemType::SuperDiscoballDiz);
}

// Made from a discoball and a super power-up (or placed by content) it has no
// kind to create: its targets are only hit, and that is logged.
TEST_F(SuperDiscoballAttackTest, WithoutAKindToCreateItOnlyHitsItsTargets) {
    for (BoardItemType kind : {BoardItemType::None, BoardItemType::SuperMeteorDiz}) {
        SCOPED_TRACE(*KeloUtilities::EnumUtils::GetName(kind));
        Make("R G D+ R");
        engine::ScopedLogCapture capture;
        Fire({2, 0}, kind);
        EXPECT_EQ(AsciiBoard::Describe(*board), ". G . .");
        EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning,
                                      HitSuperDiscoballAttack::NO_KIND_TO_CREATE_MESSAGE));
        EXPECT_EQ(CountBreaks(BoardItemType::ClassicDiz), 2);
    }
}

// A chained diz passes the hit to its chain and keeps its cell: no power-up is
// made over it. A cell that still holds a diz after its hit (here a diz freed
// from its block) is never given a second one.
TEST_F(SuperDiscoballAttackTest, ACellThatKeepsItsDizGetsNoPowerUp) {
    Make("D+ R^ R");
    Fire({0, 0}, BoardItemType::BlackholeDiz, DizColor::Red);
    EXPECT_NE(FindBreak({1, 0}, BoardItemType::ChainTile), nullptr);
    EXPECT_EQ(FindBreak({1, 0}, BoardItemType::BlackholeDiz), nullptr);
    EXPECT_NE(FindBreak({2, 0}, BoardItemType::BlackholeDiz), nullptr);
    EXPECT_EQ(AsciiBoard::Describe(*board), ". R .");

    Make("D+ G* G");
    engine::ScopedLogCapture capture;
    SuperDiscoballDiz* superDiscoball = dynamic_cast<SuperDiscoballDiz*>(board->GetDiz({0, 0}));
    superDiscoball->colorToAttack = DizColor::ALL_COLORS;
    const Diz* freed = board->GetDiz({1, 0});
    superDiscoball->typeToCreate = BoardItemType::MeteorDiz;
    FireAt({0, 0});
    EXPECT_EQ(board->GetDiz({1, 0}), freed);
    EXPECT_EQ(FindBreak({1, 0}, BoardItemType::MeteorDiz), nullptr);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "still in cell"));
    EXPECT_FALSE(capture->Contains(engine::LogLevel::Error, "already holds"));
}

}  // namespace
