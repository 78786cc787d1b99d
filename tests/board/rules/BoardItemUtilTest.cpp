#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemUtil.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "foundation/text/EnumUtils.h"
#include "tests/support/BoardFixture.h"

namespace {

bool SameState(const engine::Random::State& a, const engine::Random::State& b) {
    return a.s0 == b.s0 && a.s1 == b.s1 && a.s2 == b.s2 && a.s3 == b.s3;
}

class BoardItemUtilTest : public solvane::testing::BoardFixture {};

// Red 3 (met first, at the bottom left), blue 2, green 1.
constexpr const char* THREE_COLOURS = "B G R\nR B R";

TEST_F(BoardItemUtilTest, RandomColourIsOneDrawOverTheQualifyingColoursInFirstMetOrder) {
    MakeBoard(THREE_COLOURS);
    std::set<DizColor> seen;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const DizColor expected = engine::Random::Range(0, 2) == 0 ? DizColor::Red : DizColor::Blue;
        const engine::Random::State afterOneDraw = engine::Random::GetState();

        engine::Random::InitState(seed);
        const DizColor color = BoardItemUtil::GetRandomDizColorToAttack(board, 2);
        EXPECT_EQ(color, expected) << "seed " << seed;
        EXPECT_TRUE(SameState(engine::Random::GetState(), afterOneDraw)) << "seed " << seed;
        seen.insert(color);
    }
    // Both qualifying colours come up, the one below the minimum never.
    EXPECT_EQ(seen, (std::set<DizColor>{DizColor::Red, DizColor::Blue}));
}

struct FallbackCase {
    const char* rows;
    int minCount;
    DizColor expected;
};

TEST_F(BoardItemUtilTest, WithoutAQualifyingColourTheMostFrequentIsTakenWithoutADraw) {
    const FallbackCase cases[] = {
        {THREE_COLOURS, 4, DizColor::Red},
        // Tied 2 to 2: red is met first, since columns run left to right and
        // rows bottom up (reading the text top left first would give blue).
        {"B R\nR B", 3, DizColor::Red},
        {"R B\nB R", 3, DizColor::Blue},
        // Only classic davi count: the colourless nesting davi do not win.
        {"n n n G", 2, DizColor::Green},
        {". n\n# .", 1, DizColor::None},
    };
    for (const FallbackCase& c : cases) {
        MakeBoard(c.rows);
        engine::Random::InitState(7);
        const engine::Random::State before = engine::Random::GetState();
        EXPECT_EQ(BoardItemUtil::GetRandomDizColorToAttack(board, c.minCount), c.expected)
            << c.rows;
        EXPECT_TRUE(SameState(engine::Random::GetState(), before)) << c.rows;
    }
}

TEST_F(BoardItemUtilTest, RandomColourNeedsABoard) {
    EXPECT_THROW(BoardItemUtil::GetRandomDizColorToAttack(nullptr, 1),
                 engine::ArgumentNullException);
}

TEST_F(BoardItemUtilTest, InPlaceSortIsStableAndMatchesTheCopyingSort) {
    MakeBoard("R G B Y P\nC R G B Y");
    std::vector<BoardItem*> items;
    for (int y = 1; y >= 0; --y)
        for (int x = 4; x >= 0; --x)
            items.push_back(board->GetDiz({x, y}));
    const IntVector2 centre{2, 0};
    const std::vector<BoardItem*> copied =
        BoardItemUtil::GetSortBoardItemListByManhattanDistance(items, centre);
    std::vector<BoardItem*> inPlace = items;
    BoardItemUtil::SortBoardItemListByManhattanDistance(inPlace, centre);
    EXPECT_EQ(inPlace, copied);
    ASSERT_EQ(inPlace.size(), items.size());
    EXPECT_EQ(inPlace.front(), static_cast<BoardItem*>(board->GetDiz(centre)));
    for (std::size_t i = 1; i < inPlace.size(); ++i) {
        const int before = BoardItemUtil::ManhattanDistance(*inPlace[i - 1], centre);
        const int after = BoardItemUtil::ManhattanDistance(*inPlace[i], centre);
        ASSERT_LE(before, after);
        if (before == after) {
            // Equal distances keep the input order.
            const auto posBefore = std::find(items.begin(), items.end(), inPlace[i - 1]);
            const auto posAfter = std::find(items.begin(), items.end(), inPlace[i]);
            EXPECT_LT(posBefore, posAfter);
        }
    }
}

// The in-place sort stands in for std::stable_sort wherever a list is put in
// distance order (the shaped areas of the area attacks), so it must give the
// very same order: a seeded table of random lists, with many ties, duplicates
// and every centre of the board, against the library's stable sort.
TEST_F(BoardItemUtilTest, InPlaceSortGivesTheStableSortsOrderOnRandomLists) {
    MakeBoard(
        "R G B Y P R\n"
        "G B Y P R G\n"
        "B Y P R G B\n"
        "Y P R G B Y");
    std::vector<BoardItem*> all;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            all.push_back(board->GetDiz({x, y}));
    engine::Random::InitState(2024);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const int length = engine::Random::Range(0, 40);
        std::vector<BoardItem*> items;
        for (int i = 0; i < length; ++i)
            items.push_back(all[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(all.size())))]);
        const IntVector2 centre{engine::Random::Range(-1, 7), engine::Random::Range(-1, 5)};
        std::vector<BoardItem*> expected = items;
        std::stable_sort(expected.begin(), expected.end(), [&](BoardItem* a, BoardItem* b) {
            return BoardItemUtil::ManhattanDistance(*a, centre) <
                   BoardItemUtil::ManhattanDistance(*b, centre);
        });
        BoardItemUtil::SortBoardItemListByManhattanDistance(items, centre);
        ASSERT_EQ(items, expected);
    }
}

}  // namespace
