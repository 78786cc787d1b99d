#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/cascade/AnchorDizSinkCascade.h"
#include "board/rules/cascade/RestCascades.h"
#include "engine/core/Random.h"
#include "tests/board/cascade/CascadeFixture.h"

namespace {

using solvane::testing::CascadeFixture;

// Boards with gaps, empty cells and shelves of block tiles, whose cells
// below fill only by diagonal slides; few colours, so that the slides and
// falls read in the description.
// With anchors, some plain davi of the rows are anchors, so that they sink
// once they reach the bottom of their column (under a chain too, which holds
// them).
std::string RandomRows(bool withAnchors = false) {
    const int width = engine::Random::Range(3, 9);
    const int height = engine::Random::Range(3, 9);
    std::string rows;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int roll = engine::Random::Range(0, 100);
            const char* token = roll < 6    ? "#"
                                : roll < 30 ? "."
                                : roll < 38 ? "R*"
                                : roll < 42 ? "G^"
                                : roll < 70
                                    ? (withAnchors && roll >= 54 ? (roll >= 68 ? "a^" : "a") : "R")
                                    : "G";
            rows += std::string(x ? " " : "") + token;
        }
        rows += "\n";
    }
    return rows;
}

class SettledColumnsTest : public CascadeFixture {
protected:
    // Falls, slides, refills and holes punched now and then, described after
    // every step. The plain way forgets every settled column before each step,
    // so every walk looks at every column.
    std::vector<std::string> Play(const std::string& rows, unsigned seed, bool plain,
                                  int* settledSeen, bool anchorStep = false) {
        engine::Random::InitState(seed);
        Make(rows, {}, {DizColor::Red, DizColor::Green, DizColor::Blue});
        std::vector<std::string> seen;
        for (int step = 0; step < STEPS; ++step) {
            if (engine::Random::Range(0, 6) == 0)
                PunchHole();
            if (anchorStep) {
                if (plain)
                    board->MarkTravelStateChanged();
                RestCascades owner(board);
                AnchorDizSinkCascade(board, &owner).Work();
            }
            if (plain)
                board->MarkTravelStateChanged();
            Gravity();
            if (plain)
                board->MarkTravelStateChanged();
            Trickle();
            seen.push_back(Rows() + (board->HasTravelingDavi() ? " travelling" : " resting") +
                           " sunk " + std::to_string(director->cleared.size()));
            for (int x = 0; x < board->BoardSize().x; ++x)
                *settledSeen += board->IsColumnSettled(x, Board::ColumnWalk::Gravity) ? 1 : 0;
        }
        board->DeInitialize();
        Step();
        board = nullptr;
        return seen;
    }

    // A diz leaves the board, as a match or a hit would take it.
    void PunchHole() {
        const IntVector2 size = board->BoardSize();
        const IntVector2 cell{engine::Random::Range(0, size.x), engine::Random::Range(0, size.y)};
        if (Diz* diz = board->GetDiz(cell)) {
            board->RemoveDiz(cell);
            diz->RecycleItemToPool();
        }
    }

    static constexpr int STEPS = 30;
};

TEST_F(SettledColumnsTest, SkippingSettledColumnsChangesNothingOfTheFallsAndSlides) {
    constexpr int BOARDS = 50;
    engine::Random::InitState(7741);
    std::vector<std::pair<std::string, unsigned>> boards;
    for (int i = 0; i < BOARDS; ++i)
        boards.emplace_back(RandomRows(), static_cast<unsigned>(engine::Random::Range(1, 1 << 30)));
    int settledSeen = 0;
    int ignored = 0;
    for (const auto& [rows, seed] : boards) {
        SCOPED_TRACE(rows);
        const std::vector<std::string> kept = Play(rows, seed, false, &settledSeen);
        const std::vector<std::string> walked = Play(rows, seed, true, &ignored);
        ASSERT_EQ(kept.size(), walked.size());
        for (std::size_t step = 0; step < kept.size(); ++step)
            ASSERT_EQ(kept[step], walked[step]) << "step " << step;
    }
    // Columns were skipped, and often.
    EXPECT_GT(settledSeen, BOARDS * 10);
    EXPECT_EQ((*capture)->Count(engine::LogLevel::Error), 0);
}

