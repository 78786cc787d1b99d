/*
 * Exercises what a board cell holds and how a board gives its items back to their pools. Boards
 * are written as text with the top row first, so the last line is row 0 and indices read {column,
 * row}. The cell tests change one board through its own methods and read the result back from the
 * cells, the item names or a text description. The teardown tests collect the pools while the
 * items are still on the board, then count what stays handed out after recycling. The last suite
 * has a container make a board from its template instead.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/GameBoardsContainer.h"
#include "board/model/Tile.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::LogLevel;
using solvane::testing::AsciiBoard;

class GameBoardCellTest : public solvane::testing::BoardFixture {
protected:
    // Every pool the board's items and their visuals came from.
    std::set<std::shared_ptr<DeltaPool>> PoolsInUse() const {
        // The set keeps one entry per pool, however many items share it, so HandedOut counts each
        // pool once. It also owns the pools, so they can still be read after the board is gone.
        std::set<std::shared_ptr<DeltaPool>> pools;
        board->ItemPicker().ForeachBoardItem([&](BoardItem& item) {
            pools.insert(DeltaPoolController::GetPoolForKey(item.gameObjectPoolKey));
            if (BoardItemVisual* visual = item.Visuals())
                pools.insert(visual->GetPool());
        });
        // Drops the entry left by a lookup that gave no pool, because HandedOut dereferences each
        // element.
        pools.erase(nullptr);
        return pools;
    }

    static int HandedOut(const std::set<std::shared_ptr<DeltaPool>>& pools) {
        int count = 0;
        for (const auto& pool : pools)
            count += pool->SpawnedCount();
        return count;
    }
};

TEST_F(GameBoardCellTest, AddingToAnOccupiedCellIsReportedAndStillTakesTheNewItem) {
    solvane::testing::ExpectLog replaced(engine::LogLevel::Error, "already holds");
    MakeBoard("R~ G~");
    Diz* red = board->GetDiz({0, 0});
    Diz* green = board->GetDiz({1, 0});
    Tile* secondTile = board->GetTile({1, 0});
    engine::ScopedLogCapture capture;
    board->AddDiz({0, 0}, red);  // the same diz again is no conflict
    EXPECT_EQ(capture->Count(LogLevel::Error), 0u);
    // Green is placed over red: the error names the diz that was there, and the cell ends up with
    // the newcomer.
    board->AddDiz({0, 0}, green);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Cell [0, 0] already holds ClassicDiz[0,0]"));
    EXPECT_EQ(board->GetDiz({0, 0}), green);
    // Tiles follow the same rule as davi: report the old one, keep the new one.
    board->AddTile({0, 0}, secondTile);
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "Cell [0, 0] already holds IceTile[0,0]"));
    EXPECT_EQ(board->GetTile({0, 0}), secondTile);
    // Put back so that teardown returns each item once.
    board->AddDiz({0, 0}, red);
}

TEST_F(GameBoardCellTest, SwapWithAnEmptyCellMovesTheDiz) {
    MakeBoard("R .\nG B");
    Diz* red = board->GetDiz({0, 1});
    // Red goes from the upper left cell to the empty upper right one. The cells, the diz's own
    // indices and the object's name must all agree afterwards.
    board->SwapDizIndices(red, {1, 1}, false);
    EXPECT_EQ(board->GetDiz({1, 1}), red);
    EXPECT_EQ(board->GetDiz({0, 1}), nullptr);
    EXPECT_EQ(red->CurrentIndices(), (IntVector2{1, 1}));
    EXPECT_EQ(red->GetGameObject()->Name(), "ClassicDiz[1,1]");

    Diz* green = board->GetDiz({0, 0});
    Diz* blue = board->GetDiz({1, 0});
    // With both cells occupied the two davi trade places, and the one that was not passed in is
    // renamed as well.
    board->SwapDizIndices(green, {1, 0}, true);
    EXPECT_EQ(AsciiBoard::Describe(*board), ". R\nB G");
    EXPECT_EQ(blue->GetGameObject()->Name(), "ClassicDiz[0,0]");
}

TEST_F(GameBoardCellTest, ANewSpaceTakesOverTheCellsDizAndTile) {
    MakeBoard("R* G");
    Diz* red = board->GetDiz({0, 0});
    Tile* block = board->GetTile({0, 0});
    BoardSpace* old = board->GetBoardSpace({0, 0});
    // The new space is created over a cell that already has a space, a diz and a block tile.
    CreateBoardSpaceAtIndices(board, {0, 0}, BoardSpaceDescriptor(BoardItemType::SoilSpace)).Work();
    BoardSpace* soil = board->GetBoardSpace({0, 0});
    ASSERT_NE(soil, old);
    EXPECT_EQ(soil->GetBoardItemType(), BoardItemType::SoilSpace);
    EXPECT_EQ(soil->HeldDiz(), red);
    EXPECT_EQ(soil->HeldTile(), block);
    EXPECT_EQ(soil->GetGameObject()->Name(), "SoilSpace[0,0]");
    // The old space is neither emptied nor recycled by the swap; its owner does that.
    EXPECT_EQ(old->HeldDiz(), red);
    EXPECT_TRUE(old->OnBoard());
    // Recycling clears the old space's own link to the diz. The description below shows that the
    // diz and tile stay with the soil space.
    old->RecycleItemToPool();
    EXPECT_EQ(old->HeldDiz(), nullptr);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R*s G");
}

// A diz that breaks after it left its cell must not take the cell's new diz
// off the board.
TEST_F(GameBoardCellTest, ADizBrokenAwayFromItsCellLeavesTheCellAlone) {
    MakeBoard("R\nG");
    Diz* red = board->GetDiz({0, 1});
    Diz* green = board->GetDiz({0, 0});
    // The red diz has left its cell for the green one's, which it no longer holds.
    board->RemoveDiz({0, 1});
    // Red's indices now name a cell whose contents are green, so a removal that trusted the
    // indices alone would take green off.
    red->AssignCurrentIndices({0, 0});
    // If red survived the hit, the checks on green would prove nothing.
    ASSERT_TRUE(red->WillItemBreakOnHit());
    SwipeMatchAttacker attacker;
    HitBoardItemViaAttacker(board, red, &attacker, AttackType::Undefined, false).Work();
    EXPECT_FALSE(red->OnBoard());
    EXPECT_EQ(board->GetDiz({0, 0}), green);
    // Follows the link from the diz to its space and back, besides the board's own lookup.
    EXPECT_EQ(green->InBoardSpace()->HeldDiz(), green);
}

TEST_F(GameBoardCellTest, TeardownReturnsEveryItemAndDropsTheGrid) {
    MakeBoard("R~ n* #\n.s a^ g*\nB Y Cr");
    // Has to be gathered before recycling, since it walks the items on the board.
    const std::set<std::shared_ptr<DeltaPool>> pools = PoolsInUse();
    // Spaces, davi and tiles, each with its own visual pool.
    EXPECT_GE(pools.size(), 10u);
    // Nine cells give nine spaces, the gap included; seven letters give seven davi; two ice or
    // block marks in the top row and two in the middle give four tiles. That is 20 items and 20
    // visuals, 40 in all.
    EXPECT_EQ(HandedOut(pools), 9 + 7 + 4 + 9 + 7 + 4);
    board->RecycleBoardItems();
    EXPECT_EQ(HandedOut(pools), 0);
    EXPECT_EQ(board->GetBoardSpaceAsTwoDimensionalArray(), nullptr);
    board->RecycleBoardItems();  // nothing left to do
    EXPECT_EQ(HandedOut(pools), 0);
}

TEST_F(GameBoardCellTest, TeardownGoesOnPastAnItemThatFailsToRecycle) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Exception,
        "GameBoard.RecycleBoardItems: Board Item cannot be recycled because of");
    MakeBoard("R G\nB Y");
    const std::set<std::shared_ptr<DeltaPool>> pools = PoolsInUse();
    Diz* broken = board->GetDiz({0, 0});
    // Without a key this one diz cannot find its pool, so its recycling fails. The pools were
    // collected first, while its key could still be looked up.
    broken->gameObjectPoolKey.clear();
    engine::ScopedLogCapture capture;
    board->RecycleBoardItems();
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, BoardItem::EMPTY_POOL_KEY_MESSAGE));
    // Only the broken diz (and its visual) stay out.
    EXPECT_EQ(HandedOut(pools), 2);
    EXPECT_EQ(board->GetBoardSpaceAsTwoDimensionalArray(), nullptr);
}

TEST_F(GameBoardCellTest, DeInitializeRecyclesAndDestroysTheBoard) {
    MakeBoard("R G");
    const std::set<std::shared_ptr<DeltaPool>> pools = PoolsInUse();
    // A handle can tell that its object was destroyed, which the raw pointer cannot.
    engine::Ref<GameBoard> handle(board);
    board->DeInitialize();
    EXPECT_EQ(HandedOut(pools), 0);
    // The handle is checked after a step, so the object need not be gone by the time DeInitialize
    // returns.
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(GameBoardCellTest, SpawnColoursFollowTheSpawnOptionsAndRandomDaviUseThem) {
    LevelData level = Level("R G");
    // Built by hand so that the level's spawn options stay available for the comparison.
    board = AsciiBoard::Build(level, director.get());
    std::vector<DizColor> expected;
    for (const DizDescriptor& option : level.DaviToSpawn())
        expected.push_back(option.color);
    EXPECT_EQ(board->CurrentAvailableColorOptions(), expected);
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns(), (std::vector<int>{0, 0}));

    // Red twice and blue once: a random diz is red twice as often.
    board->SetCurrentAvailableColorOptions({DizColor::Red, DizColor::Red, DizColor::Blue});
    int red = 0;
    int blue = 0;
    for (int i = 0; i < 300; ++i) {
        // Empties the cell first, because adding a diz to an occupied one logs an error.
        board->RemoveDiz({0, 0});
        Diz* diz = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
            board, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Random), {0, 0}, false);
        red += diz->GetDizColor() == DizColor::Red ? 1 : 0;
        blue += diz->GetDizColor() == DizColor::Blue ? 1 : 0;
        diz->RecycleItemToPool();
    }
    // The sum shows that no colour outside the options was drawn.
    EXPECT_EQ(red + blue, 300);
    // Two chances in three over 300 draws give about 200 reds, with a standard deviation near 8.
    // The limits leave 30 on either side, while an even split between red and blue would give
    // about 150 and fail.
    EXPECT_GT(red, 170);
    EXPECT_LT(red, 230);
    // A colour given by the content stands whatever the options.
    board->RemoveDiz({0, 0});
    // Green is not among the options set above, so only a random colour draws on them.
    Diz* green = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
        board, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Green), {0, 0}, false);
    EXPECT_EQ(green->GetDizColor(), DizColor::Green);
}

}  // namespace

namespace {

// Takes the director from the fixture; the board under test comes from the container.
class GameBoardsContainerTest : public solvane::testing::BoardFixture {};

TEST_F(GameBoardsContainerTest, TheBoardIsMadeFromItsTemplateAtTheContainer) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Resources: no template at 'Prefabs/Gameplay/NoBoard");
    engine::GameObject* parent = engine::GameObject::Create("Scene");
    parent->GetTransform()->SetPosition({2.0f, 1.0f, 0.0f});
    engine::GameObject* holder = engine::GameObject::Create("Boards", parent->GetTransform());
    // This offset must be reset by the container. The board then lies at the parent's {2, 1, 0}
    // rather than at {7, 6, 0}.
    holder->GetTransform()->SetLocalPosition({5.0f, 5.0f, 0.0f});
    auto* container = holder->AddComponent<GameBoardsContainer>();
    GameBoard* made = container->InstantiateGameBoardInContainer(GameBoard::TEMPLATE_PATH, {9, 9});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(holder->GetTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(made->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_EQ(made->GetTransform()->Position(), (engine::Vector3{2.0f, 1.0f, 0.0f}));
    EXPECT_NE(made->GetComponent<GameBoardInputManager>(), nullptr);
    EXPECT_FLOAT_EQ(GameBoardsContainer::GetBoardVerticalOffset(7), 3.5f);

    // The template made is a working board.
    made->InitializeGameBoard(AsciiBoard::Parse("R G"), director.get());
    AsciiBoard::Populate(*made, AsciiBoard::Parse("R G"));
    EXPECT_EQ(AsciiBoard::Describe(*made), "R G");

    engine::ScopedLogCapture capture;
    // An unknown template path logs the expected error and gives null.
    EXPECT_EQ(container->InstantiateGameBoardInContainer("Prefabs/Gameplay/NoBoard", {1, 1}),
              nullptr);
}

}  // namespace
