/*
 * Exercises the davi on small text boards: adjacency, when one may be matched, what each kind
 * answers, how colour reaches the sprite, and how goals steer both scoring and airplane targets.
 * Most tests build a board, fetch davi by cell and query them directly; one sends a real hit
 * through HitBoardItemViaAttacker. Goals are handed to MakeBoard, so a test that needs other goals
 * builds another board, and those tests call Destroy between boards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/AnchorDiz.h"
#include "board/model/ClassicDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/NestingDiz.h"
#include "board/model/TrappedGemstoneDiz.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

class DaviTest : public solvane::testing::BoardFixture {
protected:
    void Destroy() { engine::Object::DestroyImmediate(board->GetGameObject()); }
};

TEST_F(DaviTest, AdjacencyIsOneOrthogonalStep) {
    MakeBoard("R G B\nY P C");
    struct Case {
        IntVector2 a, b;
        bool adjacent;
    };
    // The column and row distances must add up to exactly 1. {0, 0} to {1, 1} gives 2, {0, 0} to
    // {2, 0} also gives 2, and a cell against itself gives 0, so all three are refused.
    const Case cases[] = {
        {{0, 0}, {1, 0}, true},  {{0, 0}, {0, 1}, true},  {{1, 1}, {0, 1}, true},
        {{0, 0}, {1, 1}, false}, {{0, 0}, {2, 0}, false}, {{1, 0}, {1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Diz::AreAdjacent(board->GetDiz(c.a), board->GetDiz(c.b)), c.adjacent)
            << c.a.ToString() << c.b.ToString();
    // A missing neighbour is a plain no, so callers may pass the result of an empty cell.
    EXPECT_FALSE(Diz::AreAdjacent(board->GetDiz({0, 0}), nullptr));
}

TEST_F(DaviTest, OnlyADizAtRestInItsCellCanBeMatched) {
    MakeBoard("R G");
    Diz* red = board->GetDiz({0, 0});
    EXPECT_TRUE(red->CanBeMatched());
    // The target is the cell it already stands in. Having a target at all blocks matching, even
    // when there is no distance to travel.
    red->SetNextIndicesForTravelAndTrickleDown({0, 0});
    EXPECT_FALSE(red->CanBeMatched());
    // Clears the target first, so the next check fails because of the rest state alone. The two
    // conditions are independent and both must hold.
    red->SettledAtNextIndices();
    red->ItemIsUnRested();
    EXPECT_FALSE(red->CanBeMatched());
    red->ItemReachedFullRest();
    EXPECT_TRUE(red->CanBeMatched());
}

TEST_F(DaviTest, WhatEachKindAnswers) {
    MakeBoard("R a g n");
    struct Case {
        IntVector2 cell;
        BoardItemType type;
        bool shuffles;
        AttackType attack;
    };
    // Shuffling and attack type vary separately: the gemstone and the nesting diz answer Match yet
    // stay put in a shuffle, while the anchor does neither.
    const Case cases[] = {
        {{0, 0}, BoardItemType::ClassicDiz, true, AttackType::Match},
        {{1, 0}, BoardItemType::AnchorDiz, false, AttackType::None},
        {{2, 0}, BoardItemType::TrappedGemstoneDiz, false, AttackType::Match},
        {{3, 0}, BoardItemType::NestingDiz, false, AttackType::Match},
    };
    for (const Case& c : cases) {
        Diz* diz = board->GetDiz(c.cell);
        EXPECT_EQ(diz->GetBoardItemType(), c.type);
        EXPECT_FALSE(diz->RespondToDoubleTap());
        EXPECT_EQ(diz->CanBeShuffled(), c.shuffles);
        EXPECT_EQ(diz->GetAttackType(), c.attack);
        // The object name is built from kind and cell, which gives names such as ClassicDiz[0,1].
        EXPECT_EQ(diz->GetGameObject()->Name(), BoardItem::NameFor(c.type, c.cell));
        if (c.type != BoardItemType::ClassicDiz) {
            // Their colour is stored but always reads None: they never match by colour.
            diz->SetDizColor(DizColor::Red);
            EXPECT_EQ(diz->GetDizColor(), DizColor::None);
        }
    }
    // Classic davi take both boosters, nothing else.
    auto* red = dynamic_cast<ClassicDiz*>(board->GetDiz({0, 0}));
    EXPECT_TRUE(red->CanBeActivatedByIgpu(IGPUType::Claw));
    EXPECT_TRUE(red->CanBeActivatedByIgpu(IGPUType::LaserGun));
    EXPECT_FALSE(red->CanBeActivatedByIgpu(IGPUType::Eclipse));
    EXPECT_FALSE(red->CanBeActivatedByIgpu(IGPUType::None));
}

TEST_F(DaviTest, AClassicDizShowsItsColour) {
    MakeBoard("R G");
    auto* red = board->GetDiz({0, 0});
    // The renderer is fetched once and read again after each colour change, so the new picture
    // must arrive on the same renderer.
    engine::SpriteRenderer* sprite = red->Visuals()->DisplaySprite();
    EXPECT_NE(sprite->GetSprite().texturePath.find("DizRed"), std::string::npos);
    red->SetDizColor(DizColor::Cyan);
    EXPECT_EQ(red->GetDizColor(), DizColor::Cyan);
    EXPECT_NE(sprite->GetSprite().texturePath.find("DizCyan"), std::string::npos);
    // A colour without a sprite keeps the picture.
    red->SetDizColor(DizColor::NORMAL_COLORS);
    EXPECT_NE(sprite->GetSprite().texturePath.find("DizCyan"), std::string::npos);
}

TEST_F(DaviTest, AKindWithoutLivesIgnoresTheDescriptorsHealth) {
    // The first cell is left without a diz so that the one built from the descriptor can be placed
    // there.
    MakeBoard(". G");
    DizDescriptor tough(BoardItemType::ClassicDiz, DizColor::Red);
    tough.health = 3;
    Diz* red = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(board, tough, {0, 0}, false);
    // Without a damage control nothing counts lives down. The 3 stays in the descriptor as data,
    // but a single hit is enough to clear the cell.
    EXPECT_EQ(red->DamageControl(), nullptr);
    EXPECT_EQ(red->DataDescriptor().health, 3);
    SwipeMatchAttacker match;
    HitBoardItemViaAttacker(board, red, &match, AttackType::Undefined, false).Work();
    EXPECT_EQ(board->GetDiz({0, 0}), nullptr);
}

TEST_F(DaviTest, WhatCountsTowardAGoal) {
    struct Case {
        GoalData goal;
        const char* cell;  // which diz of "R a"
        bool counts;
    };
    // A colour goal needs a shared colour bit, and the anchor reads as None, so even ALL_COLORS
    // does not count it. A type goal works the same way with the type mask, where ALL_DAVI
    // includes the anchor. A goal whose count is 0 is already met and takes nothing more.
    const Case cases[] = {
        {GoalData::ViaColor(3, DizColor::Red), "R", true},
        {GoalData::ViaColor(3, DizColor::Blue), "R", false},
        {GoalData::ViaColor(3, DizColor::ALL_COLORS), "R", true},
        {GoalData::ViaColor(3, DizColor::ALL_COLORS), "a", false},  // colourless
        {GoalData::ViaBoardItemType(3, BoardItemType::ALL_DAVI), "a", true},
        {GoalData::ViaBoardItemType(3, BoardItemType::AnchorDiz), "R", false},
        {GoalData::ViaColor(0, DizColor::Red), "R", false},  // met
    };
    for (const Case& c : cases) {
        MakeBoard("R a", {c.goal});
        // Column 0 holds the R and column 1 the anchor.
        const Diz* diz = board->GetDiz({std::string(c.cell) == "R" ? 0 : 1, 0});
        EXPECT_EQ(diz->WillItemContributeToGoalWhenCleared(), c.counts) << c.cell;
        Destroy();
    }
}

TEST_F(DaviTest, AClassicDizIsAnAirplaneTargetWhileItServesAGoal) {
    MakeBoard("R G", {GoalData::ViaColor(5, DizColor::Red)});
    // Both davi add to the same pool, so its size of 1 proves that the green one stayed out, not
    // just that the red one went in.
    IAirplaneTarget::TargetPool pool;
    dynamic_cast<ClassicDiz*>(board->GetDiz({0, 0}))->AirplaneTargetCandidates(nullptr, pool);
    dynamic_cast<ClassicDiz*>(board->GetDiz({1, 0}))->AirplaneTargetCandidates(nullptr, pool);
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_TRUE(pool.contains(board->GetDiz({0, 0})));
}

TEST_F(DaviTest, AnAnchorOffersTheBreakableDaviBelowItDownToItsLowestRow) {
    const char* rows = "G a B\nY R P\nC g .\n# P Y\nG # R";
    MakeBoard(rows, {GoalData::ViaBoardItemType(2, BoardItemType::AnchorDiz)});
    // Row 4 is the top line of the text, because rows are counted from the bottom.
    auto* anchor = dynamic_cast<AnchorDiz*>(board->GetDiz({1, 4}));
    IAirplaneTarget::TargetPool pool;
    anchor->AirplaneTargetCandidates(nullptr, pool);
    // Column 1 from the top: the anchor, R, a gemstone (not breakable), P, and
    // a gap at row 0, so the lowest playable row is 1.
    std::vector<BoardItem*> offered(pool.begin(), pool.end());
    // Copied into a vector so that the order is compared too: {1, 3} just below the anchor comes
    // before {1, 1}. The gemstone between them is skipped and does not end the search.
    EXPECT_EQ(offered, (std::vector<BoardItem*>{board->GetDiz({1, 3}), board->GetDiz({1, 1})}));
    Destroy();

    // No goal to serve, or held by a chain: nothing.
    MakeBoard(rows);
    IAirplaneTarget::TargetPool none;
    dynamic_cast<AnchorDiz*>(board->GetDiz({1, 4}))->AirplaneTargetCandidates(nullptr, none);
    EXPECT_TRUE(none.empty());
    Destroy();
    // The goal is back and a breakable R lies right below, so the chain on the anchor is the one
    // thing left that can keep the pool empty.
    MakeBoard("a^\nR", {GoalData::ViaBoardItemType(2, BoardItemType::AnchorDiz)});
    dynamic_cast<AnchorDiz*>(board->GetDiz({0, 1}))->AirplaneTargetCandidates(nullptr, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
