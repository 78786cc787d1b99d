#include "presentation/BoardItemVisual.h"

#include <cmath>
#include <string>
#include <utility>

#include "board/model/BoardItem.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/GameBoard.h"
#include "board/model/IAttacker.h"
#include "commands/pools/DeltaPool.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisualFallCommand.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/BoardItemVisualLandingBounceCommand.h"
#include "presentation/BoardVisualServices.h"
#include "presentation/CompositeWithRoom.h"
#include "presentation/OfferedAnimationKinds.h"
#include "presentation/PooledGameBoardEffect.h"
#include "presentation/RemoveVisualFromAnimationPhaseCommand.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::CommandQueue;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;
using PhasePtr = std::shared_ptr<BoardItemVisualAnimationPhase>;

namespace {

// Below this squared distance the item has arrived where a move group ends.
constexpr float ARRIVED_EPSILON = 1e-10f;
constexpr const char* MISSING_LIVES_SPRITE =
    "Board Item Visual is missing the appropiate sprite for its health.";

}  // namespace

BoardItemVisual::BoardItemVisual()
    : _phaseQueue(std::make_unique<BoardItemVisualPhaseQueue>()),
      _movementQueue(std::make_unique<CommandQueue>()),
      _removalQueue(std::make_unique<CommandQueue>()) {
    // A pooled visual serves turn after turn and its lists keep their room
    // when emptied; room for a few falls and hits from the start means the
    // lists don't grow in the turns a visual first takes part in.
    _movesForQueue.reserve(QUEUED_ENTRIES_ROOM);
    _finalVectorsForQueue.reserve(QUEUED_ENTRIES_ROOM);
    _hitsAndRemovalsForQueue.reserve(QUEUED_ENTRIES_ROOM);
}

BoardItemVisual::~BoardItemVisual() {
    // A destroyed visual no longer holds back any phase it is still listed in.
    BoardItemVisualAnimationPhase::NoteMemberStateChanged();
}

void BoardItemVisual::Awake() {
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        _cachedOriginalSpriteColor = sprite->GetColor();
}

void BoardItemVisual::OnEnable() {
    InitializeMoveLogicLists();
}

void BoardItemVisual::OnDestroy() {
    ClearCommandQueues();
}

void BoardItemVisual::OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) {
    _spawnPool = fromPool;
}

void BoardItemVisual::OnDespawned() {
    for (const auto& child : PooledChildrenToDespawn) {
        engine::GameObject* object = child.Get();
        auto* pooled = object ? object->GetComponent<IDeltaPooledComponent>() : nullptr;
        if (std::shared_ptr<DeltaPool> pool = pooled ? pooled->GetPool() : nullptr)
            pool->Despawn(child);
    }
    Reset();
    ClearCommandQueues();
}

void BoardItemVisual::Initialize(BoardItem* onBoardItem) {
    _onBoardItem.Reset(onBoardItem);
    _onGameBoard.Reset(onBoardItem ? onBoardItem->OnGameBoard() : nullptr);
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        sprite->SetColor(_cachedOriginalSpriteColor);
    _damageControlLivesWhenVisualsLastUpdated = 0;
    // A pooled visual may come from an earlier board whose move count ran
    // higher: a stale stamp would make it look like the latest mover.
    _moveIndex = 0;
}

void BoardItemVisual::SetOnBoardItem(BoardItem* item) {
    _onBoardItem.Reset(item);
}

void BoardItemVisual::SetActualColor(const engine::Color&) {}

void BoardItemVisual::OnAddedToPreHitSelection(const std::vector<Diz*>&) {}

void BoardItemVisual::TintTo(const engine::Color& color) {
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        engine::MakePooled<SpriteRendererZestColorTintTo>(sprite, color, TINT_DURATION,
                                                          engine::EaseType::SineIn)
            ->Execute();
}

void BoardItemVisual::Reset() {
    _visualState = ItemState::Default;
    TintTo(engine::Color::White());
}

void BoardItemVisual::Dim() {
    _visualState = ItemState::Dimmed;
    TintTo({1.0f, 1.0f, 1.0f, DIMMED_ALPHA});
}

