#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/rules/AnyMoveSearch.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/GameBoardGlobs.h"
#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class BoardItemGlob;
class BoardItemMatch;
class BoardItemMatchShape;
class Diz;
class GameBoard;

// The lists one possible-move search (or match question) works in. A search
// holds one for its whole run, so searches never share state; a caller that
// keeps one (each game board keeps one) searches again without allocating.
class PotentialMatchSearchScratch {
public:
    std::vector<Diz*> connectionTestableDavi;
    std::vector<Diz*> potentialDizConnectionNeighbours;
    std::vector<Diz*> potentialPowerUpDaviForConnection;
    std::vector<Diz*> possibleConnectionsToPowerUp;
    std::vector<BoardItem*> matchedItems;
    std::vector<IntVector2> matchedCells;
    GameBoardGlobs globs;
    // The yes/no question's tables.
    AnyMoveSearch anyMove;
    // Set while a search runs on these lists; a search that finds them taken
    // (one started from inside another) works in lists of its own.
    bool inUse = false;
};

// The shape test: lays a match shape, in each of its allowed orientations and
// at each placement inside a glob's box, over the glob's grid and takes the
// first placement whose cells all hold matchable davi of the glob's colour.
// Orientations are tried Normal, Clockwise, Counterclockwise, OneEighty;
// placements bottom row first, left to right. The matched davi are appended
// to the output list (which may be null) only on success, in the order the
// shape's cells are visited: bottom row first, left to right.
//
// Nothing is allocated beyond the growth of the caller's list.
//
// The possible-move search lists every move the player could make: first the
// swaps that set off a power-up (power-ups in board order, partners right,
// left, up, down), then the one-cell moves that complete a match shape, the
// movable davi tried from the last column to the first and, inside a column,
// from the top row down. A trial move swaps two davi in the model and swaps
// them back; no visual moves, nothing is renamed or marked, and the board is
// left as it was found.
class GameBoardMatchUtilities {
public:
    GameBoardMatchUtilities() = delete;

    // --- Possible moves ------------------------------------------------------
    // Appends every possible move in search order; the list is not cleared.
    static void GetAllGameBoardPotentialMatches(GameBoard* gameBoard,
                                                std::vector<BoardItemPotentialMatch>& outMatches);
    static void GetAllGameBoardPotentialMatches(GameBoard* gameBoard,
                                                std::vector<BoardItemPotentialMatch>& outMatches,
                                                PotentialMatchSearchScratch& scratch);
    // The full search, keeping in order only the moves whose cells all lie in
    // the white list.
    static void GetGameBoardPotentialMatches(GameBoard* gameBoard,
                                             std::vector<BoardItemPotentialMatch>& outMatches,
                                             std::span<const IntVector2> idxWhiteList);
    // Whether the full list would hold at least one move; the same search, ended
    // at the first move found and building no list.
    static bool HasAnyGameBoardPotentialMatch(GameBoard* gameBoard);
    static bool HasAnyGameBoardPotentialMatch(GameBoard* gameBoard,
                                              PotentialMatchSearchScratch& scratch);

    // Whether some glob of the whole board fits a shape: a ready match.
    static bool HasAnyMatchWorthyGlob(GameBoard* gameBoard);
    static bool HasAnyMatchWorthyGlob(GameBoard* gameBoard, PotentialMatchSearchScratch& scratch);

    // The match of the glob that dizA belongs to, if some shape fits it; the
    // matches have no origin and mark nothing.
    static void GetGameBoardMatchesForDiz(GameBoard* gameBoard, Diz* dizA,
                                          std::vector<std::unique_ptr<BoardItemMatch>>& outMatches);
    // Marks the items for removal only when asked.
    static std::unique_ptr<BoardItemMatch> CreateMatch(GameBoard* gameBoard,
                                                       std::vector<BoardItem*> inItemsForMatch,
                                                       const BoardItemMatchShape& shape,
                                                       bool markMatchesForRemoval);
    // A move holding a copy of the cells.
    static BoardItemPotentialMatch CreatePotentialMatch(
        std::span<const IntVector2> itemsInPotentialMatch,
        std::optional<IntVector2> itemToCompleteMatch, std::optional<IntVector2> itemBlockingMatch,
        const BoardItemMatchShape* shape);

    // --- Shape test ------------------------------------------------------------

    static bool IsGlobShapeCompatible(std::vector<BoardItem*>* outList, const BoardItemGlob& glob,
                                      const BoardItemMatchShape& shape);
    // One orientation.
    static bool IsGlobMatchWorthy(std::vector<BoardItem*>* outList, const BoardItemGlob& glob,
                                  const Array2D<bool>& shapeBoolMatrix, int numberOfDaviInShape);
    // One placement, the grid's lower left cell on `globOrigin` of the glob's box.
    static bool AddBreakablesViaGlobAndMatchShapeBoolMatrix(std::vector<BoardItem*>* outList,
                                                            const BoardItemGlob& glob,
                                                            IntVector2 globOrigin,
                                                            const Array2D<bool>& shapeBoolMatrix,
                                                            int numberOfDaviInShape);
    // A diz of a colour compatible with the origin's that can be matched.
    static bool CanItemBeMatched(const BoardItem* curBoardItem, const BoardItem* originItem);

    // The first shape of the list that fits the glob, or null; its davi are
    // appended to the list.
    static const BoardItemMatchShape* FindFirstCompatibleShape(
        std::vector<BoardItem*>* outList, const BoardItemGlob& glob,
        std::span<const BoardItemMatchShape> shapes);

    // The globs, in order, that some shape of PaintedBoardMatches fits; the
    // pointers lead into `globs`.
    static std::vector<const BoardItemGlob*> GetMatchWorthyGlobs(const GameBoardGlobs& globs);
    // The same into a list the caller keeps (cleared first).
    static void GetMatchWorthyGlobs(const GameBoardGlobs& globs,
                                    std::span<const BoardItemMatchShape> shapes,
                                    std::vector<const BoardItemGlob*>& outGlobs);

private:
    // The one search behind the list and the yes/no question: with a list it
    // finds every move, without one it stops at the first.
    static bool SearchPotentialMatches(GameBoard& board, PotentialMatchSearchScratch& scratch,
                                       std::vector<BoardItemPotentialMatch>* outMatches);
    static bool SearchPowerUpSwaps(GameBoard& board, PotentialMatchSearchScratch& scratch,
                                   std::vector<BoardItemPotentialMatch>* outMatches);
    static bool SearchMatchMoves(GameBoard& board, PotentialMatchSearchScratch& scratch,
                                 std::vector<BoardItemPotentialMatch>* outMatches);
    // Moves dizA into the partner's cell, looks for the match of dizA's glob
    // there, and moves both back.
    static bool TryMatchMove(GameBoard& board, PotentialMatchSearchScratch& scratch, Diz& dizA,
                             Diz& partner, std::vector<BoardItemPotentialMatch>* outMatches);
};
