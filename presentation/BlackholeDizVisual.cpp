/*
 * Builds the commands for a blackhole's own explosion and for the flash and throw of each target
 * it breaks. The methods only assemble commands and hand them back; the explosion and the white
 * copies are already put in place while the commands are being built. A target's animation has two
 * parts, a serial lead-in for the flashes and a parallel throw, and AddOverlay adds to both, so
 * the order of the AddCommand calls is the order of play.
 */
#include "presentation/BlackholeDizVisual.h"

#include <memory>

#include "board/model/BoardItem.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/CompositeWithRoom.h"
#include "presentation/PooledGameBoardEffect.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

namespace {

const engine::Color OPAQUE_WHITE = engine::Color::White();
const engine::Color CLEAR_WHITE{1.0f, 1.0f, 1.0f, 0.0f};

// Works on its own copy of the point, so the caller's position stays as it was.
engine::Vector3 Nearer(engine::Vector3 point, float by) {
    point.z -= by;
    return point;
}

}  // namespace

// A target two cells away waits 0.1 + 2 x 1.3 x 0.085 = 0.321 s; at distance zero only the 0.1 s
// remain.
float BlackholeDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    return _DELAY_BEFORE_EXPLOSION +
           static_cast<float>(DistanceTo(target)) * RING_SPREAD * _DELAY_BETWEEN_ITEM_HITS;
}

void BlackholeDizVisual::Initialize(BoardItem* onBoardItem) {
    // The picture is switched on again below because GetBreakAnimation switches off its object,
    // not the visual's; a visual set up again would otherwise stay unseen.
    PowerUpDizVisual::Initialize(onBoardItem);
    // The picture vanished with the last explosion.
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        sprite->GetGameObject()->SetActive(true);
}

CommandPtr BlackholeDizVisual::GetBreakAnimation() {
    // The sound, the explosion's step, the picture's exit and the wait.
    auto animation = MakeCompositeWithRoom<ParallelCommand>(4);
    PooledGameBoardEffect explosion(OnGameBoard(), EffectPrefabPath(),
                                    PooledGameBoardEffect::ITEM_EFFECT_POOL_SIZE);
    explosion.PlaceExactlyAt(Nearer(GetTransform()->Position(), IN_FRONT));
    animation->AddAction(SfxAction(ExplosionSFX()));
    // The same composite is given twice because this break has no serial lead-in; AddOverlay
    // passes two different ones.
    explosion.AddPlaySteps(*animation, *animation);
    // The picture, not the visual's object: the object carries the queues that
    // play this break and send the visual home afterwards.
    engine::Ref<engine::SpriteRenderer> picture(DisplaySprite());
    // The reference is looked up when the action runs, so a picture that is gone by then, or was
    // never there, is skipped.
    animation->AddAction([picture] {
        if (engine::SpriteRenderer* sprite = picture.Get())
            sprite->GetGameObject()->SetActive(false);
    });
    // The steps above that make a sound or hide the picture take no time; this wait gives the
    // break its length.
    animation->AddCommand(engine::MakePooled<WaitCommand>(EXPLOSION_DURATION));
    return animation;
}

