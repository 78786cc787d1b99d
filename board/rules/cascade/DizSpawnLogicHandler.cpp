#include "board/rules/cascade/DizSpawnLogicHandler.h"

#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "flow/game/GameDirector.h"
#include "foundation/extensions/CollectionsExtensions.h"

namespace {

// The running game's anchor goal, or null (also on a board without a game).
const GoalProgress* AnchorGoalOf(const GameBoard& board) {
    const GameDirector* director = board.OnGameDirector();
    if (!director || !director->HasGameState())
        return nullptr;
    return director->StateManager().GetGoalProgressByBoardItemType(BoardItemType::AnchorDiz);
}

int CountAnchorsOn(const GameBoard& board) {
    int count = 0;
    board.ItemPicker().ForeachDiz([&count](const Diz& diz) {
        if (diz.GetBoardItemType() == BoardItemType::AnchorDiz)
            ++count;
    });
    return count;
}

}  // namespace

DizDescriptor DizSpawnLogicHandler::GetDizDescriptorToSpawn(IntVector2 targetIndices) {
    if (ShouldSpawnAnchorInColumn(targetIndices.x)) {
        _recentlySinkedAnchorDizColIdx.erase(targetIndices.x);
        return DizDescriptor(BoardItemType::AnchorDiz, DizColor::None);
    }
    // An empty colour list draws nothing and gives None.
    return DizDescriptor(BoardItemType::ClassicDiz,
                         KeloUtilities::CollectionsExtensions::RandomElement(
                             _gameBoard->CurrentAvailableColorOptions()));
}

bool DizSpawnLogicHandler::ShouldSpawnAnchorInColumn(int column) const {
    const GoalProgress* anchorGoal = AnchorGoalOf(*_gameBoard);
    if (!anchorGoal || !_recentlySinkedAnchorDizColIdx.contains(column))
        return false;
    // The anchors still on their way down count toward what is left to sink.
    return CountAnchorsOn(*_gameBoard) < anchorGoal->RemainingProgress();
}
