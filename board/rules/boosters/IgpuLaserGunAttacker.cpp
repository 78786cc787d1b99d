/*
 * Gives each item in the gun's cross the moment and the look of its break. The delay is the
 * target's index in the sweep times one step, plus the time to raise the gun. The animation shows
 * a pooled effect with a random sound and then fades the sprite. Both resolve their board through
 * BoardFor, so timing and effect agree on it.
 */
#include "board/rules/boosters/IgpuLaserGunAttacker.h"

#include <memory>

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/BoardSfx.h"
#include "commands/core/SerialCommand.h"
#include "commands/pools/RecycleObejectBackToDeltaPool.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/assets/Resources.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/PooledGameBoardEffect.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::SerialCommand;

IgpuLaserGunAttacker::IgpuLaserGunAttacker(IntVector2 groundZeroIntVector2, GameBoard* inGameBoard)
    : _groundZeroIntVector2(groundZeroIntVector2), _gameBoard(inGameBoard) {}

// The constructor's board comes first, so that all targets are timed on one board size.
GameBoard* IgpuLaserGunAttacker::BoardFor(const BoardItem* target) const {
    if (GameBoard* board = _gameBoard.Get())
        return board;
    return target ? target->OnGameBoard() : nullptr;
}

float IgpuLaserGunAttacker::DelayBetweenItemHits(const BoardItem* target) const {
    const GameBoard* board = BoardFor(target);
    if (!board)
        return 0.0f;
    // The cross has width + height - 1 cells: the aimed cell is in both lines.
    const int cells = board->BoardSize().x + board->BoardSize().y - 1;
    // On a 9 by 9 board the cross has 17 cells, so a step is 1.3 / 17, about 0.076 seconds. The
    // test keeps a board without cells from dividing by zero or giving a negative step.
    return cells > 0 ? _BLAST_TIME / static_cast<float>(cells) : 0.0f;
}

int IgpuLaserGunAttacker::GetIndexFromGroundZero(const BoardItem* target) const {
    const GameBoard* board = BoardFor(target);
    if (!board || !target)
        return 0;
    const int height = board->BoardSize().y;
    const IntVector2 cell = target->CurrentIndices();
    // Row 0 is the bottom: with height 9, y = 8 gives 1 and y = 0 gives 9. The aimed cell lies in
    // both lines and is counted here, with the column. Any other target is taken to be in the row
    // without a look at its y, so column 2 gives 9 + 2 + 1 = 12.
    if (cell.x == _groundZeroIntVector2.x)
        return height - cell.y;
    return height + cell.x + 1;
}

float IgpuLaserGunAttacker::GetBreakAnimationDelayForTarget(const BoardItem* target) const {
    return DelayBetweenItemHits(target) * static_cast<float>(GetIndexFromGroundZero(target)) +
           _DELAY_BEFORE_BLASTOFF;
}

void IgpuLaserGunAttacker::PlayRandomGunHit() {
    const int index = engine::Random::Range(0, static_cast<int>(_gunHits.size()));
    PlayBoardSfx(_gunHits[static_cast<std::size_t>(index)]);
}

void IgpuLaserGunAttacker::ShowHitEffect(GameBoard* board, const engine::Vector3& at) {
    PooledGameBoardEffect effect(board, HIT_EFFECT_NAME, HIT_EFFECT_POOL_SIZE);
    // A board without the effect's template still plays the sound and the fade.
    if (!board || !engine::Resources::HasTemplate(effect.PoolKey()))
        return;
    engine::GameObject* shown = effect.PooledObject();
    if (!shown)
        return;
    engine::Transform* transform = shown->GetTransform();
    transform->SetPosition({at.x, at.y, transform->Position().z});
    shown->SetActive(true);
    // The return to the pool runs as its own command, because the effect's 3 seconds far outlast
    // the 0.35 second fade of the break animation.
    engine::MakePooled<RecycleObejectBackToDeltaPool>(effect.Pool(), shown, HIT_EFFECT_LIFETIME)
        ->Execute();
}

CommandPtr IgpuLaserGunAttacker::GetBreakAnimationForTarget(const BoardItem* target) const {
    auto animation = engine::MakePooled<SerialCommand>();
    GameBoard* board = BoardFor(target);
    // The empty animation is returned instead of null, so a caller can play the result either way.
    if (!target || !board)
        return animation;
    // The effect is taken from its pool only when the hit plays, so a break
    // animation that is never played (a visual that plays its own) holds none.
    const engine::Vector3 at = target->GetTransform()->Position();
    // The action holds the position by value and the board by Ref, and does not touch the target,
    // which may have moved or been reused by then.
    animation->AddAction([board = engine::Ref<GameBoard>(board), at] {
        ShowHitEffect(board.Get(), at);
        PlayRandomGunHit();
    });
    const BoardItemVisual* visual = target->Visuals();
    if (engine::SpriteRenderer* sprite = visual ? visual->DisplaySprite() : nullptr)
        animation->AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            sprite, engine::Color(1.0f, 1.0f, 1.0f, 0.0f), _ATTACKEE_REMOVAL_SHRINK_DURATION,
            engine::EaseType::SineIn));
    return animation;
}