TEST_F(SettledColumnsTest, SkippingColumnsWithoutAnAnchorToSinkChangesNothingOfTheSinking) {
    constexpr int BOARDS = 40;
    engine::Random::InitState(5527);
    int settledSeen = 0;
    int ignored = 0;
    std::size_t sunk = 0;
    for (int i = 0; i < BOARDS; ++i) {
        const std::string rows = RandomRows(true);
        const auto seed = static_cast<unsigned>(engine::Random::Range(1, 1 << 30));
        SCOPED_TRACE(rows);
        director->cleared.clear();
        const std::vector<std::string> kept = Play(rows, seed, false, &settledSeen, true);
        sunk += director->cleared.size();
        director->cleared.clear();
        const std::vector<std::string> walked = Play(rows, seed, true, &ignored, true);
        ASSERT_EQ(kept.size(), walked.size());
        for (std::size_t step = 0; step < kept.size(); ++step)
            ASSERT_EQ(kept[step], walked[step]) << "step " << step;
    }
    // Anchors sank (the boards are worth comparing) and columns were skipped.
    EXPECT_GT(sunk, static_cast<std::size_t>(BOARDS));
    EXPECT_GT(settledSeen, BOARDS * 10);
    EXPECT_EQ((*capture)->Count(engine::LogLevel::Error), 0);
}

TEST_F(SettledColumnsTest, AColumnIsSettledOnlyUntilSomethingInItChanges) {
    Make("R .\nG .\nB G");
    Gravity();
    EXPECT_TRUE(board->IsColumnSettled(0, Board::ColumnWalk::Gravity));
    EXPECT_FALSE(board->IsColumnSettled(1, Board::ColumnWalk::Gravity));
    struct Case {
        const char* name;
        void (*change)(GameBoard&);
    };
    const Case cases[] = {
        {"a diz leaves",
         [](GameBoard& b) {
             b.RemoveDiz({0, 1});
         }},
        {"a diz starts travelling",
         [](GameBoard& b) {
             b.GetDiz({0, 2})->ItemIsUnRested();
         }},
        {"everything may have changed", [](GameBoard& b) { b.MarkTravelStateChanged(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->MarkColumnSettled(0, Board::ColumnWalk::Gravity);
        c.change(*board);
        EXPECT_FALSE(board->IsColumnSettled(0, Board::ColumnWalk::Gravity));
    }
}

TEST_F(SettledColumnsTest, AColumnIsKeptFullUntilSomethingInItChangesAndIsThenRefilled) {
    struct Case {
        const char* name;
        IntVector2 emptied;  // {-1, -1}: nothing leaves, everything may have changed
    };
    const Case cases[] = {
        {"the top diz leaves", {0, 2}},
        {"a diz below the top leaves", {0, 0}},
        {"everything may have changed", {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("R .\nG .\nB G");
        Gravity();
        // Column 0 was found full; column 1 took a new diz, which changed it.
        ASSERT_TRUE(board->IsColumnSettled(0, Board::ColumnWalk::Refill));
        EXPECT_FALSE(board->IsColumnSettled(1, Board::ColumnWalk::Refill));
        if (c.emptied.x < 0) {
            board->MarkTravelStateChanged();
        } else {
            Diz* diz = board->GetDiz(c.emptied);
            board->RemoveDiz(c.emptied);
            diz->RecycleItemToPool();
        }
        EXPECT_FALSE(board->IsColumnSettled(0, Board::ColumnWalk::Refill));
        // The next step looks at the column again: what is left falls and the
        // top cell takes a new diz, so the column holds three again.
        Gravity();
        int held = 0;
        for (int y = 0; y < 3; ++y)
            held += board->GetDiz({0, y}) ? 1 : 0;
        EXPECT_EQ(held, 3);
        EXPECT_NE(board->GetDiz({0, 2}), nullptr);
        board->DeInitialize();
        Step();
        board = nullptr;
    }
    EXPECT_EQ((*capture)->Count(engine::LogLevel::Error), 0);
}

}  // namespace
