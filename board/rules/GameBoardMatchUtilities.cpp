#include "board/rules/GameBoardMatchUtilities.h"

#include "board/model/Diz.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/GameBoardGlobs.h"
#include "board/rules/PaintedBoardMatches.h"

bool GameBoardMatchUtilities::CanItemBeMatched(const BoardItem* curBoardItem,
                                               const BoardItem* originItem) {
    const auto* diz = dynamic_cast<const Diz*>(curBoardItem);
    return diz && originItem &&
           Diz::AreDizColorsCompatible(diz->GetDizColor(), originItem->GetDizColor()) &&
           diz->CanBeMatched();
}

bool GameBoardMatchUtilities::AddBreakablesViaGlobAndMatchShapeBoolMatrix(
    std::vector<BoardItem*>* outList, const BoardItemGlob& glob, IntVector2 globOrigin,
    const Array2D<bool>& shapeBoolMatrix, int numberOfDaviInShape) {
    // Items go straight into the caller's list and are taken back when the
    // placement fails, so no scratch list is needed.
    const std::size_t before = outList ? outList->size() : 0;
    int found = 0;
    for (int y = 0; y < shapeBoolMatrix.Length1(); ++y) {
        for (int x = 0; x < shapeBoolMatrix.Length0(); ++x) {
            if (!shapeBoolMatrix.At(x, y))
                continue;
            BoardItem* item = glob.GlobGridAt(globOrigin.x + x, globOrigin.y + y);
            if (!item || !CanItemBeMatched(item, glob.OriginItem())) {
                if (outList)
                    outList->resize(before);
                return false;
            }
            ++found;
            if (outList)
                outList->push_back(item);
        }
    }
    if (found >= numberOfDaviInShape)
        return true;
    if (outList)
        outList->resize(before);
    return false;
}

bool GameBoardMatchUtilities::IsGlobMatchWorthy(std::vector<BoardItem*>* outList,
                                                const BoardItemGlob& glob,
                                                const Array2D<bool>& shapeBoolMatrix,
                                                int numberOfDaviInShape) {
    const IntVector2 size = glob.GlobSize();
    for (int py = 0; py <= size.y - shapeBoolMatrix.Length1(); ++py) {
        for (int px = 0; px <= size.x - shapeBoolMatrix.Length0(); ++px) {
            if (AddBreakablesViaGlobAndMatchShapeBoolMatrix(outList, glob, {px, py},
                                                            shapeBoolMatrix, numberOfDaviInShape))
                return true;
        }
    }
    return false;
}

bool GameBoardMatchUtilities::IsGlobShapeCompatible(std::vector<BoardItem*>* outList,
                                                    const BoardItemGlob& glob,
                                                    const BoardItemMatchShape& shape) {
    const IntVector2 size = glob.GlobSize();
    for (const Array2D<bool>& grid : shape.GetAllGridCoordinatesForShapeRotations()) {
        if (grid.Length0() > size.x || grid.Length1() > size.y)
            continue;
        if (IsGlobMatchWorthy(outList, glob, grid, shape.TotalDaviInShape()))
            return true;
    }
    return false;
}

const BoardItemMatchShape* GameBoardMatchUtilities::FindFirstCompatibleShape(
    std::vector<BoardItem*>* outList, const BoardItemGlob& glob,
    std::span<const BoardItemMatchShape> shapes) {
    for (const BoardItemMatchShape& shape : shapes) {
        if (IsGlobShapeCompatible(outList, glob, shape))
            return &shape;
    }
    return nullptr;
}

std::vector<const BoardItemGlob*> GameBoardMatchUtilities::GetMatchWorthyGlobs(
    const GameBoardGlobs& globs) {
    std::vector<const BoardItemGlob*> worthy;
    GetMatchWorthyGlobs(globs, PaintedBoardMatches::GetAllShapes(), worthy);
    return worthy;
}

void GameBoardMatchUtilities::GetMatchWorthyGlobs(const GameBoardGlobs& globs,
                                                  std::span<const BoardItemMatchShape> shapes,
                                                  std::vector<const BoardItemGlob*>& outGlobs) {
    outGlobs.clear();
    for (const BoardItemGlob& glob : globs.GlobsOnBoard()) {
        if (FindFirstCompatibleShape(nullptr, glob, shapes))
            outGlobs.push_back(&glob);
    }
}
