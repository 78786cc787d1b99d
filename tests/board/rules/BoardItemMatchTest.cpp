/*
 * Checks how a glob found on a small drawn board becomes a BoardItemMatch, which of its davi is
 * taken as the origin, and what stands there once the match is cleared. The order of calls carries
 * the tests: davi are stamped as moved, the match is built, its origin is set, its items are hit,
 * and then the power-up is asked for. Creation needs the origin cell to be empty, so skipping the
 * hits gives an error instead of a power-up.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/PaintedBoardMatches.h"
#include "commands/core/EmptyCommand.h"
#include "commands/core/ParallelCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/rules/StandInPowerUps.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::AsciiBoard;

class BoardItemMatchTest : public solvane::testing::StandInPowerUpFixture {
protected:
    // The match of the board's first glob under the standard table.
    std::unique_ptr<BoardItemMatch> MatchOfFirstGlob() {
        // Neither the index into the glob list nor the returned shape pointer is checked, so the
        // drawn board must hold at least one glob that fits a standard shape. The search fills
        // items with the davi of that shape, and they are then moved into the match.
        const GameBoardGlobs globs(board);
        std::vector<BoardItem*> items;
        const BoardItemMatchShape* shape = GameBoardMatchUtilities::FindFirstCompatibleShape(
            &items, globs.GlobsOnBoard()[0], standard.Shapes());
        return std::make_unique<BoardItemMatch>(board, std::move(items), *shape);
    }

    // Breaks the items of the match with the match itself as attacker. The removal phase is
    // requested before the first hit, so that it is in place ahead of whatever the hits queue.
    // AttackType::Undefined means no override, which leaves the attacker's own type in force.
    void HitAll(BoardItemMatch& match) {
        board->PhaseManager().CreateNewAnimationPhaseIfNeeded(
            BoardItemVisualAnimationPhase::PhaseType::RemovalMatch);
        for (BoardItem* item : match.ItemsForMatch())
            HitBoardItemViaAttacker(board, item, &match, AttackType::Undefined, false).Work();
    }

    // The order of calls is what counts: the diz stamped later ranks as the one moved later.
    void Stamp(IntVector2 cell) { board->GetDiz(cell)->Visuals()->SetMoveIndex(); }

    // As a fixture member the table outlives the matches that a test body builds from its shapes.
    const PaintedBoardMatches standard;
};

struct OriginCase {
    const char* name;
    // Cells to stamp, in this order. A cell may lie outside the match, and an empty list leaves
    // the davi as the placement stamped them.
    std::vector<IntVector2> stamps;
    IntVector2 origin;
};

// One board per case: pooled visuals keep their stamps from an earlier board.
class MatchOriginTest : public BoardItemMatchTest,
                        public ::testing::WithParamInterface<OriginCase> {};

TEST_P(MatchOriginTest, TheOriginIsTheDizMovedLast) {
    const OriginCase& c = GetParam();
    SCOPED_TRACE(c.name);
    MakeBoard("R R R R G");
    for (IntVector2 cell : c.stamps)
        Stamp(cell);
    auto match = MatchOfFirstGlob();
    // Building the match does not choose an origin. It stays unset until
    // SetMatchOriginViaMoveIndex compares the stamps of the members.
    EXPECT_FALSE(match->OriginBoardLocation().has_value());
    match->SetMatchOriginViaMoveIndex();
    ASSERT_TRUE(match->OriginBoardLocation().has_value());
    EXPECT_EQ(*match->OriginBoardLocation(), c.origin);
    EXPECT_EQ(match->OriginItem(), board->GetDiz(c.origin));
    EXPECT_TRUE(match->OriginItem()->isOriginInMatch);
}

// The match covers columns 0 to 3 of "R R R R G". In the third case column 4 is stamped last, but
// it holds the G and is no member, so column 1 wins. In the fourth, column 0 wins because its
// stamp is newer than that of column 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchOriginTest,
    ::testing::Values(OriginCase{"tie: the first diz of the placement", {}, {0, 0}},
                      OriginCase{
                          "swap inside the match: the diz dragged onto", {{1, 0}, {2, 0}}, {2, 0}},
                      OriginCase{"swap with a diz outside the match", {{1, 0}, {4, 0}}, {1, 0}},
                      OriginCase{"cascade: the fall queued last", {{3, 0}, {0, 0}}, {0, 0}}));

TEST_F(BoardItemMatchTest, ThePowerUpGrowsInAtTheOriginImmuneForThePass) {
    MakeBoard("R R R R G");
    // The meteor takes its direction from the last swipe, so this has to be set before the
    // power-up is created.
    board->GetGameObject()->GetComponent<GameBoardInputManager>()->SetLastSwipeDirection(
        DizDirection::Vertical);
    // Without this stamp the tie would go to column 0. Moving the origin to column 2 shows that
    // the meteor follows the origin and not the first cell.
    Stamp({2, 0});
    auto match = MatchOfFirstGlob();
    EXPECT_EQ(match->Shape().ShapeID(), MatchShapeID::FourInARow);
    match->SetMatchOriginViaMoveIndex();
    // The davi of a power-up match are drawn into the origin; others play their own break.
    EXPECT_NE(std::dynamic_pointer_cast<KeloDesignPatterns::Command::ParallelCommand>(
                  match->GetBreakAnimationForTarget(board->GetDiz({0, 0}))),
              nullptr);
    // The four cells must be emptied first, because a power-up is refused while its origin cell is
    // still occupied.
    HitAll(*match);
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . . G");
    match->CreatePowerUpIfNeeded();
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . M . G");

    Diz* meteor = board->GetDiz({2, 0});
    EXPECT_EQ(meteor->DataDescriptor().direction, DizDirection::Vertical);
    EXPECT_TRUE(meteor->isImmuneFromPowerUpAttacksThisCascade);
    EXPECT_FALSE(Diz::StandardPowerUpMatchPredicate(*meteor));
    BoardItemVisual* visual = meteor->Visuals();
    EXPECT_FLOAT_EQ(visual->GetTransform()->LocalScale().x, 0.0f);
    // The reveal plays with the removals and grows the visual to full size.
    board->PhaseManager().TriggerAllAnimationPhases();
    // The reveal waits in a queued phase and then runs on app time, so the scale stays at 0 until
    // the phases are triggered and the clock has moved on.
    app->AdvanceTo(3.0);
    EXPECT_FLOAT_EQ(visual->GetTransform()->LocalScale().x, 1.0f);
    // Immunity lasts for the pass in which the meteor was made, and this reset ends it.
    board->ResetResettersForNewAttackPhase();
    EXPECT_FALSE(meteor->isImmuneFromPowerUpAttacksThisCascade);
}

TEST_F(BoardItemMatchTest, NoPowerUpOnAnOccupiedOriginOrForAPlainShape) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "should be broken! We need an empty board space");
    MakeBoard("R R R R G");
    auto match = MatchOfFirstGlob();
    match->SetMatchOriginViaMoveIndex();
    engine::ScopedLogCapture capture;
    // The match was never hit, so the red diz at the origin is still in place. The call logs the
    // error, names that diz by its cell, and leaves the board as it was.
    match->CreatePowerUpIfNeeded();
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error,
                                  "Whaaat! ClassicDiz[0,0] should be broken! We need an empty "
                                  "board space for new power-ups via matches!"));
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R R R G");
    // The match still holds raw pointers to items of this board, so it is not used again after the
    // teardown.
    board->DeInitialize();

    MakeBoard("R R R G");
    auto three = MatchOfFirstGlob();
    EXPECT_EQ(three->Shape().PowerUpType(), BoardItemType::None);
    three->SetMatchOriginViaMoveIndex();
    EXPECT_NE(std::dynamic_pointer_cast<KeloDesignPatterns::Command::EmptyCommand>(
                  three->GetBreakAnimationForTarget(board->GetDiz({0, 0}))),
              nullptr);
    HitAll(*three);
    // Here the origin is set and its cell is empty, so it is the shape's power-up type of None
    // that keeps the board without a new diz.
    three->CreatePowerUpIfNeeded();
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . G");
}

TEST_F(BoardItemMatchTest, PowerUpDescriptors) {
    MakeBoard("R G");
    board->GetGameObject()->GetComponent<GameBoardInputManager>()->SetLastSwipeDirection(
        DizDirection::Horizontal);
    const auto meteor =
        BoardItemMatch::GetPowerUpDescriptor(board, BoardItemType::MeteorDiz, false);
    ASSERT_TRUE(meteor.has_value());
    EXPECT_EQ(meteor->direction, DizDirection::Horizontal);
    // With true as the last argument the meteor gets no direction, although the last swipe was
    // horizontal.
    EXPECT_EQ(
        BoardItemMatch::GetPowerUpDescriptor(board, BoardItemType::MeteorDiz, true)->direction,
        DizDirection::None);
    for (BoardItemType kind :
         {BoardItemType::BlackholeDiz, BoardItemType::AirplaneDiz, BoardItemType::DiscoballDiz}) {
        const auto descriptor = BoardItemMatch::GetPowerUpDescriptor(board, kind, false);
        ASSERT_TRUE(descriptor.has_value());
        EXPECT_EQ(descriptor->boardItemType, kind);
    }
    // Kinds that a match cannot create give an empty optional, so a caller has to test the result
    // before reading it.
    for (BoardItemType kind : {BoardItemType::BabyBombDiz, BoardItemType::SuperMeteorDiz,
                               BoardItemType::ClassicDiz, BoardItemType::None})
        EXPECT_FALSE(BoardItemMatch::GetPowerUpDescriptor(board, kind, false).has_value());
}

}  // namespace
