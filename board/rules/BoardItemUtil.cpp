#include "board/rules/BoardItemUtil.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>

#include "board/model/BoardItem.h"
#include "board/model/ClassicDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"

namespace {

// Colour counts in the order each colour was first met. A diz colour is one bit
// of a 32-bit mask, so there is room for every colour plus None and the masks.
struct ColorCounts {
    struct Entry {
        DizColor color;
        int count;
    };
    static constexpr std::size_t CAPACITY = 40;

    void Add(DizColor color) {
        for (std::size_t i = 0; i < size; ++i) {
            if (entries[i].color == color) {
                ++entries[i].count;
                return;
            }
        }
        // Unreachable with real colours; a surplus value is left uncounted
        // rather than written past the table.
        if (size < CAPACITY)
            entries[size++] = {color, 1};
    }

    std::array<Entry, CAPACITY> entries{};
    std::size_t size = 0;
};

}  // namespace

int BoardItemUtil::ManhattanDistance(const BoardItem& boardItem, IntVector2 targIdx) {
    const IntVector2 cell = boardItem.CurrentIndices();
    return std::abs(cell.x - targIdx.x) + std::abs(cell.y - targIdx.y);
}

std::vector<BoardItem*> BoardItemUtil::GetSortBoardItemListByManhattanDistance(
    const std::vector<BoardItem*>& inList, IntVector2 targIdx) {
    std::vector<BoardItem*> sorted = inList;
    SortBoardItemListByManhattanDistance(sorted, targIdx);
    return sorted;
}

void BoardItemUtil::SortBoardItemListByManhattanDistance(std::vector<BoardItem*>& inOutList,
                                                         IntVector2 targIdx) {
    // Insertion sort: stable like std::stable_sort but with no buffer to
    // allocate, and target lists are at most a board's worth of items.
    for (std::size_t i = 1; i < inOutList.size(); ++i) {
        BoardItem* item = inOutList[i];
        const int distance = ManhattanDistance(*item, targIdx);
        std::size_t j = i;
        for (; j > 0 && ManhattanDistance(*inOutList[j - 1], targIdx) > distance; --j)
            inOutList[j] = inOutList[j - 1];
        inOutList[j] = item;
    }
}

DizColor BoardItemUtil::GetRandomDizColorToAttack(GameBoard* board, int inMinCount) {
    if (!board)
        throw engine::ArgumentNullException("board");
    ColorCounts counts;
    board->ItemPicker().ForeachDiz([&counts](Diz& diz) {
        if (dynamic_cast<ClassicDiz*>(&diz))
            counts.Add(diz.GetDizColor());
    });
    DizColor mostFrequent = DizColor::None;
    int highest = 0;
    std::array<DizColor, ColorCounts::CAPACITY> eligible{};
    int eligibleCount = 0;
    for (std::size_t i = 0; i < counts.size; ++i) {
        const ColorCounts::Entry& entry = counts.entries[i];
        if (entry.count > highest) {
            highest = entry.count;
            mostFrequent = entry.color;
        }
        if (entry.count >= inMinCount)
            eligible[static_cast<std::size_t>(eligibleCount++)] = entry.color;
    }
    if (eligibleCount > 0)
        return eligible[static_cast<std::size_t>(engine::Random::Range(0, eligibleCount))];
    return mostFrequent;
}

void BoardItemUtil::PruneClaimedItems(const IAttacker* attacker,
                                      std::vector<BoardItem*>& chainReactionPicked) {
    std::erase_if(chainReactionPicked, [attacker](const BoardItem* item) {
        const IAttacker* claim = item->HitClaimedByAttacker();
        return claim != nullptr && claim != attacker;
    });
}
