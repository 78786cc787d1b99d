/*
 * Exercises the way descriptors turn into davi, tiles and board spaces, from the factory that
 * draws pooled objects up to the jobs that put them in a cell. A kind the factory refuses comes
 * back as null, and the board must then read the same as before. The pool test depends on its
 * order: its counts include the diz MakeBoard() already took, so a creation added in between
 * shifts the later numbers.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/CreateBoardItemAtIndices.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/CreateTileAtIndices.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::LogLevel;
using solvane::testing::AsciiBoard;
using ItemLayer = BoardLayerController::ItemLayer;

// A descriptor of no known family.
class StrayDescriptor : public BoardItemDescriptor {
public:
    // The base is given an ordinary diz kind while ThisItemType() answers None, so when this
    // descriptor is refused the kind cannot be the cause.
    StrayDescriptor() : BoardItemDescriptor(BoardItemType::ClassicDiz) {}
    ItemType ThisItemType() const override { return ItemType::None; }
    bool Equals(const BoardItemDescriptor&) const override { return false; }
    int GetHashCode() const override { return 0; }
};

class ItemCreationTest : public solvane::testing::BoardFixture {
protected:
    // Whether anything asked for a pool at the path the kind's text would give.
    static bool ReachedTemplatePath(const char* family, BoardItemType type) {
        // The two texts are joined with nothing between them, so the family path has to bring its
        // own separator. The lookup is static and goes by key alone, whichever call made the pool.
        return DeltaPoolController::HasPoolForKey(std::string(family) +
                                                  KeloUtilities::EnumUtils::ToString(type));
    }
};

TEST_F(ItemCreationTest, TheFactoryMakesOnlyASingleKindOfItsFamilyThatHasAClass) {
    MakeBoard(". .");
    BoardItemFactory& factory = board->ItemFactory();
    // Started after MakeBoard(), so that the empty check at the end judges the factory calls and
    // not the board's own set-up.
    engine::ScopedLogCapture capture;
    const BoardItemType notDavi[] = {
        BoardItemType::None,     BoardItemType::IceTile,
        BoardItemType::GapSpace, BoardItemType::ClassicDiz | BoardItemType::AnchorDiz,
        BoardItemType::ALL_DAVI, BoardItemType::ClassicDiz | BoardItemType::IceTile,
    };
    // The list holds no kind, a tile, a space, two diz kinds joined, the whole diz mask and a diz
    // joined with a tile. Each must give null and must also leave no pool under the joined name,
    // so the refusal has to come before the pool lookup.
    for (BoardItemType type : notDavi) {
        SCOPED_TRACE(KeloUtilities::EnumUtils::ToString(type));
        EXPECT_EQ(factory.CreateDiz(DizDescriptor(type, DizColor::Red), ItemLayer::Davi), nullptr);
        EXPECT_FALSE(ReachedTemplatePath(BoardItemFactory::DIZ_PREFAB_PATH, type));
    }
    const BoardItemType notTiles[] = {BoardItemType::WaterTile, BoardItemType::ClassicDiz,
                                      BoardItemType::IceTile | BoardItemType::BlockTile,
                                      BoardItemType::ALL_TILES, BoardItemType::None};
    // WaterTile is refused just like the foreign and the joined kinds. The next test relies on
    // this when it needs a tile the factory will not make.
    for (BoardItemType type : notTiles) {
        SCOPED_TRACE(KeloUtilities::EnumUtils::ToString(type));
        EXPECT_EQ(factory.CreateTile(TileDescriptor(type)), nullptr);
        EXPECT_FALSE(ReachedTemplatePath(BoardItemFactory::TILE_PREFAB_PATH, type));
    }
    const BoardItemType notSpaces[] = {BoardItemType::AppleBucketSpace, BoardItemType::IceTile,
                                       BoardItemType::EmptyBoardSpace | BoardItemType::GapSpace,
                                       BoardItemType::None};
    for (BoardItemType type : notSpaces) {
        SCOPED_TRACE(KeloUtilities::EnumUtils::ToString(type));
        EXPECT_EQ(factory.CreateBoardSpace(BoardSpaceDescriptor(type)), nullptr);
        EXPECT_FALSE(ReachedTemplatePath(BoardItemFactory::BOARDSPACE_PREFAB_PATH, type));
    }
    // The factory itself never reports a refusal.
    EXPECT_TRUE(capture->lines.empty());
}

TEST_F(ItemCreationTest, RefusedDescriptorsLeaveTheCellAsItWas) {
    solvane::testing::ExpectLog expected1(
        engine::LogLevel::Error,
        "Tried to create a diz that ItemFactory didn't like: [DizDescriptor:");
    solvane::testing::ExpectLog expected2(engine::LogLevel::Error,
                                          "Tried to create a board item of unknown descriptor.");
    MakeBoard(". G");
    // The expectations above stop at "[DizDescriptor:", while this capture lets the test check the
    // rest of the message, including the kind.
    engine::ScopedLogCapture capture;
    EXPECT_EQ(CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
                  board, DizDescriptor(BoardItemType::IceTile), {0, 0}, false),
              nullptr);
    EXPECT_TRUE(capture->Contains(LogLevel::Error,
                                  "Tried to create a diz that ItemFactory didn't like: "
                                  "[DizDescriptor: Type=IceTile]"));
    // Without this the error of the refused diz would still be in the capture and the empty check
    // after the tile job would fail.
    capture->Clear();
    // A refused tile is passed over silently, unlike a refused diz, which is reported by the
    // helper that places it.
    CreateTileAtIndices(board, {1, 0}, TileDescriptor(BoardItemType::WaterTile)).Work();
    EXPECT_TRUE(capture->lines.empty());
    CreateBoardItemAtIndices(board, {0, 0}, StrayDescriptor(), false).Work();
    EXPECT_TRUE(
        capture->Contains(LogLevel::Error, "Tried to create a board item of unknown descriptor."));
    // The text equals the one given to MakeBoard(), so none of the three refusals put anything in
    // a cell. The throwing case below uses a valid red diz at x = 2 on a board two cells wide, the
    // first column past the edge, so only the cell can be at fault.
    EXPECT_EQ(AsciiBoard::Describe(*board), ". G");
    // A cell off the board is refused before anything is taken from a pool.
    EXPECT_THROW(CreateBoardItemAtIndices(
                     board, {2, 0}, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Red), false)
                     .Work(),
                 engine::IndexOutOfRangeException);
}

TEST_F(ItemCreationTest, CreatingByDescriptorPicksTheFamilysJob) {
    MakeBoard(". .");
    CreateBoardItemAtIndices(board, {0, 0},
                             DizDescriptor(BoardItemType::ClassicDiz, DizColor::Cyan), false)
        .Work();
    CreateBoardItemAtIndices(board, {0, 0}, TileDescriptor(BoardItemType::ChainTile), false).Work();
    CreateBoardItemAtIndices(board, {1, 0}, BoardSpaceDescriptor(BoardItemType::GrassSpace), false)
        .Work();
    // The first cell holds both a cyan diz and a chain, written "C^", which shows that the tile
    // job did not displace the diz. The second has a space but no diz, hence ".r".
    EXPECT_EQ(AsciiBoard::Describe(*board), "C^ .r");
    EXPECT_EQ(board->GetTile({0, 0})->gameObjectPoolKey, "Prefabs/Gameplay/Tiles/ChainTile");
    EXPECT_EQ(board->GetBoardSpace({1, 0})->gameObjectPoolKey,
              "Prefabs/Gameplay/BoardSpaces/GrassSpace");
    EXPECT_EQ(board->GetDiz({0, 0})->gameObjectPoolKey, "Prefabs/Gameplay/Davi/ClassicDiz");
    // The object's name carries the cell as well as the kind, while the pool key above has the
    // kind alone, so one pool serves objects in different cells.
    EXPECT_EQ(board->GetTile({0, 0})->GetGameObject()->Name(), "ChainTile[0,0]");
}

TEST_F(ItemCreationTest, OffScreenDaviWaitAboveTheirCellDirectOnesRestInIt) {
    MakeBoard(". .\n. .");
    // The last argument asks for an off-screen start. The diz is entered in the grid at once, but
    // its transform waits 7 units above the cell with its visual scaled to zero, so grid position
    // and drawn position differ until it has moved.
    Diz* falling = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
        board, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Red), {0, 1}, true);
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ(board->GetDiz({0, 1}), falling);
    EXPECT_TRUE(falling->NeedMoveToIndices());
    const engine::Vector2 cell = board->IndicesToLocalPosition(IntVector2{0, 1});
    EXPECT_EQ(falling->GetTransform()->LocalPosition(),
              (engine::Vector3{cell.x, cell.y + 7.0f, 0}));
    EXPECT_EQ(falling->Visuals()->GetTransform()->LocalScale(), engine::Vector3::Zero());
    EXPECT_TRUE(board->HasTravelingDavi());

    Diz* placed = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
        board, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Blue), {1, 0}, false);
    EXPECT_FALSE(placed->NeedMoveToIndices());
    EXPECT_TRUE(placed->IsAtFullRest());
    // Reduced to two dimensions because IndicesToLocalPosition() gives no depth to compare with.
    EXPECT_EQ(placed->GetTransform()->LocalPosition().ToVector2(),
              board->IndicesToLocalPosition(IntVector2{1, 0}));
    EXPECT_EQ(placed->Visuals()->GetTransform()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(placed->GetGameObject()->Name(), "ClassicDiz[1,0]");
}

TEST_F(ItemCreationTest, PoolsStartAtTheirSizesGrowByTheirStepsAndAreReused) {
    MakeBoard("R .\n. .");
    auto davi = DeltaPoolController::GetPoolForKey("Prefabs/Gameplay/Davi/ClassicDiz");
    auto tiles = std::shared_ptr<DeltaPool>();
    auto spaces =
        DeltaPoolController::GetPoolForKey("Prefabs/Gameplay/BoardSpaces/EmptyBoardSpace");
    ASSERT_TRUE(davi && spaces);
    // Size() counts the objects waiting and SpawnedCount() those handed out, so their sum is what
    // the pool has made so far. The red diz on the board is already one of the ten.
    EXPECT_EQ(davi->Size() + davi->SpawnedCount(), 10);
    EXPECT_EQ(spaces->Size() + spaces->SpawnedCount(), 10);
    auto visuals = board->GetDiz({0, 1})->Visuals()->GetPool();
    EXPECT_EQ(visuals->Size() + visuals->SpawnedCount(), 10);

    CreateTileAtIndices(board, {1, 1}, TileDescriptor(BoardItemType::IceTile)).Work();
    tiles = DeltaPoolController::GetPoolForKey("Prefabs/Gameplay/Tiles/IceTile");
    EXPECT_EQ(tiles->Size() + tiles->SpawnedCount(), 2);

    // Nine more davi empty the pool; the eleventh makes three more.
    BoardItemFactory& factory = board->ItemFactory();
    std::vector<Diz*> made;
    // With one diz on the board, nine calls use up the ten. The tenth call needs an eleventh diz,
    // so the pool grows by three to 13, of which 11 are out and 2 wait. These davi come straight
    // from the factory and are given no cell.
    for (int i = 0; i < 10; ++i)
        made.push_back(factory.CreateDiz(DizDescriptor(BoardItemType::ClassicDiz, DizColor::Red),
                                         ItemLayer::Davi));
    EXPECT_EQ(davi->SpawnedCount(), 11);
    EXPECT_EQ(davi->Size(), 2);
    // Eleven visuals: ten, then one at a time.
    EXPECT_EQ(visuals->Size() + visuals->SpawnedCount(), 11);

    // A returned diz is the next one handed out, made afresh for its new place.
    Diz* returned = made.back();
    // Three davi wait after the recycling, the two spares and this one, yet the next request must
    // get this one back. The pool therefore hands out the latest return first.
    returned->SetCurrentIndices({1, 0});
    returned->RecycleItemToPool();
    EXPECT_FALSE(returned->GetGameObject()->ActiveSelf());
    EXPECT_EQ(returned->Visuals(), nullptr);
    Diz* again = CreateDizAtIndices::GetDizAndPlaceOnGameBoard(
        board, DizDescriptor(BoardItemType::ClassicDiz, DizColor::Green), {1, 0}, false);
    EXPECT_EQ(again, returned);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
    EXPECT_EQ(again->OnBoard(), board);
    EXPECT_NE(again->Visuals(), nullptr);
    // It was red when returned; the green proves that the new descriptor is applied to a reused
    // diz as well.
    EXPECT_EQ(again->GetDizColor(), DizColor::Green);
    EXPECT_EQ(again->GetTransform()->Parent(),
              board->LayerController().GetLayerTransform(ItemLayer::Davi));

    // The reused diz now stands on the board and is left there. The other nine were never placed,
    // so the test has to return them itself.
    for (Diz* diz : made) {
        if (diz != again)
            diz->RecycleItemToPool();
    }
}

}  // namespace
