#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/IAirplaneTarget.h"
#include "board/model/PowerUpDiz.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "engine/core/GameObject.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/PowerUpDizVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

using ItemLayer = BoardLayerController::ItemLayer;

class BoardItemKindAnswersTest : public solvane::testing::BoardFixture {
protected:
    // One item of every kind the factory makes, each from its family's pool.
    std::vector<BoardItem*> OneOfEveryKind() {
        BoardItemFactory& factory = board->ItemFactory();
        std::vector<BoardItem*> made;
        for (int bit = 0; bit < 32; ++bit) {
            const auto type = static_cast<BoardItemType>(std::uint32_t{1} << bit);
            BoardItem* item = nullptr;
            if (BoardItemFactory::IsCreatableKind(type, BoardItemType::ALL_DAVI))
                item = factory.CreateDiz(DizDescriptor(type, DizColor::Red), ItemLayer::Davi);
            else if (BoardItemFactory::IsCreatableKind(type, BoardItemType::ALL_TILES))
                item = factory.CreateTile(TileDescriptor(type));
            else if (BoardItemFactory::IsCreatableKind(type, BoardItemType::ALL_BOARDSPACES))
                item = factory.CreateBoardSpace(BoardSpaceDescriptor(type));
            else
                continue;
            EXPECT_NE(item, nullptr) << KeloUtilities::EnumUtils::ToString(type);
            if (item)
                made.push_back(item);
        }
        return made;
    }
};

// The hit and airplane paths ask the item what it is instead of casting: each
// kind's answer must be what a cast gives.
TEST_F(BoardItemKindAnswersTest, EveryKindAnswersWhatACastWouldGive) {
    MakeBoard(". .");
    const std::vector<BoardItem*> items = OneOfEveryKind();
    int davi = 0;
    int airplaneTargets = 0;
    for (BoardItem* item : items) {
        SCOPED_TRACE(KeloUtilities::EnumUtils::ToString(item->GetBoardItemType()));
        const BoardItem* constItem = item;
        EXPECT_EQ(item->AsDiz(), dynamic_cast<Diz*>(item));
        EXPECT_EQ(constItem->AsDiz(), dynamic_cast<const Diz*>(constItem));
        EXPECT_EQ(item->AsAirplaneTarget(), dynamic_cast<IAirplaneTarget*>(item));
        if (const auto* attacker = dynamic_cast<const IAttacker*>(item)) {
            EXPECT_EQ(attacker->AsBoardItem(), item);
        }
        davi += item->AsDiz() != nullptr;
        airplaneTargets += item->AsAirplaneTarget() != nullptr;
    }
    // Both answers are given by some kinds and not by others.
    EXPECT_GT(davi, 0);
    EXPECT_LT(davi, static_cast<int>(items.size()));
    EXPECT_GT(airplaneTargets, 0);
    EXPECT_LT(airplaneTargets, static_cast<int>(items.size()));

    // Attackers that are no board item answer none.
    const SwipeMatchAttacker swipe;
    const DoubleTapAttacker doubleTap;
    EXPECT_EQ(swipe.AsBoardItem(), nullptr);
    EXPECT_EQ(doubleTap.AsBoardItem(), nullptr);
}

