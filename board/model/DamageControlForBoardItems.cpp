/*
 * Finds the item beside it on first use and passes the remaining lives to that item's visual.
 */
#include "board/model/DamageControlForBoardItems.h"

#include "board/model/BoardItem.h"
#include "engine/core/GameObject.h"
#include "presentation/BoardItemVisual.h"

BoardItem* DamageControlForBoardItems::OnBoardItem() const {
    if (!_onBoardItem_)
        _onBoardItem_.Reset(GetComponent<BoardItem>());
    return _onBoardItem_.Get();
}

void DamageControlForBoardItems::Initialize() {
    // livesRemaining must be set before this call, as its current value is what gets shown.
    const BoardItem* item = OnBoardItem();
    if (BoardItemVisual* visual = item ? item->Visuals() : nullptr)
        visual->UpdateDamageControlVisualsIfNecessary(livesRemaining);
}