void BoardItemVisual::Highlight() {
    _visualState = ItemState::Highlighted;
    TintTo(engine::Color::White());
}

void BoardItemVisual::SetItemState(ItemState state) {
    if (state != _visualState)
        _visualState = state;
}

BIVAnimationPhaseManager* BoardItemVisual::PhaseManager() const {
    GameBoard* board = _onGameBoard.Get();
    return board ? &board->PhaseManager() : nullptr;
}

KeloDesignPatterns::Command::SharedAction BoardItemVisual::SfxAction(
    AudioPlayer::SFX_IDs id) const {
    return [board = engine::Ref<GameBoard>(_onGameBoard), id] {
        if (GameBoard* onBoard = board.Get())
            onBoard->VisualServices().PlaySfx(id);
    };
}

void BoardItemVisual::AddEffect(const char* effectName, KeloDesignPatterns::Command::Command& owner,
                                ParallelCommand& steps) {
    PooledGameBoardEffect effect(OnGameBoard(), effectName,
                                 PooledGameBoardEffect::ITEM_EFFECT_POOL_SIZE);
    if (effect.PlaceAt(GetTransform()->Position()))
        effect.AddPlaySteps(owner, steps);
}

void BoardItemVisual::SetMoveIndex() {
    if (BIVAnimationPhaseManager* manager = PhaseManager())
        _moveIndex = manager->GlobalVisualItemMovementIndex();
}

void BoardItemVisual::AddMoveToQueueForTravelDown() {
    BIVAnimationPhaseManager* manager = PhaseManager();
    const BoardItem* item = OnBoardItem();
    engine::Transform* self = GetTransform();
    if (!manager || !item) {
        // Off a game board nothing replays moves: the visual simply goes home.
        self->SetLocalPosition(engine::Vector3::Zero());
        return;
    }
    _moveIndex = manager->GlobalVisualItemMovementIndex();
    manager->AddVisualToRecentlyQueuedPhase(this);
    // The newest phase read in place: every falling step asks, and a copy of
    // its pointer is two atomic counts.
    const std::vector<PhasePtr>& batch = manager->PhasesBatch();
    BoardItemVisualAnimationPhase* newest = batch.empty() ? nullptr : batch.back().get();
    const engine::Vector3 target = item->GetTransform()->Position();
    if (!_movesForQueue.empty() && _currentMovePhase.get() == newest) {
        _currentMoveDuration *= _REDUCE_MOVE_RATIO;
    } else {
        _movesForQueue.push_back(engine::MakePooled<BoardItemVisualFallCommand>(self));
        ++_movesWaitingForCompletion;
        _currentMoveDuration = _ORIGINAL_MOVE_DURATION;
        _finalVectorsForQueue.push_back(target);
        if (newest)
            _currentMovePhase = batch.back();
        else
            _currentMovePhase.reset();
    }
    float spawnDelay = 0.0f;
    if (_spawningDelayIndex > 0) {
        spawnDelay = _ORIGINAL_MOVE_DURATION * static_cast<float>(_spawningDelayIndex);
        _spawningDelayIndex = 0;
    }
    // A diz not at full size (a new one growing in) grows back during the step.
    const bool regrows = self->LocalScale() != engine::Vector3::One();
    _movesForQueue.back()->AddStep(spawnDelay, target, _currentMoveDuration, regrows);
    _finalVectorsForQueue.back() = target;
}

float BoardItemVisual::BreakDelayFor(IAttacker* attacker) const {
    return attacker ? attacker->GetBreakAnimationDelayForTarget(OnBoardItem()) : 0.0f;
}

CommandPtr BoardItemVisual::MakeAttackerWait(IAttacker* attacker) const {
    const float delay = BreakDelayFor(attacker);
    // A wait of no time is over inside its Execute, and a serial starts its
    // next child at once: without one what follows starts in the same call.
    if (delay == 0.0f || std::isnan(delay))
        return nullptr;
    return engine::MakePooled<WaitCommand>(delay);
}

void BoardItemVisual::ParkForNextRemovalPhase() {
    if (BIVAnimationPhaseManager* manager = PhaseManager())
        manager->AddHitVisualsToQueueUntilNextRemovalPhaseIsCreated(this);
}