// A null target, or one without a visual, yields an empty serial command rather than null, so the
// caller can still add it to a queue.
CommandPtr BlackholeDizVisual::GetBreakAnimationForIAttacker(const BoardItem* target) {
    // At most the two flashes, the pause, the flight and the throw.
    auto serial = MakeCompositeWithRoom<SerialCommand>(5);
    BoardItemVisual* visual = target ? target->Visuals() : nullptr;
    if (!visual)
        return serial;
    // At most the copy's step, fade, move and shrink and the target's fade,
    // move and shrink.
    auto parallel = MakeCompositeWithRoom<ParallelCommand>(7);
    const engine::Vector3 from = GetTransform()->Position();
    const engine::Vector3 at = visual->GetTransform()->Position();
    // With the blackhole at x = 0 and the target at x = 2, the throw ends at 2 + 2 x 0.45 = 2.9.
    // Depth is stretched along with the rest, so both moves take only x and y from here and set
    // their own z.
    const engine::Vector3 moveAway = at + (at - from) * THROW_OUT_SHARE;
    const bool countsTowardGoal = target->WillItemContributeToGoalWhenCleared();
    // A target without a sprite gets no flash, but it is still thrown or sent to its goal.
    if (visual->DisplaySprite())
        AddOverlay(*visual, moveAway, countsTowardGoal, *serial, *parallel);
    // The goal flight moves the target itself, so the parallel part then holds only the copy's
    // steps; a throw as well would compete for the same object.
    if (countsTowardGoal) {
        serial->AddCommand(engine::MakePooled<WaitCommand>(GOAL_FLIGHT_PAUSE));
        serial->AddCommand(
            engine::MakePooled<BoardItemVisualFlyToUIGoalDisplayCommand>(OnGameBoard(), visual));
    } else {
        // The move's 0.05 s delay and 0.3 s run end together with the 0.35 s shrink.
        parallel->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
            visual->GetGameObject(), Nearer({moveAway.x, moveAway.y, at.z}, IN_FRONT),
            THROW_DURATION, engine::EaseType::ExpoIn, THROW_DELAY));
        parallel->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
            visual->GetGameObject(), engine::Vector3::Zero(), THROW_SHRINK_DURATION,
            engine::EaseType::ExpoIn));
    }
    serial->AddCommand(parallel);
    return serial;
}

void BlackholeDizVisual::AddOverlay(BoardItemVisual& visual, const engine::Vector3& moveAway,
                                    bool countsTowardGoal, SerialCommand& serial,
                                    ParallelCommand& parallel) {
    // Not checked for null here: the caller asks for the sprite before calling.
    engine::SpriteRenderer* targetSprite = visual.DisplaySprite();
    PooledGameBoardEffect overlay(OnGameBoard(), OVERLAY_EFFECT,
                                  PooledGameBoardEffect::ITEM_EFFECT_POOL_SIZE);
    // Right in front of the target's picture, placed there at once.
    engine::GameObject* copy =
        overlay.PlaceExactlyAt(Nearer(targetSprite->GetTransform()->Position(), IN_FRONT));
    auto* copySprite = copy ? copy->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (copySprite) {
        copySprite->SetSprite(targetSprite->GetSprite());
        // Starts fully clear, so the copy does not pop in white before its tint begins.
        copySprite->SetColor(CLEAR_WHITE);
        copySprite->SetSortingLayerID(targetSprite->SortingLayerID());
        copySprite->SetSortingOrder(targetSprite->SortingOrder() + 1);
        serial.AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            copySprite, OPAQUE_WHITE, FLASH_DURATION, engine::EaseType::SineIn));
    }
    // Added to the serial part, this tint follows the copy's instead of joining it: 0.15 + 0.15 =
    // 0.3 s before the throw.
    if (!countsTowardGoal)
        serial.AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            targetSprite, OPAQUE_WHITE, FLASH_DURATION, engine::EaseType::SineIn));
    if (copySprite) {
        // The copy's activation and return belong to the whole target animation,
        // so a discarded one hands the copy back at once.
        overlay.AddPlaySteps(serial, parallel);
        parallel.AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            copySprite, CLEAR_WHITE, FLASH_DURATION, engine::EaseType::SineIn, false,
            FLASH_FADE_DELAY));
        // Keeps the copy at its own depth, in front of the target, while it moves sideways.
        const float depth = copy->GetTransform()->Position().z;
        parallel.AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
            copy, engine::Vector3{moveAway.x, moveAway.y, depth}, THROW_DURATION,
            engine::EaseType::ExpoIn, THROW_DELAY));
        parallel.AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
            copy, engine::Vector3::Zero(), THROW_SHRINK_DURATION, engine::EaseType::ExpoIn));
    }
    // Fades on the copy's schedule, from 0.25 s to 0.4 s of the throw. A target bound for its goal
    // keeps its colour for the flight.
    if (!countsTowardGoal)
        parallel.AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            targetSprite, CLEAR_WHITE, FLASH_DURATION, engine::EaseType::SineIn, false,
            FLASH_FADE_DELAY));
}
