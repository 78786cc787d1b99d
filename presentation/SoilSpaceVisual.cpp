#include "presentation/SoilSpaceVisual.h"

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "flow/game/GameDirector.h"

void SoilSpaceVisual::AddRevealAnimationToRemovalQueue(IAttacker* attacker) {
    BoardItemVisual::AddRevealAnimationToRemovalQueue(attacker);
    _cachedOnBoardItem.Reset(OnBoardItem());
    engine::Ref<BoardItem> item = _cachedOnBoardItem;
    engine::Ref<GameBoard> board(OnGameBoard());
    _additonalSimpleRevealEffects->AddAction([item, board] {
        BoardItem* revealed = item.Get();
        GameDirector* director = board ? board->OnGameDirector() : nullptr;
        if (revealed && director)
            director->BoardItemCleared(revealed->GetBoardItemType(), revealed->GetDizColor(), true);
    });
}
