#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "commands/core/Command.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/pools/IDeltaPooledComponent.h"
#include "commands/queue/CommandQueue.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "flow/audio/AudioPlayer.h"
#include "foundation/text/EnumNames.h"
#include "presentation/BoardItemVisualAnimationPhase.h"
#include "presentation/BoardItemVisualPhaseMarks.h"
#include "presentation/BoardItemVisualPhaseQueue.h"
#include "presentation/RemovalPhaseHoldCount.h"

class BoardItem;
class Diz;
class GameBoard;
class IAttacker;
class BIVAnimationPhaseManager;
class BoardItemVisualFallCommand;

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The pooled picture of one board item. While the board rules resolve a turn in
// one synchronous call, the visual only records what the player must see (moves,
// hits, breaks, reveals) as command trees and joins the turn's animation phases;
// once the turn is resolved the phase manager starts them, and the visual plays
// its move groups one after another in its movement queue and its hits,
// breaks and reveals in its removal queue.
//
// While bound the visual is a child of its item at local position zero. When the
// item breaks the rules detach it (OnBoardItem becomes null) and it lives on
// under the item's layer until its last animation has played, then returns to
// its pool by itself.
class BoardItemVisual : public engine::Behaviour, public IDeltaPooledComponent {
public:
    enum class ItemState : int { Default = 0, Dimmed = 1, Highlighted = 2 };

    static constexpr float _ORIGINAL_MOVE_DURATION = 0.14f;
    static constexpr float _REDUCE_MOVE_RATIO = 0.7f;
    static constexpr float REMOVAL_SHRINK_DURATION = 0.35f;
    // The landing bounce: down by this share of a cell, then back.
    static constexpr float BOUNCE_DEPTH = 0.035f;
    static constexpr float BOUNCE_DOWN_DURATION = 0.175f;
    static constexpr float BOUNCE_UP_DURATION = 0.225f;
    static constexpr float HIT_PULSE_SCALE = 1.1f;
    static constexpr float HIT_PULSE_DURATION = 0.15f;
    static constexpr float TINT_DURATION = 0.15f;
    static constexpr float DIMMED_ALPHA = 0.25f;

    BoardItemVisual();
    ~BoardItemVisual() override;

    // IDeltaPooledComponent.
    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;
    void OnDespawned() override;
    std::shared_ptr<DeltaPool> GetPool() const override { return _spawnPool.lock(); }

    // Binds the visual to the item and its board, restores the sprite's
    // original colour and forgets the lives it last showed.
    virtual void Initialize(BoardItem* onBoardItem);
    virtual void SetActualColor(const engine::Color& color);
    // Tints: started at once, outside any queue.
    virtual void Reset();
    virtual void Dim();
    virtual void Highlight();
    virtual void OnBoardPopulated() {}
    virtual void OnItemMoved() {}
    virtual void ResetForNewAttackPhase() {}
    virtual void OnAddedToPreHitSelection(const std::vector<Diz*>& attackers);
    virtual void OnDeselectedFromPreHitSelection() {}

    // Queues one falling step toward the item (which has already jumped to its
    // new cell) in the newest Movement phase.
    virtual void AddMoveToQueueForTravelDown();
    // Queues the pulse of a hit the item survived.
    virtual void Hit(IAttacker* attacker);
    // Queues the item's break, with the attacker's delay and animation.
    void Break(IAttacker* attacker);
    // The visual's own break animation.
    virtual KeloDesignPatterns::Command::CommandPtr GetBreakAnimation();
    // Queues the grow-in of an item made during the turn in place of another.
    virtual void AddRevealAnimationToRemovalQueue(IAttacker* attacker);

    BoardItem* OnBoardItem() const { return _onBoardItem.Get(); }
    void SetOnBoardItem(BoardItem* item);
    void DetachBoardItem() { SetOnBoardItem(nullptr); }
    GameBoard* OnGameBoard() const { return _onGameBoard.Get(); }

    void Recycle();
    void InitializeMoveLogicLists();
    void ClearCommandQueues();

