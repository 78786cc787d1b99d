#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "board/rules/BoardItemGlob.h"
#include "engine/core/Ref.h"

class BoardItem;
class Diz;
class GameBoard;

// The globs of a board, of the two davi of a proposed swap or of one diz: the
// four-connected groups of more than MIN_ITEMS_PER_GLOB matchable classic davi
// of one colour, each found breadth first from its origin, neighbours taken
// right, left, up, down. Each diz joins at most one glob of one search.
//
// The constructors search at once. An object may also be kept and searched
// again (Search...): its lists, globs and visited set are reused, so repeated
// searches allocate nothing once warm.
class GameBoardGlobs {
public:
    // A group becomes a glob only with MORE items than this.
    static constexpr int MIN_ITEMS_PER_GLOB = 2;
    static constexpr int MAX_GLOB_WAVES = 100;
    static constexpr const char* CAPPED_OUT_MESSAGE =
        "GLOBS CAPPED OUT SEARCHES AT 100! THIS SHOULD NEVER HAPPEN!";

    GameBoardGlobs() = default;
    // The whole board, in board order.
    explicit GameBoardGlobs(GameBoard* inGameBoard);
    GameBoardGlobs(GameBoard* inGameBoard, Diz* dizA);
    // dizA is searched first.
    GameBoardGlobs(GameBoard* inGameBoard, Diz* dizA, Diz* dizB);

    // Forget the previous results and search again.
    void SearchWholeBoard(GameBoard* inGameBoard);
    void SearchDiz(GameBoard* inGameBoard, Diz* dizA);
    void SearchSwappedDavi(GameBoard* inGameBoard, Diz* dizA, Diz* dizB);
    // Two more searches on this object's board, dizA first.
    void CreateGlobsForSwappedDavi(Diz* dizA, Diz* dizB);

    std::span<const BoardItemGlob> GlobsOnBoard() const {
        return {_globsOnBoard.data(), _globCount};
    }

    // A diz not yet taken by this object's searches, of a colour compatible
    // with the item being expanded, that can be matched.
    bool IsItemAbleToGlob(const BoardItem* curBoardItem, const BoardItem* originItem) const;

    // Developer aid: every glob's index, size and origin colour on the log.
    void LogDebugGlobs() const;

private:
    void Begin(GameBoard* inGameBoard);
    void CreateGlobsForAllDavi();
    void GlobSearch(Diz* inOriginDiz);
    // Appends the item's new neighbours to the frontier, taking each at once.
    void AddNewNeighbours(BoardItem& item);
    bool IsTaken(const BoardItem& item) const;
    void Take(const BoardItem& item);
    // IsItemAbleToGlob for an item known to be a diz: the search asks it for
    // every neighbour of every diz, and the cast would be most of its cost.
    bool IsDizAbleToGlob(const Diz& diz, const BoardItem& originItem) const;
    BoardItemGlob& NextGlob();

    engine::Ref<GameBoard> _gameBoard;
    // Every cell whose diz a search of this object took, glob or not.
    std::vector<std::uint64_t> _allItemsWithinGlobs;
    int _boardRows = 0;
    int _cellCount = 0;
    // Reused globs; the first _globCount are this search's.
    std::vector<BoardItemGlob> _globsOnBoard;
    std::size_t _globCount = 0;
    std::vector<BoardItem*> _frontier;
    std::vector<BoardItem*> _wave;
};