// The factory takes the diz a pool has just spawned from the note the diz
// leaves; it must be the diz a component search finds on the object.
TEST_F(BoardItemKindAnswersTest, TheSpawnedItemIsTheOneOnTheSpawnedObject) {
    MakeBoard(". .");
    for (BoardItem* item : OneOfEveryKind()) {
        SCOPED_TRACE(KeloUtilities::EnumUtils::ToString(item->GetBoardItemType()));
        EXPECT_EQ(item, item->GetGameObject()->GetComponent<BoardItem>());
    }
    BoardItemFactory& factory = board->ItemFactory();
    Tile* ice = factory.CreateTile(TileDescriptor(BoardItemType::IceTile));
    Diz* red =
        factory.CreateDiz(DizDescriptor(BoardItemType::ClassicDiz, DizColor::Red), ItemLayer::Davi);
    ASSERT_TRUE(ice && red);
    // The note names the last spawned item only, for its own object only, once.
    Tile* secondIce = factory.CreateTile(TileDescriptor(BoardItemType::IceTile));
    ASSERT_NE(secondIce, nullptr);
    EXPECT_EQ(BoardItem::TakeItemSpawnedWith(*red->GetGameObject()), nullptr);
    Tile* block = factory.CreateTile(TileDescriptor(BoardItemType::BlockTile));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(BoardItem::TakeItemSpawnedWith(*block->GetGameObject()), block);
    EXPECT_EQ(BoardItem::TakeItemSpawnedWith(*block->GetGameObject()), nullptr);
    // A note whose item is gone is dropped without touching the item (the
    // sanitizer build catches a read of the freed item).
    Tile* chain = factory.CreateTile(TileDescriptor(BoardItemType::ChainTile));
    ASSERT_NE(chain, nullptr);
    engine::GameObject* chainObject = chain->GetGameObject();
    engine::Object::DestroyImmediate(chainObject);
    EXPECT_EQ(BoardItem::TakeItemSpawnedWith(*ice->GetGameObject()), nullptr);
}

// A power-up keeps its visual's typed view with every change of the visual.
TEST_F(BoardItemKindAnswersTest, APowerUpsVisualViewFollowsEveryChangeOfItsVisual) {
    MakeBoard(". .");
    BoardItemFactory& factory = board->ItemFactory();
    auto* meteor = dynamic_cast<PowerUpDiz*>(
        factory.CreateDiz(DizDescriptor(BoardItemType::MeteorDiz), ItemLayer::Davi));
    auto* blackhole = dynamic_cast<PowerUpDiz*>(
        factory.CreateDiz(DizDescriptor(BoardItemType::BlackholeDiz), ItemLayer::Davi));
    ASSERT_TRUE(meteor && blackhole);
    auto viewMatches = [](const PowerUpDiz& diz) {
        return diz._PowerUpVisuals() == dynamic_cast<PowerUpDizVisual*>(diz.Visuals());
    };
    ASSERT_NE(meteor->_PowerUpVisuals(), nullptr);
    EXPECT_TRUE(viewMatches(*meteor));

    // Replaced by another item's visual, then detached.
    BoardItemVisual* blackholeVisual = blackhole->Visuals();
    blackhole->DetatchVisuals();
    EXPECT_EQ(blackhole->_PowerUpVisuals(), nullptr);
    meteor->ReplaceVisuals(blackholeVisual);
    EXPECT_EQ(meteor->_PowerUpVisuals(), blackholeVisual);
    EXPECT_TRUE(viewMatches(*meteor));
    meteor->DetatchVisuals();
    EXPECT_EQ(meteor->_PowerUpVisuals(), nullptr);
    EXPECT_TRUE(viewMatches(*meteor));

    // A visual that is no power-up visual reads as none.
    Diz* classic =
        factory.CreateDiz(DizDescriptor(BoardItemType::ClassicDiz, DizColor::Red), ItemLayer::Davi);
    ASSERT_NE(classic, nullptr);
    BoardItemVisual* classicVisual = classic->Visuals();
    classic->DetatchVisuals();
    meteor->ReplaceVisuals(classicVisual);
    EXPECT_EQ(meteor->Visuals(), classicVisual);
    EXPECT_EQ(meteor->_PowerUpVisuals(), nullptr);

    // Back to its pool and out again with a visual of its own.
    meteor->RecycleItemToPool();
    EXPECT_EQ(meteor->_PowerUpVisuals(), nullptr);
    auto* again = dynamic_cast<PowerUpDiz*>(
        factory.CreateDiz(DizDescriptor(BoardItemType::MeteorDiz), ItemLayer::Davi));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->_PowerUpVisuals(), nullptr);
    EXPECT_TRUE(viewMatches(*again));
}

