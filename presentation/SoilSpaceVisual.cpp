/*
 * Adds to the base reveal of a soil cell a report to the game director, a random spread sound and
 * a particle effect.
 */
#include "presentation/SoilSpaceVisual.h"

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "flow/game/GameDirector.h"

void SoilSpaceVisual::AddRevealAnimationToRemovalQueue(IAttacker* attacker) {
    BoardItemVisual::AddRevealAnimationToRemovalQueue(attacker);
    _cachedOnBoardItem.Reset(OnBoardItem());
    engine::Ref<BoardItem> item = _cachedOnBoardItem;
    engine::Ref<GameBoard> board(OnGameBoard());
    // Runs only when the reveal plays, so both refs are looked up again then: a lost board stops
    // everything, while a lost item skips just the report and the sound still plays.
    _additonalSimpleRevealEffects->AddAction([item, board, sounds = _SpreadSFX()] {
        BoardItem* revealed = item.Get();
        GameBoard* onBoard = board.Get();
        if (!onBoard)
            return;
        if (GameDirector* director = onBoard->OnGameDirector(); revealed && director)
            director->BoardItemCleared(revealed->GetBoardItemType(), revealed->GetDizColor(), true);
        BoardVisualServices& services = onBoard->VisualServices();
        services.PlaySfx(sounds[static_cast<std::size_t>(
            services.RandomSoundIndex(static_cast<int>(sounds.size())))]);
    });
    AddEffect(_SpawnParticles(), NewestQueuedRemoval(), *_additonalSimpleRevealEffects);
}
