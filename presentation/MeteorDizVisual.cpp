/*
 * Shows a meteor's direction and builds its attack and the breaks of the items it hits.
 * SetSpriteDirectionalState stores the direction, and the later steps read it back: the break
 * fires, and the dimming tints, just the pairs that direction shows. Target breaks are built one
 * item at a time, with a separate delay that grows with distance so that the hits run outward.
 */
#include "presentation/MeteorDizVisual.h"

#include "board/model/BoardItem.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/CompositeWithRoom.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

namespace {

bool AttacksRow(DizDirection direction) {
    return direction == DizDirection::Horizontal || direction == DizDirection::Cross;
}

bool AttacksColumn(DizDirection direction) {
    return direction == DizDirection::Vertical || direction == DizDirection::Cross;
}

}  // namespace

float MeteorDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    const bool isPlainMeteor = target && target->GetBoardItemType() == BoardItemType::MeteorDiz;
    return DELAY_BETWEEN_ITEM_HITS * static_cast<float>(DistanceTo(target)) +
           (isPlainMeteor ? DELAY_BEFORE_BLASTOFF : 0.0f);
}

void MeteorDizVisual::SetSpriteDirectionalState(DizDirection newDirection) {
    switch (newDirection) {
        case DizDirection::Horizontal:
        case DizDirection::Vertical:
        case DizDirection::Cross:
            // ShowsHorizontalPair and ShowsVerticalPair work from this value, so it must change
            // together with the pairs switched on below.
            _curSpriteDirection = newDirection;
            RevealProjectiles(newDirection);
            ShowSpriteFor(newDirection);
            return;
        default:
            engine::Log::Error(UNKNOWN_DIRECTION_MESSAGE);
            return;
    }
}

// Each pair is switched off as well as on, so going from Cross to Vertical hides the horizontal
// pair. A pair that is not wired is skipped.
void MeteorDizVisual::RevealProjectiles(DizDirection direction) {
    if (MeteorProjectileHorizontal* horizontal = horizontalProjectiles.Get())
        horizontal->GetGameObject()->SetActive(AttacksRow(direction));
    if (MeteorProjectileVertical* vertical = verticalProjectiles.Get())
        vertical->GetGameObject()->SetActive(AttacksColumn(direction));
}

// Whatever is neither Horizontal nor Vertical gets the cross sprite; the switch in
// SetSpriteDirectionalState lets just Cross through to that case.
void MeteorDizVisual::ShowSpriteFor(DizDirection direction) {
    const engine::Sprite& sprite = direction == DizDirection::Horizontal ? horizontalSprite
                                   : direction == DizDirection::Vertical ? verticalSprite
                                                                         : crossSprite;
    engine::SpriteRenderer* renderer = DisplaySprite();
    if (renderer && !sprite.IsEmpty())
        renderer->SetSprite(sprite);
}

// True only if the pair is also wired, which lets callers use the Ref's pointer without a check of
// their own.
bool MeteorDizVisual::ShowsHorizontalPair() const {
    return AttacksRow(_curSpriteDirection) && horizontalProjectiles.Get();
}

bool MeteorDizVisual::ShowsVerticalPair() const {
    return AttacksColumn(_curSpriteDirection) && verticalProjectiles.Get();
}

// With no direction set or no pair wired, the result is an empty parallel command, not null.
CommandPtr MeteorDizVisual::GetBreakAnimation() {
    auto attack = MakeCompositeWithRoom<ParallelCommand>(2);
    // A cross meteor sounds once per pair, both at the same moment.
    if (ShowsHorizontalPair())
        attack->AddCommand(horizontalProjectiles.Get()->GetProjectileAnimation(
            SfxAction(AudioPlayer::SFX_IDs::Meteor_Trigger)));
    if (ShowsVerticalPair())
        attack->AddCommand(verticalProjectiles.Get()->GetProjectileAnimation(
            SfxAction(AudioPlayer::SFX_IDs::Meteor_Trigger)));
    return attack;
}

CommandPtr MeteorDizVisual::GetBreakAnimationForIAttacker(const BoardItem* target) {
    // The hit effect's step, then the fade, or the pause and the flight.
    auto animation = MakeCompositeWithRoom<SerialCommand>(3);
    if (!target)
        return animation;
    AddTargetHitEffect(*target, *animation);
    BoardItemVisual* visual = target->Visuals();
    engine::SpriteRenderer* sprite = visual ? visual->DisplaySprite() : nullptr;
    // The goal decides before the sprite does: a target that counts flies to its display even when
    // it has a sprite to fade.
    const bool countsTowardGoal = target->WillItemContributeToGoalWhenCleared();
    // A target that counts toward no goal and has no sprite matches neither branch, and its break
    // ends with the hit effect.
    if (sprite && !countsTowardGoal) {
        animation->AddCommand(engine::MakePooled<SpriteRendererZestColorTintTo>(
            sprite, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, TARGET_FADE_DURATION,
            engine::EaseType::SineIn));
    } else if (countsTowardGoal && visual) {
        animation->AddCommand(engine::MakePooled<WaitCommand>(GOAL_FLIGHT_PAUSE));
        animation->AddCommand(
            engine::MakePooled<BoardItemVisualFlyToUIGoalDisplayCommand>(OnGameBoard(), visual));
    }
    return animation;
}

void MeteorDizVisual::DimVisiblePairs(bool dimmed) {
    // The casts give both pointers their shared base type, which the braced list needs to deduce
    // one element type. A pair that is not showing becomes null and keeps its tint.
    for (MeteorProjectilePair* pair :
         {static_cast<MeteorProjectilePair*>(ShowsHorizontalPair() ? horizontalProjectiles.Get()
                                                                   : nullptr),
          static_cast<MeteorProjectilePair*>(ShowsVerticalPair() ? verticalProjectiles.Get()
                                                                 : nullptr)}) {
        if (!pair)
            continue;
        if (dimmed)
            pair->Dim();
        else
            pair->UnDim();
    }
}

// The pairs know only dimmed and undimmed, so Reset and Highlight treat them alike and differ just
// in the item state they set.
void MeteorDizVisual::Reset() {
    SetItemState(ItemState::Default);
    DimVisiblePairs(false);
}

void MeteorDizVisual::Dim() {
    SetItemState(ItemState::Dimmed);
    DimVisiblePairs(true);
}

void MeteorDizVisual::Highlight() {
    SetItemState(ItemState::Highlighted);
    DimVisiblePairs(false);
}