// Names are written into a buffer; they read as the kind's name and the two
// numbers, as a string built piece by piece would.
TEST_F(BoardItemKindAnswersTest, ANameInTheBufferReadsAsTheBuiltName) {
    struct Case {
        const char* name;
        BoardItemType type;
        IntVector2 indices;
    };
    const Case cases[] = {
        {"classic at the origin", BoardItemType::ClassicDiz, {0, 0}},
        {"long kind name, two-digit cell", BoardItemType::SuperDiscoballDiz, {10, 12}},
        {"negative cell", BoardItemType::IceTile, {-1, -12}},
        {"the void cell",
         BoardItemType::GapSpace,
         {IntVector2::VOID_INDEX, IntVector2::VOID_INDEX}},
        {"the widest numbers", BoardItemType::GrassSpace, {INT_MIN, INT_MAX}},
        {"no member of the kinds", BoardItemType::ClassicDiz | BoardItemType::IceTile, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string built =
            std::string(KeloUtilities::EnumUtils::GetName(c.type).value_or("BoardItem")) + "[" +
            std::to_string(c.indices.x) + "," + std::to_string(c.indices.y) + "]";
        BoardItem::NameBuffer buffer;
        EXPECT_EQ(BoardItem::NameInto(buffer, c.type, c.indices), built);
        EXPECT_EQ(BoardItem::NameFor(c.type, c.indices), built);
    }
}

// A diz that moves is renamed after its new cell, however long the old name was.
TEST_F(BoardItemKindAnswersTest, AMovedItemIsRenamedAfterItsCell) {
    MakeBoard(". .");
    Diz* diz = board->ItemFactory().CreateDiz(DizDescriptor(BoardItemType::SuperDiscoballDiz),
                                              ItemLayer::Davi);
    ASSERT_NE(diz, nullptr);
    diz->SetCurrentIndices({-100000, 123456});
    EXPECT_EQ(diz->GetGameObject()->Name(), "SuperDiscoballDiz[-100000,123456]");
    diz->SetCurrentIndices({1, 0});
    EXPECT_EQ(diz->GetGameObject()->Name(), "SuperDiscoballDiz[1,0]");
    diz->SetNextIndicesForTravelAndTrickleDown({0, 0});
    EXPECT_EQ(diz->GetGameObject()->Name(), "SuperDiscoballDiz[0,0]");
}

// The name is written only when read: after any number of moves without a read
// it still names the last cell, also when the item came back to the cell its
// name was last written for.
TEST_F(BoardItemKindAnswersTest, ANameReadAfterSeveralMovesNamesTheLastCell) {
    MakeBoard(". .");
    Diz* diz = board->ItemFactory().CreateDiz(
        DizDescriptor(BoardItemType::ClassicDiz, DizColor::Red), ItemLayer::Davi);
    ASSERT_NE(diz, nullptr);
    diz->SetCurrentIndices({1, 0});
    EXPECT_EQ(diz->GetGameObject()->Name(), BoardItem::NameFor(BoardItemType::ClassicDiz, {1, 0}));
    diz->SetNextIndicesForTravelAndTrickleDown({1, 1});
    diz->SetNextIndicesForTravelAndTrickleDown({0, 1});
    diz->SetShuffleIndices({0, 0});
    EXPECT_EQ(diz->GetGameObject()->Name(), BoardItem::NameFor(BoardItemType::ClassicDiz, {0, 0}));
    diz->SetCurrentIndices({0, 1});
    diz->SetCurrentIndices({0, 0});
    EXPECT_EQ(diz->GetGameObject()->Name(), BoardItem::NameFor(BoardItemType::ClassicDiz, {0, 0}));
    diz->SetCurrentIndices({1, 0});
    diz->GetGameObject()->SetName("renamed by hand");
    EXPECT_EQ(diz->GetGameObject()->Name(), "renamed by hand");
}

}  // namespace
