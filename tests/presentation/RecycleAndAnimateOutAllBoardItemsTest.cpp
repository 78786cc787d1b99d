/*
 * Moves the engine clock to just before and just after each moment a row or tile should begin to
 * shrink, and reads the items' scales there. The command runs once with animation and once
 * without, on boards built from text whose first line is the top row. Whether an item went home is
 * read from its game object, through references taken before the command runs.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "presentation/commands/RecycleAndAnimateOutAllBoardItems.h"
#include "tests/support/BoardFixture.h"

namespace {

class RecycleAndAnimateOutAllBoardItemsTest : public solvane::testing::BoardFixture {
protected:
    // Steps of one millisecond are fine enough for the 10 ms margins the test leaves around each
    // expected start.
    void To(double seconds) { app->AdvanceTo(seconds, 1.0 / 1000.0); }
    // The back-in ease first swells a little: any change means it has begun.
    static bool Shrinking(const BoardItem* item) {
        return std::abs(item->GetTransform()->LocalScale().x - 1.0f) > 1e-4f;
    }
    static bool Home(const engine::Ref<engine::GameObject>& item) {
        return !item.Get() || !item->ActiveSelf();
    }
};

// Nine rows: the bottom diz goes first, the top one 8 x 0.05 s later and the
// top row's tile 0.25 s after its diz; then every item goes home.
TEST_F(RecycleAndAnimateOutAllBoardItemsTest, RowsShrinkFromTheBottomAndTilesFollowTheirDiz) {
    MakeBoard("R*\nG\nB\nY\nP\nC\nR\nG\nB");
    const Diz* bottom = board->GetDiz({0, 0});
    const Diz* top = board->GetDiz({0, 8});
    const Tile* topTile = board->GetTile({0, 8});
    ASSERT_TRUE(bottom && top && topTile);
    const double start = engine::Time::ElapsedTimeAsDouble();
    std::make_shared<RecycleAndAnimateOutAllBoardItems>(board, true)->Execute();

    const engine::Ref<engine::GameObject> items[] = {bottom->GetGameObject(), top->GetGameObject(),
                                                     topTile->GetGameObject()};
    To(start + 0.01);
    EXPECT_TRUE(Shrinking(bottom));
    EXPECT_FALSE(Shrinking(top));
    // The top row is due at 8 x 0.05 = 0.40 s, so 0.39 must show no change and 0.41 must show one.
    To(start + 0.39);
    EXPECT_FALSE(Shrinking(top));
    To(start + 0.41);
    EXPECT_TRUE(Shrinking(top));
    EXPECT_FALSE(Shrinking(topTile));
    // The tile is due at 0.40 + 0.25 = 0.65 s, bracketed in the same way by 0.64 and 0.66.
    To(start + 0.64);
    EXPECT_FALSE(Shrinking(topTile));
    To(start + 0.66);
    EXPECT_TRUE(Shrinking(topTile));
    for (const auto& item : items)
        EXPECT_FALSE(Home(item));
    To(start + 0.65 + 0.35 + 0.05);
    for (const auto& item : items)
        EXPECT_TRUE(Home(item)) << "every item went back to its pool";
}

TEST_F(RecycleAndAnimateOutAllBoardItemsTest, WithoutAnimationTheItemsGoAtOnce) {
    MakeBoard("R*\nG");
    const engine::Ref<engine::GameObject> items[] = {board->GetDiz({0, 0})->GetGameObject(),
                                                     board->GetTile({0, 1})->GetGameObject()};
    // The clock is not advanced after this call, so the items must be home by the time it returns.
    std::make_shared<RecycleAndAnimateOutAllBoardItems>(board, false)->Execute();
    for (const auto& item : items)
        EXPECT_TRUE(Home(item));
}

}  // namespace