void BoardItemVisual::Hit(IAttacker* attacker) {
    ++_hitsAndRevealsNotYetPlayed;
    ParkForNextRemovalPhase();
    _additonalSimpleHitEffects = engine::MakePooled<ParallelCommand>();
    const BoardItem* item = OnBoardItem();
    const DamageControlForBoardItems* damageControl = item ? item->DamageControl() : nullptr;
    // The lives the item has now, when the hit is queued, not when it plays.
    const int lives = damageControl ? damageControl->livesRemaining : 0;
    // The wait, the lives shown, the extras and the pulse out and back.
    auto hit = MakeCompositeWithRoom<SerialCommand>(5);
    if (CommandPtr wait = MakeAttackerWait(attacker))
        hit->AddCommand(std::move(wait));
    hit->AddAction([this, lives] { UpdateDamageControlVisualsIfNecessary(lives); });
    hit->AddCommand(_additonalSimpleHitEffects);
    const engine::Vector3 pulse{HIT_PULSE_SCALE, HIT_PULSE_SCALE, HIT_PULSE_SCALE};
    hit->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), pulse, HIT_PULSE_DURATION, engine::EaseType::SineOut));
    hit->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3::One(), HIT_PULSE_DURATION, engine::EaseType::SineOut));
    _hitsAndRemovalsForQueue.push_back(hit);
}

void BoardItemVisual::Break(IAttacker* attacker) {
    ParkForNextRemovalPhase();
    const bool decrementsGoal = _ShouldUpdateGoalAfterBreakAnimationOverride();
    CommandPtr wait = MakeAttackerWait(attacker);
    CommandPtr animation = ChooseBreakAnimation(attacker);
    // Nothing before or after it: the animation is the removal itself, as a
    // serial of that one child would play it (and cancel it).
    if (!wait && !decrementsGoal && animation) {
        _hitsAndRemovalsForQueue.push_back(std::move(animation));
        return;
    }
    auto removal = MakeCompositeWithRoom<SerialCommand>((wait ? 2 : 1) + (decrementsGoal ? 1 : 0));
    if (wait)
        removal->AddCommand(std::move(wait));
    removal->AddCommand(std::move(animation));
    if (decrementsGoal)
        AddGoalDecrementAfterBreak(*removal);
    _hitsAndRemovalsForQueue.push_back(removal);
}

CommandPtr BoardItemVisual::ChooseBreakAnimation(IAttacker* attacker) {
    // A kind that keeps its own break never plays the attacker's: it is not
    // built at all (a power-up's offer is a tree of effects and tweens).
    if (!attacker || _ShouldIgnoreBreakAnimationsFromAttacker())
        return GetBreakAnimation();
    const bool recycledItselfBefore = stopAutoRecycle;
    CommandPtr offered = attacker->GetBreakAnimationForTarget(OnBoardItem());
    if (offered && !OfferedAnimationKinds::IsNoAnimation(*offered))
        return offered;
    // An offered animation that is not used never plays: what it set up for
    // itself must not outlive it. A flight it prepared would have stopped the
    // automatic recycle, and the visual would never go home; effects it took
    // from their pools go back when it is cancelled.
    stopAutoRecycle = recycledItselfBefore;
    if (offered)
        offered->Cancel();
    return GetBreakAnimation();
}

void BoardItemVisual::AddGoalDecrementAfterBreak(SerialCommand& removal) {
    const BoardItem* item = OnBoardItem();
    GameBoard* board = OnGameBoard();
    if (!item || !board)
        return;
    BoardVisualServices& services = board->VisualServices();
    // Looked up now, while the item is on the board and not yet counted.
    const IGoalDisplayTarget::GoalDisplay display =
        services.FindGoalDisplay(item->GetBoardItemType(), item->GetDizColor());
    if (!display)
        return;
    GoalDisplayTargetRef displays = services.GoalDisplays();
    removal.AddAction([displays, display] {
        IGoalDisplayTarget* target = displays.Get();
        if (target && target->HasGoalDisplay(display.index))
            target->DecrementValue(display.index, display.amount);
    });
}

