/*
 * Gives a block tile a random knock and splinters on a hit, and a sound, a burst and a shrink to
 * nothing on a break.
 */
#include "presentation/BlockTileVisual.h"

#include <memory>

#include "board/model/GameBoard.h"
#include "commands/core/ParallelCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"

// Without a board there is no one to draw a random index, so the first knock is used.
BoardVisualServices::SfxId BlockTileVisual::_HitSFX() {
    GameBoard* board = OnGameBoard();
    const int count = static_cast<int>(_blockHits.size());
    return _blockHits[static_cast<std::size_t>(
        board ? board->VisualServices().RandomSoundIndex(count) : 0)];
}

void BlockTileVisual::Hit(IAttacker* attacker) {
    BoardItemVisual::Hit(attacker);
    _additonalSimpleHitEffects->AddAction(SfxAction(_HitSFX()));
    AddEffect(_HitParticles(), NewestQueuedRemoval(), *_additonalSimpleHitEffects);
}

KeloDesignPatterns::Command::CommandPtr BlockTileVisual::GetBreakAnimation() {
    auto animation = engine::MakePooled<KeloDesignPatterns::Command::ParallelCommand>();
    animation->AddAction(SfxAction(_BreakSFX()));
    AddEffect(_BreakParticles(), *animation, *animation);
    // Runs beside the sound and burst, and scales the visual's whole object, not only its picture.
    animation->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3::Zero(), BREAK_SHRINK_DURATION, engine::EaseType::SineIn));
    return animation;
}
