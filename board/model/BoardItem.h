#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/AttackType.h"
#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "board/model/IResetter.h"
#include "commands/pools/DeltaPoolHandle.h"
#include "commands/pools/IDeltaPooledComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class Board;
class BoardItemVisual;
class BoardSpace;
class DamageControlForBoardItems;
class Diz;
class GameBoard;
class IAirplaneTarget;
class IAttacker;

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Everything that sits on the board: spaces, davi and tiles. An item is a
// component on a pooled scene object; it knows its cell and its board, carries
// the per-cascade flags that keep a chain reaction from hitting or breaking it
// twice, and owns one pooled visual that replays what happened to it once the
// turn is resolved.
//
// The order of the hit and break steps is part of the contract: the turn
// pipeline, the visuals and the goals rely on it (see BreakBoardItem).
class BoardItem : public engine::Behaviour, public IResetter, public IDeltaPooledComponent {
public:
    static constexpr const char* EMPTY_POOL_KEY_MESSAGE =
        "Board Item cannot be recycled because of empty gameObjectPoolKey";
    // The visual pools start with this many copies and grow one at a time.
    static constexpr int VISUAL_POOL_SIZE = 10;
    static constexpr int VISUAL_POOL_INCREMENT = 1;

    ~BoardItem() override;

    static bool AreTypesCompatible(BoardItemType typeA, BoardItemType typeB) {
        return ::AreTypesCompatible(typeA, typeB);
    }

    // --- What the kinds answer ---------------------------------------------
    // The folder of the item family's visual templates.
    virtual std::string VisualsPrefabPath() const = 0;
    virtual bool RespondToDoubleTap() const { return true; }
    // The cell's tile chains, or blocks, what shares its cell.
    virtual bool IsChainedViaTile() const;
    virtual bool IsBlockedViaTile() const;
    virtual ::DizColor GetDizColor() const = 0;
    virtual void SetDizColor(::DizColor inDizColor) = 0;
    virtual ::BoardItemType GetBoardItemType() const = 0;
    // The item as a diz, or as an airplane target, when it is one: the hit
    // and airplane paths ask this of every item they touch, where a
    // dynamic_cast would walk the class hierarchy each time.
    virtual Diz* AsDiz() { return nullptr; }
    virtual const Diz* AsDiz() const { return nullptr; }
    virtual IAirplaneTarget* AsAirplaneTarget() { return nullptr; }

    // --- Life on the board -------------------------------------------------
    virtual void Initialize(Board* onBoard);
    virtual void PrepForBoardPlacement() {}
    virtual void OnBoardPopulated();
    virtual void OnSelectedForPreHit(const std::vector<Diz*>& attackers);
    virtual void OnDeselectedForPreHit();
    virtual void PrepBoardItemForHitAdditionalSteps(IAttacker* attacker);
    virtual void PreBreakActions(IAttacker* attacker);
    virtual void PostBreakActions(GameBoard* gameBoard, IntVector2 finalIndices,
                                  IAttacker* attacker);
    // Takes the item out of its cell (the kinds that are in one) and returns it
    // to its pool; nothing when its scene object is already gone.
    virtual void ClearIndicesAndRecylce();
    virtual void OnItemMoved();
    virtual void SettledAtNextIndices();

    // IResetter.
    void ResetForNewMove() override {}
    void ResetForNewRefills() override;
    // IDeltaPooledComponent.
    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;
    void OnDespawned() override;
    std::shared_ptr<DeltaPool> GetPool() const override { return nullptr; }

    // --- Placement and movement --------------------------------------------
    void SetCurrentIndices(IntVector2 newIndices);
    void SetNextIndicesForTravelAndTrickleDown(IntVector2 newIndices);
    void SetShuffleIndices(IntVector2 newIndices);
    // Moves the item to its cell while the visual keeps its world position, then
    // lets the visual queue its way home.
    void MoveItemAndQueueVisuals();
    // Puts item and visual at the cell's centre at once.
    void SnapItemToPosition();
    void ItemReachedFullRest() { SetAtFullRest(true); }
    void ItemIsUnRested() { SetAtFullRest(false); }