CommandPtr BoardItemVisual::GetBreakAnimation() {
    return engine::MakePooled<BoardItemVisualFlyToUIGoalDisplayCommand>(OnGameBoard(), this);
}

void BoardItemVisual::AddRevealAnimationToRemovalQueue(IAttacker* attacker) {
    ++_hitsAndRevealsNotYetPlayed;
    ParkForNextRemovalPhase();
    // The wait, the extras and the growth (with its sound, for some kinds).
    auto reveal = MakeCompositeWithRoom<SerialCommand>(4);
    if (CommandPtr wait = MakeAttackerWait(attacker))
        reveal->AddCommand(std::move(wait));
    _additonalSimpleRevealEffects = engine::MakePooled<ParallelCommand>();
    reveal->AddCommand(_additonalSimpleRevealEffects);
    AppendRevealGrowth(*reveal);
    _hitsAndRemovalsForQueue.push_back(reveal);
}

void BoardItemVisual::AppendRevealGrowth(SerialCommand& reveal) {
    reveal.AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        GetGameObject(), engine::Vector3::One(), REMOVAL_SHRINK_DURATION,
        engine::EaseType::SineOut));
}

void BoardItemVisual::Recycle() {
    InitializeMoveLogicLists();
    if (std::shared_ptr<DeltaPool> pool = _spawnPool.lock())
        pool->Despawn(engine::Ref<engine::GameObject>(GetGameObject()));
    else
        engine::Object::Destroy(GetGameObject());
}

void BoardItemVisual::InitializeMoveLogicLists() {
    _movesForQueue.clear();
    // Animations that will never play now let go of what they hold (the
    // effects they took from their pools go back).
    // Taken out one by one, front first, so the list keeps its room for the
    // next turn and a cancel that queues or clears again finds it consistent.
    while (!_hitsAndRemovalsForQueue.empty()) {
        CommandPtr dropped = std::move(_hitsAndRemovalsForQueue.front());
        _hitsAndRemovalsForQueue.erase(_hitsAndRemovalsForQueue.begin());
        dropped->Cancel();
    }
    _finalVectorsForQueue.clear();
    _movesWaitingForCompletion = 0;
    _hitsAndRevealsNotYetPlayed = 0;
    stopAutoRecycle = false;
}

void BoardItemVisual::ClearCommandQueues() {
    // A flight stopped half-way never lands: it neither recycles this visual
    // again nor lowers a goal display.
    if (CommandPtr flight = std::exchange(_flightToGoal, nullptr))
        flight->Cancel();
    _isFlyingToGoal = false;
    _phaseQueue->CancelAndClearCommands();
    _movementQueue->CancelAndClearCommands();
    _removalQueue->CancelAndClearCommands();
    InitializeMoveLogicLists();
}

void BoardItemVisual::UpdateBasedOnLivesRemaining(int lives) {
    if (lives <= 0 || lives > static_cast<int>(_spritesForLives.size()))
        throw engine::InvalidOperationException(MISSING_LIVES_SPRITE);
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        sprite->SetSprite(_spritesForLives[static_cast<std::size_t>(lives - 1)]);
}

void BoardItemVisual::UpdateDamageControlVisualsIfNecessary(int lives) {
    if (lives == _damageControlLivesWhenVisualsLastUpdated)
        return;
    UpdateBasedOnLivesRemaining(lives);
    _damageControlLivesWhenVisualsLastUpdated = lives;
}

void BoardItemVisual::StartAnimationQueue(const PhasePtr& phase) {
    switch (phase->Type()) {
        case BoardItemVisualAnimationPhase::PhaseType::Movement:
            StartMoveQueue(phase);
            break;
        case BoardItemVisualAnimationPhase::PhaseType::RemovalMatch:
        case BoardItemVisualAnimationPhase::PhaseType::RemovalPowerUp:
            StartRemovalQueue(phase);
            break;
        default:
            engine::Log::Error("Unknown phase for Visual!");
            break;
    }
}