    ItemState VisualState() const { return _visualState; }
    void SetItemState(ItemState state);
    // Shows the sprite for that many lives; a template without one is a
    // content error.
    void UpdateBasedOnLivesRemaining(int lives);
    void UpdateDamageControlVisualsIfNecessary(int lives);
    int LivesShown() const { return _damageControlLivesWhenVisualsLastUpdated; }

    int MoveIndex() const { return _moveIndex; }
    void SetMoveIndex();
    int SpawningDelayIndex() const { return _spawningDelayIndex; }
    void SetSpawningDelayForNewDavi(int delayIndex) { _spawningDelayIndex = delayIndex; }

    // Kept by the animation phases and the phase manager only.
    BoardItemVisualPhaseMarks& PhaseMarks() { return _phaseMarks; }
    const BoardItemVisualPhaseMarks& PhaseMarks() const { return _phaseMarks; }

    // Called by the phase trigger.
    void StartAnimationQueue(const std::shared_ptr<BoardItemVisualAnimationPhase>& phase);
    bool IsNextTriggerCommandInPhaseQueueOfTypeRemoval() const;
    // No move group is waiting to start or still playing.
    bool IsAbleToStartRemovalPhase() const {
        return _movesForQueue.empty() && _movesWaitingForCompletion == 0;
    }
    // Some hit or reveal is queued and not yet played: the visual does not hold
    // back the start of a removal phase.
    bool IsVisualNotBlockingNextRemovalPhase() const { return _hitsAndRevealsNotYetPlayed > 0; }
    bool IsFlyingToGoal() const { return _isFlyingToGoal; }
    void SetIsFlyingToGoal(bool flying) { _isFlyingToGoal = flying; }
    // The running flight to the HUD, stopped when the visual is cleared away.
    void SetFlightToGoal(KeloDesignPatterns::Command::CommandPtr flight) {
        _flightToGoal = std::move(flight);
    }

    engine::SpriteRenderer* DisplaySprite() const;
    engine::Transform* moveRoot() const;
    BoardItemVisualPhaseQueue& PhaseQueue() { return *_phaseQueue; }
    const BoardItemVisualPhaseQueue& PhaseQueue() const { return *_phaseQueue; }
    KeloDesignPatterns::Command::CommandQueue& MovementQueue() { return *_movementQueue; }
    KeloDesignPatterns::Command::CommandQueue& RemovalQueue() { return *_removalQueue; }
    std::size_t QueuedMoveGroupCount() const { return _movesForQueue.size(); }
    std::size_t QueuedRemovalCount() const { return _hitsAndRemovalsForQueue.size(); }
    float CurrentMoveDuration() const { return _currentMoveDuration; }

    // Template wiring.
    void SetDisplaySprite(engine::SpriteRenderer* spriteRenderer);
    void SetMoveRoot(engine::Transform* root);
    void SetSpritesForLives(std::vector<engine::Sprite> sprites) {
        _spritesForLives = std::move(sprites);
    }

    // Set by a break that recycles the visual itself (the flight to the HUD).
    bool stopAutoRecycle = false;
    // Pooled children sent back to their own pools when the visual is despawned.
    std::vector<engine::Ref<engine::GameObject>> PooledChildrenToDespawn;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual bool _ShouldIgnoreBreakAnimationsFromAttacker() const { return false; }
    virtual bool _ShouldUpdateGoalAfterBreakAnimationOverride() const { return false; }
    // The growth that ends a reveal: to full size over the removal duration.
    virtual void AppendRevealGrowth(KeloDesignPatterns::Command::SerialCommand& reveal);

    BIVAnimationPhaseManager* PhaseManager() const;
    // The hit, break or reveal queued last: the owner of the effects its extras hold.
    KeloDesignPatterns::Command::Command& NewestQueuedRemoval() {
        return *_hitsAndRemovalsForQueue.back();
    }
    // An action that plays a sound on this visual's board when it runs.
    KeloDesignPatterns::Command::SharedAction SfxAction(AudioPlayer::SFX_IDs id) const;
    // Places the named effect at the visual and adds its activation and return
    // to `steps`, owned by the animation `owner` (see PooledGameBoardEffect).
    void AddEffect(const char* effectName, KeloDesignPatterns::Command::Command& owner,
                   KeloDesignPatterns::Command::ParallelCommand& steps);
    void TintTo(const engine::Color& color);

