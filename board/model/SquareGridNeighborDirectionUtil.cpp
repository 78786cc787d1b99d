/*
 * Turns a set of neighbour flags clockwise in quarter steps, sending the set through the table
 * once per turn.
 */
#include "board/model/SquareGridNeighborDirectionUtil.h"

namespace {

using D = SquareGridNeighborDirection;

// Each flag with its image under one clockwise quarter turn.
constexpr std::array<std::pair<D, D>, 9> QUARTER_TURN{{
    {D::Center, D::Center},
    {D::Up, D::Right},
    {D::Right, D::Down},
    {D::Down, D::Left},
    {D::Left, D::Up},
    {D::Upper_Left, D::Upper_Right},
    {D::Upper_Right, D::Lower_Right},
    {D::Lower_Right, D::Lower_Left},
    {D::Lower_Left, D::Upper_Left},
}};

// Builds a fresh set from the untouched input, so a flag already turned is not turned again: Up
// with Right becomes Right with Down.
D TurnOnce(D set) {
    D result = D::None;
    for (const auto& [from, to] : QUARTER_TURN) {
        if (SharesAnyFlag(set, from))
            result |= to;
    }
    return result;
}

}  // namespace

SquareGridNeighborDirection SquareGridNeighborDirectionUtil::RotateNeighbourDirection(
    SquareGridNeighborDirection startDirection, int numClockwiseRotations) {
    // A negative count would make % negative; normalise it to 0..3.
    const int turns = ((numClockwiseRotations % 4) + 4) % 4;
    // The count is 0 to 3 by now: -1 became 3 turns, 5 became 1.
    if (turns == 0)
        return startDirection;
    D result = startDirection;
    for (int i = 0; i < turns; ++i)
        result = TurnOnce(result);
    return result;
}
