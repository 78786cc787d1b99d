/*
 * Plays the hits and the break of a nesting diz and lets its bomb appear during that break.
 * GetBreakAnimation keeps the animation it built, and CollectAndQueueBombVisual adds the bomb's
 * growth to it, so the break has to be requested first for the two to run together. Initialize
 * drops the kept animation, so a reused visual can't attach a bomb to an earlier diz's break.
 */
#include "presentation/NestingDizVisual.h"

#include <algorithm>

#include "board/model/BoardItem.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/GameBoard.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using KeloDesignPatterns::Command::ParallelCommand;

void NestingDizVisual::Initialize(BoardItem* onBoardItem) {
    BoardItemVisual::Initialize(onBoardItem);
    _cachedBreakAnimation.reset();
}

// With two sounds the index is clamped to 0..1: 1 life gives index 0, 2 lives give 1, 5 lives also
// give 1, and 0 lives give -1, raised to 0.
BoardVisualServices::SfxId NestingDizVisual::HitSoundFor(int livesRemaining) {
    const int last = static_cast<int>(_nestingHits.size()) - 1;
    return _nestingHits[static_cast<std::size_t>(std::clamp(livesRemaining - 1, 0, last))];
}

void NestingDizVisual::Hit(IAttacker* attacker) {
    BoardItemVisual::Hit(attacker);
    const BoardItem* item = OnBoardItem();
    const DamageControlForBoardItems* lives = item ? item->DamageControl() : nullptr;
    // One value shared by all queued hits: if hits leaving 2 and then 1 are queued before either
    // plays, both sound as for 1. An item without damage control counts as 0.
    _bakedLivesRemaining = lives ? lives->livesRemaining : 0;
    engine::Ref<NestingDizVisual> self(this);
    engine::Ref<GameBoard> board(OnGameBoard());
    // By the lives of the latest hit queued, read when this one plays.
    _additonalSimpleHitEffects->AddAction([self, board] {
        NestingDizVisual* visual = self.Get();
        if (GameBoard* onBoard = board.Get(); visual && onBoard)
            onBoard->VisualServices().PlaySfx(HitSoundFor(visual->_bakedLivesRemaining));
    });
    AddEffect(PARTICLES, NewestQueuedRemoval(), *_additonalSimpleHitEffects);
}

KeloDesignPatterns::Command::CommandPtr NestingDizVisual::GetBreakAnimation() {
    auto animation = engine::MakePooled<ParallelCommand>();
    animation->AddAction(SfxAction(BoardVisualServices::SfxId::NestingHit_01));
    AddEffect(PARTICLES, *animation, *animation);
    engine::Ref<engine::GameObject> self(GetGameObject());
    animation->AddAction([self] {
        if (engine::GameObject* object = self.Get())
            object->SetActive(false);
    });
    // The diz is hidden by an action rather than after this wait. The wait keeps the parallel
    // animation running for 0.4 seconds, long enough for the bomb's 0.3 second growth.
    animation->AddCommand(
        engine::MakePooled<KeloDesignPatterns::Command::WaitCommand>(DURATION_OF_BREAK_ANIMATION));
    _cachedBreakAnimation = animation;
    return animation;
}

void NestingDizVisual::CollectAndQueueBombVisual(BoardItemVisual* bombVisual) {
    if (!bombVisual)
        return;
    engine::Ref<engine::GameObject> bomb(bombVisual->GetGameObject());
    auto popIn = [bomb] {
        engine::MakePooled<GameObjectZestScaleTo>(bomb.Get(), engine::Vector3::One(),
                                                  _DURATION_OF_SCALE_UP_ANIMATION,
                                                  engine::EaseType::BackOut)
            ->Execute();
    };
    if (_cachedBreakAnimation)
        _cachedBreakAnimation->AddAction(popIn);
    else
        popIn();  // No break of its own to ride along: the bomb shows at once.
}
