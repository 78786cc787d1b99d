#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/AsciiBoard.h"

namespace solvane::testing {

// Boards and checks the shuffle tests share.

// No diz completes a shape in one move; the anchor and the chained G stay put,
// the ten classic davi around them may move.
constexpr const char* STUCK_WITH_HELD_DAVI =
    "R G B Y\n"
    "B a R G^\n"
    "R G B Y";

// Every token of the board in the notation, top row first.
inline std::vector<std::string> Tokens(const GameBoard& board) {
    std::istringstream in(AsciiBoard::Describe(board));
    std::vector<std::string> tokens;
    std::string token;
    while (in >> token)
        tokens.push_back(token);
    return tokens;
}

// A diz the shuffle must leave where it is: a kind that never shuffles, or one
// under a block or chain tile.
inline bool IsHeldToken(const std::string& token) {
    return std::string("agn").find(token.front()) != std::string::npos ||
           token.find_first_of("*^") != std::string::npos;
}

// The held tokens in place and the free tokens as a sorted multiset.
struct ShuffleInvariant {
    std::vector<std::string> held;
    std::vector<std::string> freeMultiset;
    bool operator==(const ShuffleInvariant&) const = default;
};

inline ShuffleInvariant InvariantOf(const GameBoard& board) {
    ShuffleInvariant invariant;
    for (const std::string& token : Tokens(board)) {
        const bool held = IsHeldToken(token);
        invariant.held.push_back(held ? token : "_");
        if (!held)
            invariant.freeMultiset.push_back(token);
    }
    std::sort(invariant.freeMultiset.begin(), invariant.freeMultiset.end());
    return invariant;
}

// Every diz is where the board holds it, named after that cell, its object at
// the cell's centre.
inline void ExpectDaviSettledInTheirCells(GameBoard& board) {
    board.ItemPicker().ForeachBoardSpace([&board](BoardSpace& space) {
        Diz* diz = space.HeldDiz();
        if (!diz)
            return;
        const IntVector2 cell = space.CurrentIndices();
        EXPECT_EQ(diz->CurrentIndices(), cell);
        EXPECT_EQ(diz->GetGameObject()->Name(), BoardItem::NameFor(diz->GetBoardItemType(), cell));
        const engine::Vector2 centre = board.IndicesToLocalPosition(cell);
        EXPECT_FLOAT_EQ(diz->GetTransform()->LocalPosition().x, centre.x);
        EXPECT_FLOAT_EQ(diz->GetTransform()->LocalPosition().y, centre.y);
        EXPECT_FALSE(diz->NeedShuffleToIndices());
    });
}

}  // namespace solvane::testing