    // --- Hits and breaks ---------------------------------------------------
    void PerpBoardItemForHit(IAttacker* attacker);
    bool IsFreeFromClaimedHit(const IAttacker* attacker) const;
    bool WillItemBreakOnHit() const;
    void HitBoardItem(AttackType attackType, IAttacker* attacker, bool forceKill);
    void BreakBoardItem(IAttacker* attacker);
    void PreformBoardItemHit(IAttacker* attacker);
    void BreakVisuals(IAttacker* attacker);
    void ItemClearedInformGameBoard();
    void DetatchVisuals();
    void MarkItemForRemoval() { _markedForRemoval = true; }

    // --- Pool and visual ---------------------------------------------------
    void CreateVisuals();
    void ReplaceVisuals(BoardItemVisual* visuals);
    // Throws InvalidOperationException without a pool key.
    void RecycleItemToPool();

    // Some unmet goal of the running game counts this item.
    bool WillItemContributeToGoalWhenCleared() const;

    // --- Properties --------------------------------------------------------
    bool HasColor() const { return GetDizColor() != ::DizColor::None; }
    Board* OnBoard() const { return _onBoard_.Get(); }
    void SetOnBoard(Board* board);
    GameBoard* OnGameBoard() const;
    bool IsCurrentlyOnGameBoard() const { return OnGameBoard() != nullptr; }
    BoardSpace* InBoardSpace() const;
    IntVector2 CurrentIndices() const { return _currentIndices_; }
    // Sets the cell without renaming the object.
    void AssignCurrentIndices(IntVector2 indices) { _currentIndices_ = indices; }
    bool IsVisualAnimating() const;
    DamageControlForBoardItems* DamageControl() const;
    BoardItemVisual* Visuals() const { return _visuals.Get(); }
    engine::Transform* CachedTransform() const { return cachedTransform; }

    bool SelectedForPreHit() const { return _selectedForPreHit; }
    bool AlreadyPreparedForHitThisCascade() const { return _alreadyPreparedForHitThisCascade; }
    bool AlreadyHitThisCascade() const { return _alreadyHitThisCascade; }
    bool AlreadyBrokenThisCascade() const { return _alreadyBrokenThisCascade; }
    bool MarkedForRemoval() const { return _markedForRemoval; }
    void SetMarkedForRemoval(bool marked) { _markedForRemoval = marked; }
    IAttacker* HitClaimedByAttacker() const { return _hitClaimedByAttacker; }
    void SetHitClaimedByAttacker(IAttacker* attacker) {
        _hitClaimedByAttacker = attacker;
        NoteAttackPhaseState();
    }
    // Sets isImmuneFromPowerUpAttacksThisCascade, so that the next attack phase clears it.
    void MarkImmuneFromPowerUpAttacksThisCascade() {
        isImmuneFromPowerUpAttacksThisCascade = true;
        NoteAttackPhaseState();
    }
    // How often an item took attack-phase state while on no game board (a
    // space broken in place is back in its pool yet still in its cell): no
    // board learnt of it, so every board's next reset walks its whole grid.
    static std::uint64_t StrandedAttackPhaseNotes();
    // A claim or a flag of this attack phase is set, one that ResetForNewRefills clears.
    bool HasAttackPhaseState() const {
        return _hitClaimedByAttacker || _alreadyPreparedForHitThisCascade ||
               _alreadyHitThisCascade || _alreadyBrokenThisCascade ||
               isImmuneFromPowerUpAttacksThisCascade;
    }
    bool NeedMoveToIndices() const { return _needMoveToIndices; }
    void SetNeedMoveToIndices(bool need);
    bool NeedShuffleToIndices() const { return _needShuffleToIndices; }
    bool IsAtFullRest() const { return _isAtFullRest; }
    int HealthForDamageControl() const { return _healthForDamageControl; }