    // The extras of the newest queued hit and reveal, for kinds to add to.
    std::shared_ptr<KeloDesignPatterns::Command::ParallelCommand> _additonalSimpleHitEffects;
    std::shared_ptr<KeloDesignPatterns::Command::ParallelCommand> _additonalSimpleRevealEffects;

private:
    friend class BoardItemVisualFallCommand;

    void StartMoveQueue(const std::shared_ptr<BoardItemVisualAnimationPhase>& phase);
    // A move group has played (and bounced): the visual leaves its phase.
    void OnMoveGroupLanded(const std::shared_ptr<BoardItemVisualAnimationPhase>& phase);
    void StartRemovalQueue(const std::shared_ptr<BoardItemVisualAnimationPhase>& phase);
    bool _IsReadyForAutoRecycle() const;
    void ParkForNextRemovalPhase();
    float BreakDelayFor(IAttacker* attacker) const;
    // The attacker's wait before the target's hit, break or reveal; null when
    // it lasts no time.
    KeloDesignPatterns::Command::CommandPtr MakeAttackerWait(IAttacker* attacker) const;
    // The attacker's animation, or the visual's own when it offers none or the
    // kind keeps its own.
    KeloDesignPatterns::Command::CommandPtr ChooseBreakAnimation(IAttacker* attacker);
    void AddGoalDecrementAfterBreak(KeloDesignPatterns::Command::SerialCommand& removal);
    KeloDesignPatterns::Command::CommandPtr MakeLandingBounce(const engine::Vector3& landing);

    // Move groups, and hits and removals, a visual usually queues in one turn.
    static constexpr std::size_t QUEUED_ENTRIES_ROOM = 8;

    int _moveIndex = 0;
    engine::Ref<BoardItem> _onBoardItem;
    engine::Ref<GameBoard> _onGameBoard;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Sprite> _spritesForLives;
    engine::Color _cachedOriginalSpriteColor = engine::Color::White();
    std::shared_ptr<BoardItemVisualAnimationPhase> _currentMovePhase;
    std::vector<std::shared_ptr<BoardItemVisualFallCommand>> _movesForQueue;
    std::vector<KeloDesignPatterns::Command::CommandPtr> _hitsAndRemovalsForQueue;
    std::vector<engine::Vector3> _finalVectorsForQueue;
    // Move groups queued and not yet finished playing.
    RemovalPhaseHoldCount _movesWaitingForCompletion;
    std::unique_ptr<BoardItemVisualPhaseQueue> _phaseQueue;
    BoardItemVisualPhaseMarks _phaseMarks;
    std::unique_ptr<KeloDesignPatterns::Command::CommandQueue> _movementQueue;
    std::unique_ptr<KeloDesignPatterns::Command::CommandQueue> _removalQueue;
    // Hits and reveals queued and not yet played. A count, not a flag: a visual
    // hit in two removal phases of one turn, with a fall between them and one
    // after, must not block the second phase once the first has played, for
    // its last fall waits for that phase to end.
    RemovalPhaseHoldCount _hitsAndRevealsNotYetPlayed;
    bool _isFlyingToGoal = false;
    KeloDesignPatterns::Command::CommandPtr _flightToGoal;
    ItemState _visualState = ItemState::Default;
    std::weak_ptr<DeltaPool> _spawnPool;
    int _damageControlLivesWhenVisualsLastUpdated = 0;
    int _spawningDelayIndex = 0;
    float _currentMoveDuration = _ORIGINAL_MOVE_DURATION;
    engine::Ref<engine::Transform> _moveRoot_;
};

template <>
struct KeloUtilities::EnumNames<BoardItemVisual::ItemState> {
    using T = BoardItemVisual::ItemState;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::Default, "Default"},
        E{T::Dimmed, "Dimmed"},
        E{T::Highlighted, "Highlighted"},
    };
};
