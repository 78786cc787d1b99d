#pragma once

#include "board/level/BoardSpaceDescriptor.h"
#include "board/model/BoardItemType.h"
#include "board/model/SpreadableType.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class Diz;
class GameBoard;

// The rules of soil and grass: which breaking diz may leave its spreadable
// behind, which neighbours let it, and the conversion of the cell's space.
// A cell converts at most once per attack phase; the claims are the board's
// (GameBoard::SpreadableClaims), emptied at the start of every attack phase.
class SpreadableUtil {
public:
    // A neighbour rule: the item lets the spreadable spread beside it.
    using NeighborPredicate = bool (*)(const BoardItem& item);

    SpreadableUtil() = delete;

    static bool IsBrokenDizSpreadable(SpreadableType type, const GameBoard& board, const Diz& diz);
    // Some item of the four orthogonal neighbours lets the spreadable spread.
    static bool HasSpreadableNeighbors(SpreadableType type, const GameBoard& board,
                                       IntVector2 indices);
    // Converts the diz's cell when it has a spreadable neighbour.
    static void SpreadSpreadableViaOrthogonalNeighbors(SpreadableType type, GameBoard& board,
                                                       Diz& brokenDiz, Diz* attackingDiz);
    // Converts the diz's cell, with no neighbour test.
    static void SpreadSpreadableViaBrokenDiz(SpreadableType type, GameBoard& board, Diz& brokenDiz,
                                             Diz* attackingDiz);
    // A new descriptor of the space kind the spreadable creates.
    static BoardSpaceDescriptor GetDescriptorForSpreadable(SpreadableType type);
    // The running game has a soil or a grass goal.
    static bool HasSpreadableGoal(const GameBoard& board);

    // The grass rule for Grass and GrassedPowerUp, the soil rule otherwise.
    static NeighborPredicate GetOrthogonalPredicateForType(SpreadableType type);
    // The space kinds the spreadable converts (a mask) and the kind it makes.
    static BoardItemType ReplacedSpaceKinds(SpreadableType type);
    static BoardItemType CreatedSpaceKind(SpreadableType type);
    // The kind of the space in the cell, None without one.
    static BoardItemType SpaceKindAt(const GameBoard& board, IntVector2 indices);

private:
    static bool OrthogonalSoilPredicate(const BoardItem& item);
    static bool OrthogonalGrassPredicate(const BoardItem& item);
    // What every neighbour rule asks besides the kind.
    static bool IsFreeNeighbor(const BoardItem& item);
};
