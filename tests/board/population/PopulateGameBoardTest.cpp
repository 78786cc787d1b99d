/*
 * Checks how a board is filled from level data: what must stay where the level put it, what may be
 * shuffled or repainted, and when a missing move is reported. A test makes an initialised board
 * with EmptyBoard, then either runs the whole of PopulateGameBoard or steps
 * PopulateGameBoardViaLevelData by hand to look between its stages. The fixture's board pointer is
 * the state they share, so a test that needs a second board drops the first one before making it.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/LevelData.h"
#include "board/level/LevelLoader.h"
#include "board/model/BoardSpace.h"
#include "board/model/ClassicDiz.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/population/PopulateGameBoardViaLevelData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "flow/game/GameInfo.h"
#include "foundation/input/MouseInputReceiver.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;

// A classic diz that keeps what it was told when the board was announced.
class AnnouncedClassicDiz : public ClassicDiz {
public:
    void OnBoardPopulated() override {
        ++announcements;
        cellWhenAnnounced = CurrentIndices();
        ClassicDiz::OnBoardPopulated();
    }
    int announcements = 0;
    // Starts on a cell no board has, so a diz that was never announced cannot pass for one
    // announced at (0,0).
    IntVector2 cellWhenAnnounced{-1, -1};
};

// True where the shuffle must leave the diz in its painted cell: three kinds hold their place by
// themselves, and a block or chain tile pins whatever diz shares its cell. Other tiles, such as
// ice, do not count.
bool IsHeld(const BoardCell& cell) {
    const BoardItemType kind = cell.diz.boardItemType;
    return kind == BoardItemType::AnchorDiz || kind == BoardItemType::TrappedGemstoneDiz ||
           kind == BoardItemType::NestingDiz ||
           cell.tile.boardItemType == BoardItemType::BlockTile ||
           cell.tile.boardItemType == BoardItemType::ChainTile;
}

class PopulateGameBoardTest : public solvane::testing::BoardFixture {
protected:
    // An initialised board of the level's size with nothing in its cells.
    GameBoard* EmptyBoard(const LevelData& level) {
        // The director gets its own copy of the level first, because the board is initialised
        // against the director, and it learns of the board only once that is done.
        director->InitializeWithGameInfo(
            GameInfo("population", std::make_shared<const LevelData>(level), 1, 1));
        engine::GameObject* object =
            engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, nullptr);
        board = object->GetComponent<GameBoard>();
        board->InitializeGameBoard(level, director.get());
        director->SetGameBoardInstance(board);
        return board;
    }

    // Loops that build several boards end each round here. The pointer is null afterwards, so
    // anything wanted from the board must be read before.
    void DropBoard() {
        board->DeInitialize();
        Step();
        board = nullptr;
    }

    // What population must keep of the level on the board it built.
    void ExpectBoardKeepsTheLevel(const LevelData& level) {
        // Balances rather than counts: a diz adds one for the kind the level asks for and takes
        // one for the kind found. Two davi of different kinds that swapped cells cancel to zero,
        // while one replaced by another kind leaves +1 and -1.
        std::map<BoardItemType, int> kinds;
        std::map<DizColor, int> fixedColors;
        for (int x = 0; x < level.Width(); ++x) {
            for (int y = 0; y < level.Height(); ++y) {
                SCOPED_TRACE(IntVector2(x, y).ToString());
                const BoardCell& cell = level.GetCell(x, y);
                const BoardSpace* space = board->GetBoardSpace({x, y});
                ASSERT_NE(space, nullptr);
                EXPECT_EQ(space->GetBoardItemType(), cell.space.boardItemType);
                const Tile* tile = board->GetTile({x, y});
                EXPECT_EQ(tile ? tile->GetBoardItemType() : BoardItemType::None,
                          cell.tile.boardItemType);
                const Diz* diz = board->GetDiz({x, y});
                // A fatal assertion returns from this helper only, not from the test that called
                // it, so the caller still goes on to drop the board.
                ASSERT_EQ(diz != nullptr, cell.diz.boardItemType != BoardItemType::None);
                if (!diz)
                    continue;
                ++kinds[cell.diz.boardItemType];
                --kinds[diz->GetBoardItemType()];
                if (cell.diz.boardItemType == BoardItemType::ClassicDiz &&
                    cell.diz.color != DizColor::Random)
                    ++fixedColors[cell.diz.color];
                if (IsHeld(cell)) {
                    // Held davi are compared cell by cell. The others may have moved, so only the
                    // balances below cover them.
                    EXPECT_EQ(diz->GetBoardItemType(), cell.diz.boardItemType);
                    if (cell.diz.color != DizColor::Random) {
                        EXPECT_EQ(diz->GetDizColor(), cell.diz.color);
                    }
                }
            }
        }
        for (const auto& [kind, balance] : kinds)
            EXPECT_EQ(balance, 0) << static_cast<int>(kind);
        // Davi painted with a fixed colour keep it, wherever the shuffle put them.
        board->ItemPicker().ForeachDiz([&fixedColors](Diz& diz) {
            if (diz.DataDescriptor().boardItemType == BoardItemType::ClassicDiz &&
                diz.DataDescriptor().color != DizColor::Random) {
                EXPECT_EQ(diz.GetDizColor(), diz.DataDescriptor().color);
                // Taken down by the colour shown, so a fixed diz that was lost, doubled or
                // repainted leaves some colour off zero.
                --fixedColors[diz.GetDizColor()];
            }
        });
        for (const auto& [color, balance] : fixedColors)
            EXPECT_EQ(balance, 0) << static_cast<int>(color);
    }
};

// Every shipped level opens with a move and without a ready match, its held
// davi where they were painted and its tiles and spaces as designed.
TEST_F(PopulateGameBoardTest, EveryShippedLevelOpensPlayable) {
    const std::vector<std::string> ids = LevelLoader::ListLevelIds();
    ASSERT_FALSE(ids.empty());
    for (const std::string& id : ids) {
        const LevelData level = LevelLoader::Load(id)->GetLevelData();
        for (const std::uint32_t seed : {1u, 77u, 4242u}) {
            SCOPED_TRACE(id + " seed " + std::to_string(seed));
            EmptyBoard(level);
            // Seeded after the board is made, so population starts from the same random state for
            // a given seed, whatever the setup drew.
            engine::Random::InitState(seed);
            engine::ScopedLogCapture capture;
            board->PopulateGameBoard(level);
            EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0u);
            EXPECT_EQ(capture->Count(engine::LogLevel::Error), 0u);
            EXPECT_TRUE(board->HasNoMatches());
            EXPECT_TRUE(board->ConnectionsAvailable());
            ExpectBoardKeepsTheLevel(level);
            EXPECT_FALSE(board->HasTravelingDavi());
            DropBoard();
        }
    }
}

TEST_F(PopulateGameBoardTest, FixedColoursAreNeverRepaintedEvenWhenTheyMatch) {
    const LevelData level = Level(
        "R R R\n"
        "G B Y\n"
        "B Y G");
    EmptyBoard(level);
    PopulateGameBoardViaLevelData job(board, level);
    job.CreateBoardItemCommands();
    job.RemoveRandomlyPaintedMatches();
    // The red row on top is all fixed, so it still matches after each round and nothing in it may
    // be repainted; only the cap of 100 ends the loop.
    EXPECT_EQ(job.currentRepaintCount, job.maxRepaintCount);
    EXPECT_EQ(job.maxRepaintCount, 100);
    EXPECT_EQ(AsciiBoard::Describe(*board), "R R R\nG B Y\nB Y G");
}

TEST_F(PopulateGameBoardTest, RandomColoursThatMatchAreRepaintedAway) {
    // Fixed red davi on one diagonal in three, random ones elsewhere.
    std::string rows;
    for (int y = 0; y < 7; ++y) {
        // G only fills the places that turn random further down. Reds lie three apart in each row
        // and column, so the fixed colours cannot form a match by themselves.
        for (int x = 0; x < 7; ++x)
            rows += std::string(x ? " " : "") + ((x + y) % 3 == 0 ? "R" : "G");
        rows += "\n";
    }
    const LevelData painted = Level(rows);
    std::vector<BoardCell> cells = painted.BoardCells();
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            // Text rows run from the top while y counts from the bottom, hence 6 - y. Cell (0,0)
            // is in text row 6, 6 % 3 is 0 and it stays red; (1,0) gives 7 % 3 = 1 and turns
            // random. Cells are stored column by column, so the index is y + x * 7.
            if ((x + (6 - y)) % 3 != 0)
                cells[static_cast<std::size_t>(y + x * 7)].diz.color = DizColor::Random;
        }
    }
    LevelData level = painted;
    level.SetBoard(7, 7, std::move(cells));
    level.SetColorSpawnOption(SpawnOption::StandardColors_4);
    for (const std::uint32_t seed : {3u, 5u, 8u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        EmptyBoard(level);
        PopulateGameBoardViaLevelData job(board, level);
        job.CreateBoardItemCommands();
        ASSERT_FALSE(board->HasNoMatches()) << "the random colours made no match to remove";
        job.RemoveRandomlyPaintedMatches();
        EXPECT_TRUE(board->HasNoMatches());
        // Staying below the cap means the loop ended because no match was left, not because it ran
        // out of tries.
        EXPECT_LT(job.currentRepaintCount, job.maxRepaintCount);
        board->ItemPicker().ForeachDiz([](Diz& diz) {
            if (diz.DataDescriptor().color == DizColor::Red) {
                EXPECT_EQ(diz.GetDizColor(), DizColor::Red);
            }
        });
        DropBoard();
    }
}

TEST_F(PopulateGameBoardTest, ACellWithoutADizStillGetsItsSpaceAndTile) {
    const LevelData level = Level(
        ".~ G Y\n"
        "R .s B\n"
        "Y R G");
    EmptyBoard(level);
    PopulateGameBoardViaLevelData(board, level).Work();
    EXPECT_EQ(board->GetDiz({0, 2}), nullptr);
    ASSERT_NE(board->GetTile({0, 2}), nullptr);
    EXPECT_EQ(board->GetTile({0, 2})->GetBoardItemType(), BoardItemType::IceTile);
    EXPECT_EQ(board->GetBoardSpace({1, 1})->GetBoardItemType(), BoardItemType::SoilSpace);
    EXPECT_EQ(board->GetDiz({1, 1}), nullptr);
}

// The announcement comes last: every diz hears it once, already in the cell
// the shuffle gave it.
TEST_F(PopulateGameBoardTest, EveryDizIsToldOnceAfterTheShuffle) {
    engine::Resources::RegisterTemplate("Prefabs/Gameplay/Davi/ClassicDiz",
                                        [](engine::GameObject& root) {
                                            auto* diz = root.AddComponent<AnnouncedClassicDiz>();
                                            diz->boardItemVisualsPrefabName = "ClassicDizVisual";
                                            root.AddComponent<engine::BoxCollider2D>();
                                            root.AddComponent<MouseInputReceiver>();
                                        });
    // No move at first, so the shuffle moves every diz before the announcement.
    const LevelData level = Level(
        "R G B Y\n"
        "B Y R G\n"
        "R G B Y");
    EmptyBoard(level);
    board->PopulateGameBoard(level);
    EXPECT_TRUE(board->ConnectionsAvailable());
    EXPECT_NE(AsciiBoard::Describe(*board), "R G B Y\nB Y R G\nR G B Y");
    int davi = 0;
    board->ItemPicker().ForeachDiz([&davi](Diz& diz) {
        auto* announced = dynamic_cast<AnnouncedClassicDiz*>(&diz);
        // On failure this leaves only the lambda; that diz then goes uncounted, and the total of
        // 12, four columns by three rows, fails too.
        ASSERT_NE(announced, nullptr);
        EXPECT_EQ(announced->announcements, 1);
        EXPECT_EQ(announced->cellWhenAnnounced, diz.CurrentIndices());
        ++davi;
    });
    EXPECT_EQ(davi, 12);
}

TEST_F(PopulateGameBoardTest, AStuckLevelIsRepaintedRatherThanOpenedWithoutAMove) {
    // No colour three times: no arrangement of these colours offers a move.
    const LevelData level = Level(
        "R R G\n"
        "G a Y\n"
        "P B^ C");
    EmptyBoard(level);
    engine::ScopedLogCapture capture;
    board->PopulateGameBoard(level);
    EXPECT_TRUE(board->ConnectionsAvailable());
    EXPECT_TRUE(board->HasNoMatches());
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 0u);
    // The blue diz is chained and so keeps its painted colour even when others are repainted.
    EXPECT_EQ(board->GetDiz({1, 0})->GetDizColor(), DizColor::Blue);

    // Nothing at all can make a two by two board playable: it says so.
    DropBoard();
    const LevelData tiny = Level(
        "R G\n"
        "B Y");
    EmptyBoard(tiny);
    board->PopulateGameBoard(tiny);
    // The capture spans both boards, but its warning count was zero after the first, so a warning
    // found now was logged later.
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "offers no move"));
    EXPECT_EQ(AsciiBoard::Describe(*board), "R G\nB Y");
}

}  // namespace
