/*
 * Checks how new davi enter a board: which cell they take, how their spawn delay counts, and which
 * type and colour is drawn for them. Boards are written as text rows with the top row first, while
 * the y index counts up from the bottom row. Some tests run a single spawn job, some ask the
 * board's spawn handler for a descriptor without placing a diz, and others run Gravity or Resolve
 * and read the rows back. The last group parses level text against a spawn configuration written
 * to a temporary resource root.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/LevelFormatException.h"
#include "board/level/LevelLoader.h"
#include "board/level/SpawnOptionsConfig.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/cascade/CreateOneDizForColumn.h"
#include "board/rules/cascade/DizSpawnLogicHandler.h"
#include "board/rules/cascade/DizTravelDownForTargetIndices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "tests/board/cascade/CascadeFixture.h"
#include "tests/board/level/TempResourceRoot.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::CascadeFixture;
using C = DizColor;

GoalData AnchorGoal(int amount) {
    return GoalData::ViaBoardItemType(amount, BoardItemType::AnchorDiz);
}

class SpawnTest : public CascadeFixture {
protected:
    // Runs one spawn job alone, so no fall follows and the new diz still occupies the column's
    // entry cell on return.
    Diz* SpawnInto(int column) {
        CreateOneDizForColumn job(board, column);
        job.Work();
        return job.CreatedDiz();
    }

    // Spawns into the column's top cell and lets that diz fall as far as it
    // goes, so the top is free for the next one.
    int SpawnDelayOfNextDiz(int column) {
        // The result is used without a null check, so the column must have its top cell free.
        Diz* diz = SpawnInto(column);
        const int delay = diz->Visuals()->SpawningDelayIndex();
        // Each round builds a new job from the diz's current indices, because a successful move
        // changes them. The first failed attempt ends the loop.
        while (
            DizTravelDownForTargetIndices(board, diz->CurrentIndices())
                .AttemptToTravelViaMoveType(DizTravelDownForTargetIndices::MoveType::TravelDown)) {
        }
        return delay;
    }

    // Builds the board itself instead of going through Make, because the option must be on the
    // level data before the board is built from it.
    GameBoard* MakeWithOption(const char* rows, SpawnOption option) {
        LevelData level = Level(rows);
        level.SetColorSpawnOption(option);
        board = AsciiBoard::Build(level, director.get());
        return board;
    }

    // Collects the distinct colours of many draws for one cell. Nothing is placed, so the cell
    // stays free for the next draw. Comparing the whole set catches a missing colour as well as
    // one that does not belong.
    std::set<C> DrawnColors(int draws) {
        std::set<C> colors;
        for (int i = 0; i < draws; ++i) {
            const DizDescriptor drawn = board->SpawnLogicHandler().GetDizDescriptorToSpawn({0, 1});
            EXPECT_EQ(drawn.boardItemType, BoardItemType::ClassicDiz);
            colors.insert(drawn.color);
        }
        return colors;
    }
};

TEST_F(SpawnTest, ANewDizWaitsInTheTopCellWithItsVisualShrunkOneCellAbove) {
    Make(". .\n. .\nR G");
    Diz* diz = SpawnInto(1);
    ASSERT_NE(diz, nullptr);
    EXPECT_EQ(board->GetDiz({1, 2}), diz);
    EXPECT_EQ(diz->CurrentIndices(), (IntVector2{1, 2}));
    EXPECT_EQ(diz->GetDizColor(), C::Cyan);
    EXPECT_TRUE(diz->NeedMoveToIndices());
    EXPECT_FALSE(diz->IsAtFullRest());
    EXPECT_EQ(diz->GetGameObject()->Name(), "ClassicDiz[1,2]");
    const engine::Vector2 cell = board->IndicesToLocalPosition(IntVector2{1, 2});
    const engine::Vector3 at = diz->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, cell.x);
    // The indices already name the top cell while the transform sits one unit higher, so model and
    // picture differ until the diz has travelled.
    EXPECT_FLOAT_EQ(at.y, cell.y + 1.0f);
    EXPECT_EQ(diz->Visuals()->GetTransform()->LocalScale(), engine::Vector3::Zero());
    EXPECT_TRUE(board->HasTravelingDavi());
}

TEST_F(SpawnTest, SpawnDelaysCountTheDaviEnteringEachColumnUntilTheReset) {
    // Four free cells per column are just enough: in column 0 three davi fall to y 1, 2 and 3, and
    // the one spawned after the reset stays at y 4.
    Make(". .\n. .\n. .\n. .\nR G");
    EXPECT_EQ(SpawnDelayOfNextDiz(0), 1);
    EXPECT_EQ(SpawnDelayOfNextDiz(0), 2);
    EXPECT_EQ(SpawnDelayOfNextDiz(1), 1);
    EXPECT_EQ(SpawnDelayOfNextDiz(0), 3);
    EXPECT_EQ(SpawnDelayOfNextDiz(1), 2);
    board->ResetItemsOnDeckCounters();
    // Column 0 had counted to 3 and column 1 to 2; both start at 1 again, so the reset covers
    // every column and not just one.
    EXPECT_EQ(SpawnInto(0)->Visuals()->SpawningDelayIndex(), 1);
    EXPECT_EQ(SpawnDelayOfNextDiz(1), 1);
    EXPECT_FALSE(LoggedError());
}

TEST_F(SpawnTest, EveryTurnCountsItsOwnNewDavi) {
    Make("R\nG\nB");
    board->GetDiz({0, 0})->ClearIndicesAndRecylce();
    board->GetDiz({0, 1})->ClearIndicesAndRecylce();
    Resolve();
    // R falls from the top to the bottom and two cyan davi fill the cells above it, hence a count
    // of 2.
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns()[0], 2);
    EXPECT_EQ(Rows(), "C\nC\nR");
    board->GetDiz({0, 2})->ClearIndicesAndRecylce();
    Resolve();
    // One diz was replaced this time. A count carried over from the first turn would read 3.
    EXPECT_EQ(board->DelaysForItemsSpawningInColumns()[0], 1);
    EXPECT_EQ(Rows(), "C\nC\nR");
}

TEST_F(SpawnTest, ADizOnlyEntersAColumnThatIsNotFull) {
    // Column 0 has room, column 1 is full, column 2 is a gap with room below,
    // column 3 has no playable cell.
    Make("R . # #\nG B . #");
    Gravity();
    // Column 0 keeps R over G, and column 1 takes a diz above B. In column 2 the diz enters at the
    // lower cell, the highest playable one there, and column 3 takes none.
    EXPECT_EQ(Rows(), "R C # #\nG B C #");
}

TEST_F(SpawnTest, NewDaviTakeTheColoursOfTheLevelsSpawnOption) {
    struct Case {
        SpawnOption option;
        std::set<C> colors;
    };
    const Case cases[] = {
        {SpawnOption::StandardColors_4, {C::Red, C::Green, C::Blue, C::Yellow}},
        {SpawnOption::StandardColors_5, {C::Red, C::Green, C::Blue, C::Yellow, C::Purple}},
        {SpawnOption::StandardColors_6, {C::Red, C::Green, C::Blue, C::Yellow, C::Purple, C::Cyan}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.option));
        MakeWithOption(". .\nR G", c.option);
        EXPECT_EQ(DrawnColors(300), c.colors);
        board->DeInitialize();
    }
}

TEST_F(SpawnTest, AFourColourLevelRefillsItsBoardWithoutPurpleOrCyan) {
    MakeWithOption(
        ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .",
        SpawnOption::StandardColors_4);
    Resolve();
    // Matches among the new davi may leave power-ups; every classic diz is one
    // of the four colours.
    int davi = 0;
    std::set<C> colors;
    board->ItemPicker().ForeachDiz([&](const Diz& diz) {
        ++davi;
        if (diz.GetBoardItemType() == BoardItemType::ClassicDiz)
            colors.insert(diz.GetDizColor());
    });
    // Five columns of eight cells make 40, so the resolved board has no empty cell left.
    EXPECT_EQ(davi, 40);
    EXPECT_EQ(colors, (std::set<C>{C::Red, C::Green, C::Blue, C::Yellow}));
}

TEST_F(SpawnTest, AnEmptyColourListDrawsNothingAndGivesNone) {
    Make(". .\nR G", {}, {});
    // A draw from the generator would shift every later random result of a seeded run, so the
    // state is compared before and after.
    const engine::Random::State before = engine::Random::GetState();
    const DizDescriptor drawn = board->SpawnLogicHandler().GetDizDescriptorToSpawn({0, 1});
    EXPECT_EQ(drawn.boardItemType, BoardItemType::ClassicDiz);
    EXPECT_EQ(drawn.color, C::None);
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_EQ(before.s0, after.s0);
    EXPECT_EQ(before.s3, after.s3);
}

TEST_F(SpawnTest, AnAnchorReplacesASunkAnchorWhileTheGoalNeedsMoreThanTheBoardHolds) {
    // An anchor is due when the drawn cell's column is recorded and the goal still needs more
    // anchors than the board holds. With a goal of 2 and one on the board, 2 > 1 gives an anchor;
    // after one has sunk, 1 > 1 fails and a classic diz comes. A goal that mixes anchors with
    // other types does not count.
    struct Case {
        const char* name;
        const char* rows;
        std::vector<GoalData> goals;
        int anchorsAlreadySunk;
        int column;
        BoardItemType spawned;
        bool columnStaysRecorded;
    };
    const Case cases[] = {
        {"needs two, none on board",
         ". .\nR G",
         {AnchorGoal(2)},
         0,
         1,
         BoardItemType::AnchorDiz,
         false},
        {"another column", ". .\nR G", {AnchorGoal(2)}, 0, 0, BoardItemType::ClassicDiz, true},
        {"needs two, one on board",
         ". .\na G",
         {AnchorGoal(2)},
         0,
         1,
         BoardItemType::AnchorDiz,
         false},
        {"needs two, two on board",
         ". .\na a",
         {AnchorGoal(2)},
         0,
         1,
         BoardItemType::ClassicDiz,
         true},
        {"needs one more, one on board",
         ". .\na G",
         {AnchorGoal(2)},
         1,
         1,
         BoardItemType::ClassicDiz,
         true},
        {"goal met", ". .\nR G", {AnchorGoal(1)}, 1, 1, BoardItemType::ClassicDiz, true},
        {"no anchor goal",
         ". .\nR G",
         {GoalData::ViaColor(3, C::Red)},
         0,
         1,
         BoardItemType::ClassicDiz,
         true},
        {"a goal of anchors and more",
         ". .\nR G",
         {GoalData::ViaBoardItemType(2, BoardItemType::AnchorDiz | BoardItemType::ClassicDiz)},
         0,
         1,
         BoardItemType::ClassicDiz,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.rows, c.goals);
        for (int i = 0; i < c.anchorsAlreadySunk; ++i)
            director->StateManager().ApplyClearedBoardItemToGoals(BoardItemType::AnchorDiz, C::None,
                                                                  false);
        DizSpawnLogicHandler& handler = board->SpawnLogicHandler();
        // Column 1 is recorded by hand in every case, so only the goal, the board and the column
        // asked for decide the outcome.
        handler.RecentlySinkedAnchorDizColIdx().insert(1);
        const DizDescriptor drawn = handler.GetDizDescriptorToSpawn({c.column, 1});
        EXPECT_EQ(drawn.boardItemType, c.spawned);
        if (c.spawned == BoardItemType::AnchorDiz) {
            EXPECT_EQ(drawn.color, C::None);
        }
        // Asking for a descriptor has a side effect: drawing an anchor uses up the column's
        // record, even though nothing was placed. A classic diz leaves the record for a later
        // draw.
        EXPECT_EQ(handler.RecentlySinkedAnchorDizColIdx().contains(1), c.columnStaysRecorded);
        board->DeInitialize();
    }
}

TEST_F(SpawnTest, TheColumnWhereAnAnchorSankGetsTheNextAnchor) {
    Make("G .\na .", {AnchorGoal(2)});
    Resolve();
    // The first anchor sank and the next one entered its column; the other
    // column was refilled with classic davi.
    ASSERT_EQ(director->cleared.size(), 1u);
    EXPECT_EQ(director->cleared[0].type, BoardItemType::AnchorDiz);
    // G drops into the cell the anchor left, and the new anchor enters above it. It stays there
    // because G holds the lowest cell.
    EXPECT_EQ(Rows(), "a C\nG C");
    EXPECT_TRUE(board->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx().empty());
}

TEST_F(SpawnTest, EachBoardKeepsItsOwnSunkColumns) {
    Make(". .\nR G", {AnchorGoal(2)});
    GameBoard* first = board;
    // The fixture's board pointer still names the first board; the second is reached only through
    // this local.
    GameBoard* second = AsciiBoard::Build(Level(". .\nR G", {AnchorGoal(2)}), director.get());
    first->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx().insert(1);
    EXPECT_TRUE(second->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx().empty());
    // The goal needs two anchors and this board holds none, so only the missing column record
    // keeps an anchor from being drawn.
    EXPECT_EQ(second->SpawnLogicHandler().GetDizDescriptorToSpawn({1, 1}).boardItemType,
              BoardItemType::ClassicDiz);
    // A board initialised again starts with none.
    first->InitializeGameBoard(Level(". .\nR G", {AnchorGoal(2)}), director.get());
    EXPECT_TRUE(first->SpawnLogicHandler().RecentlySinkedAnchorDizColIdx().empty());
}

// Levels whose spawn option has no colours to draw are refused when they load.
class SpawnColorsOfALevelTest : public ::testing::Test {
protected:
    // Dropping the cached configuration makes the first parse read the file the test wrote, so a
    // test must write it before parsing. Dropping it again afterwards keeps that file's content
    // out of later tests.
    void SetUp() override { SpawnOptionsConfig::ForgetCachedInstance(); }
    void TearDown() override { SpawnOptionsConfig::ForgetCachedInstance(); }

    // The option is written as its number: 0, 1 and 2 select the sets of four, five and six
    // colours. The four cells match the width and height of 2.
    static std::string LevelWithOption(int option) {
        return R"({ "moves": 5, "goals": [], "width": 2, "height": 2, "colorSpawnOption": )" +
               std::to_string(option) +
               R"(, "boardCells": [ { "space": "EmptyBoardSpace" }, { "space": "EmptyBoardSpace" },
                   { "space": "EmptyBoardSpace" }, { "space": "EmptyBoardSpace" } ] })";
    }

    // As a member it outlives TearDown, so the cache is dropped while the temporary root still
    // exists.
    solvane::testing::TempResourceRoot root;
};

TEST_F(SpawnColorsOfALevelTest, AnOptionTheConfigurationLacksIsRefusedNamingTheLevel) {
    root.Write("ScriptableObjectSingletons/SpawnOptionsConfig.json",
               R"({ "spawnOptions": [ { "option": "StandardColors_4", "colors": ["Red"] } ] })");
    // One colour instead of the standard four shows that the written configuration is the one in
    // use, and that an option it does list still loads.
    EXPECT_EQ(
        LevelLoader::ParseText(LevelWithOption(0), "Levels/level_x.json").DaviToSpawn().size(), 1u);
    try {
        LevelLoader::ParseText(LevelWithOption(2), "Levels/level_x.json");
        // Without this, a level that loaded would skip the catch block and the test would pass
        // with nothing checked.
        ADD_FAILURE() << "loaded";
    } catch (const LevelFormatException& error) {
        EXPECT_EQ(error.File(), "Levels/level_x.json");
        EXPECT_EQ(error.Field(), "colorSpawnOption");
        EXPECT_NE(error.Reason().find("StandardColors_6 is not configured"), std::string::npos)
            << error.what();
    }
}

TEST_F(SpawnColorsOfALevelTest, AnEmptyColourListNeverReachesALevel) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Exception,
        "Configuration asset 'ScriptableObjectSingletons/SpawnOptionsConfig'");
    // The configuration refuses the empty list and keeps the standard sets, so
    // the level loads and draws from five colours.
    root.Write("ScriptableObjectSingletons/SpawnOptionsConfig.json",
               R"({ "spawnOptions": [ { "option": "StandardColors_5", "colors": [] } ] })");
    // The capture has to exist before the parse, since that is when the configuration is read and
    // the refusal logged.
    engine::ScopedLogCapture capture;
    const LevelData level = LevelLoader::ParseText(LevelWithOption(1), "Levels/level_y.json");
    EXPECT_EQ(level.DaviToSpawn().size(), 5u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "an empty colour list"));
}

}  // namespace