bool BoardItemVisual::IsNextTriggerCommandInPhaseQueueOfTypeRemoval() const {
    const TriggerVisualAnimationPhaseCommand* trigger = _phaseQueue->NextTrigger();
    return trigger && trigger->Phase() && trigger->Phase()->IsRemovalPhase();
}

CommandPtr BoardItemVisual::MakeLandingBounce(const engine::Vector3& landing) {
    return engine::MakePooled<BoardItemVisualLandingBounceCommand>(
        GetTransform(), landing, BOUNCE_DEPTH, BOUNCE_DOWN_DURATION, BOUNCE_UP_DURATION);
}

void BoardItemVisual::StartMoveQueue(const PhasePtr& phase) {
    if (_movesForQueue.empty())
        return;
    std::shared_ptr<BoardItemVisualFallCommand> group = std::move(_movesForQueue.front());
    _movesForQueue.erase(_movesForQueue.begin());
    // The phase the last recorded group belongs to only tells a step recorded
    // next whether it extends that group, and a group handed to the movement
    // queue takes no more steps: once none is left the phase is let go, so the
    // phase manager can use it again.
    if (_movesForQueue.empty()) {
        _currentMovePhase.reset();
        BoardItemVisualAnimationPhase::NoteMemberStateChanged();
    }
    const engine::Vector3 landing = _finalVectorsForQueue.front();
    _finalVectorsForQueue.erase(_finalVectorsForQueue.begin());
    const BoardItem* item = OnBoardItem();
    const bool restsThere =
        item && (item->GetTransform()->Position() - landing).SqrMagnitude() < ARRIVED_EPSILON;
    // The bounce ends the last fall of the turn, not one the item leaves again
    // in its next phase.
    CommandPtr bounce;
    if (restsThere && !IsNextTriggerCommandInPhaseQueueOfTypeRemoval())
        bounce = MakeLandingBounce(landing);
    group->SetLanding(*this, phase, std::move(bounce), BOUNCE_DOWN_DURATION + BOUNCE_UP_DURATION);
    _movementQueue->AddCommand(std::move(group));
    _movementQueue->StartProcessingCommands();
}

void BoardItemVisual::OnMoveGroupLanded(const PhasePtr& phase) {
    if (phase)
        phase->RemoveVisualFromPhase(this);
    if (_movesWaitingForCompletion > 0)
        --_movesWaitingForCompletion;
}

void BoardItemVisual::StartRemovalQueue(const PhasePtr& phase) {
    if (_hitsAndRemovalsForQueue.empty()) {
        phase->RemoveVisualFromPhase(this);
        return;
    }
    _removalQueue->AddCommand(_hitsAndRemovalsForQueue.front());
    _hitsAndRemovalsForQueue.erase(_hitsAndRemovalsForQueue.begin());
    auto leave = engine::MakePooled<RemoveVisualFromAnimationPhaseCommand>(this, phase);
    // What follows the leave rides on it: one command less per removal.
    if (_IsReadyForAutoRecycle())
        leave->SetAfterLeaving([this] { Recycle(); });
    else if (_hitsAndRevealsNotYetPlayed > 0)
        leave->SetAfterLeaving([this] { --_hitsAndRevealsNotYetPlayed; });
    _removalQueue->AddStep(std::move(leave));
    _removalQueue->StartProcessingCommands();
}

bool BoardItemVisual::_IsReadyForAutoRecycle() const {
    return !OnBoardItem() && _hitsAndRemovalsForQueue.empty() && !stopAutoRecycle &&
           !_isFlyingToGoal;
}

engine::SpriteRenderer* BoardItemVisual::DisplaySprite() const {
    return _spriteRenderer.Get();
}

engine::Transform* BoardItemVisual::moveRoot() const {
    return _moveRoot_.Get();
}

void BoardItemVisual::SetDisplaySprite(engine::SpriteRenderer* spriteRenderer) {
    _spriteRenderer.Reset(spriteRenderer);
    if (spriteRenderer)
        _cachedOriginalSpriteColor = spriteRenderer->GetColor();
}

void BoardItemVisual::SetMoveRoot(engine::Transform* root) {
    _moveRoot_.Reset(root);
}
