#pragma once

#include <span>
#include <vector>

#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class BoardItemGlob;
class BoardItemMatchShape;
class GameBoardGlobs;

// The shape test: lays a match shape, in each of its allowed orientations and
// at each placement inside a glob's box, over the glob's grid and takes the
// first placement whose cells all hold matchable davi of the glob's colour.
// Orientations are tried Normal, Clockwise, Counterclockwise, OneEighty;
// placements bottom row first, left to right. The matched davi are appended
// to the output list (which may be null) only on success, in the order the
// shape's cells are visited: bottom row first, left to right.
//
// Nothing is allocated beyond the growth of the caller's list.
class GameBoardMatchUtilities {
public:
    GameBoardMatchUtilities() = delete;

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
};