    // The item a pool has just handed out with `object`, taken from the note
    // every spawned item leaves (the note is cleared); null when the last item
    // spawned is gone, going, or on another object. Spares the factory a
    // component search on the object it has just spawned.
    static BoardItem* TakeItemSpawnedWith(const engine::GameObject& object);

    // The scene object's name for a kind in a cell, "ClassicDiz[3,0]".
    static std::string NameFor(::BoardItemType type, IntVector2 indices);
    // The same name written into a caller's buffer, no string made; the view
    // points into the buffer. Room enough for every kind and any two ints.
    using NameBuffer = std::array<char, 64>;
    static std::string_view NameInto(NameBuffer& buffer, ::BoardItemType type, IntVector2 indices);

    // The resource path of the pool the item came from, set by its kind.
    std::string gameObjectPoolKey;
    // The name of the visual's template in the family's visual folder.
    std::string boardItemVisualsPrefabName;
    bool isOriginInMatch = false;
    bool isImmuneFromPowerUpAttacksThisCascade = false;

protected:
    BoardItem() = default;

    void Awake() override;
    // The kinds' descriptor step: the lives of a damage-control component.
    void ApplyHealthFromDescriptor(int health);
    // Renames the scene object after the item's kind and cell; skipped when the
    // name already says so, so repeated settling in one cell costs nothing.
    void RenameForCurrentIndices();
    // The name RenameForCurrentIndices deferred: kind and cell.
    static void WriteDeferredName(const engine::Object::NameValues& values, std::string& name);
    // VisualsPrefabPath() followed by the template's name.
    const std::string& VisualPoolKey();
    // Called whenever the item's visual changes (made, replaced, detached,
    // dropped with the item): the kinds keep their typed view of it here, so
    // the hit path reads it without a cast.
    virtual void OnVisualsChanged() {}

    engine::Transform* cachedTransform = nullptr;

    void OnDestroy() override;

private:
    // The two travel flags; a change tells the item's board.
    void SetAtFullRest(bool atRest);
    // Something of this attack phase was set: the item's game board is told once,
    // so that its next attack phase resets this item without walking the board.
    void NoteAttackPhaseState();
    void TravelChanged() const;
    // The item's own rotation is none and its scale one, so its children's
    // places are plain offsets from its own.
    bool HasPlainPlacement() const;
    // Every change of the visual goes through here.
    void SetVisuals(BoardItemVisual* visual);

    engine::Ref<BoardItemVisual> _visuals;
    bool _selectedForPreHit = false;
    bool _alreadyPreparedForHitThisCascade = false;
    bool _alreadyHitThisCascade = false;
    bool _alreadyBrokenThisCascade = false;
    bool _markedForRemoval = false;
    // The game board holds this item in its list of items to reset.
    bool _awaitsAttackPhaseReset = false;
    IAttacker* _hitClaimedByAttacker = nullptr;
    int _healthForDamageControl = 1;
    mutable engine::Ref<DamageControlForBoardItems> _damageControl_;
    mutable bool _damageControlLookedUp = false;
    IntVector2 _currentIndices_;
    bool _needMoveToIndices = false;
    bool _needShuffleToIndices = false;
    bool _isAtFullRest = false;
    engine::Ref<Board> _onBoard_;
    // The visual's pool key and the template name it was built from.
    std::string _visualPoolKey;
    std::string _visualPoolKeyName;
    // The pools of the visual's key and of gameObjectPoolKey, kept across the
    // item's recycling: a pooled item asks the registry once per key.
    DeltaPoolHandle _visualPool;
    DeltaPoolHandle _itemPool;
    // What the object's name says, so a rename to the same cell is skipped.
    ::BoardItemType _namedType = ::BoardItemType::None;
    IntVector2 _namedIndices{IntVector2::VOID_INDEX, IntVector2::VOID_INDEX};
};
