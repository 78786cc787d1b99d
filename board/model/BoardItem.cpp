/*
 * Carries the life of everything that sits on a board, from spawn through moves and hits back to
 * the pool. Initialize ties an item to its board and gives it a visual, index setters record its
 * cell, and MoveItemAndQueueVisuals or SnapItemToPosition brings the object there. HitBoardItem
 * decides between a chain, a break and mere damage, with flags that let each step happen once per
 * attack phase; ResetForNewRefills clears them. Changes that affect travelling go through
 * TravelChanged, so that the board does not rely on an outdated scan.
 */
#include "board/model/BoardItem.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "board/level/GoalVariantType.h"
#include "board/model/Board.h"
#include "board/model/BoardSpace.h"
#include "board/model/DamageControlForBoardItems.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "flow/game/GameDirector.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/BoardItemVisual.h"

namespace {

// The engine's vector inequality: squared distance at least this.
constexpr float VISUAL_AT_REST_EPSILON = 9.99999944e-11f;

// The item whose OnSpawned ran last on this thread (see TakeItemSpawnedWith).
thread_local engine::Ref<BoardItem> lastSpawnedItem;

}  // namespace

BoardItem::~BoardItem() = default;

void BoardItem::Awake() {
    cachedTransform = GetTransform();
}

std::string_view BoardItem::NameInto(NameBuffer& buffer, ::BoardItemType type, IntVector2 indices) {
    const std::string_view kind =
        KeloUtilities::EnumUtils::GetName(type).value_or(std::string_view("BoardItem"));
    // Two ints and the brackets take at most 25 characters; a kind's name
    // longer than the rest of the buffer (none is) is cut, never overrun.
    constexpr std::size_t INDICES_ROOM = 25;
    // An int prints in at most 11 characters, as -2147483648 does, so two of them and the three
    // marks make 2 * 11 + 3 = 25.
    const std::size_t kindLength = std::min(kind.size(), buffer.size() - INDICES_ROOM);
    char* out = std::copy_n(kind.data(), kindLength, buffer.data());
    char* const end = buffer.data() + buffer.size();
    *out++ = '[';
    out = std::to_chars(out, end, indices.x).ptr;
    *out++ = ',';
    out = std::to_chars(out, end, indices.y).ptr;
    *out++ = ']';
    return {buffer.data(), static_cast<std::size_t>(out - buffer.data())};
}

std::string BoardItem::NameFor(::BoardItemType type, IntVector2 indices) {
    NameBuffer buffer;
    return std::string(NameInto(buffer, type, indices));
}

void BoardItem::RenameForCurrentIndices() {
    const ::BoardItemType type = GetBoardItemType();
    // Both the kind and the cell must match the last deferred name. OnSpawned resets the pair to
    // values no placed item has, so a reused object is named anew.
    if (type == _namedType && _currentIndices_ == _namedIndices)
        return;
    _namedType = type;
    _namedIndices = _currentIndices_;
    // Most items fall through several cells between two reads of their name
    // (a log line, a test), so the name is written only when read.
    GetGameObject()->DeferName(
        &BoardItem::WriteDeferredName,
        {static_cast<std::int32_t>(type), _currentIndices_.x, _currentIndices_.y});
}

void BoardItem::WriteDeferredName(const engine::Object::NameValues& values, std::string& name) {
    NameBuffer buffer;
    // Works from the stored numbers alone and reads nothing from the item, which may have moved on
    // by then. Their order, kind then x then y, must match the one RenameForCurrentIndices passes.
    name.assign(NameInto(buffer, static_cast<::BoardItemType>(values[0]), {values[1], values[2]}));
}

bool BoardItem::IsChainedViaTile() const {
    // The tile is looked up at the current indices on each call, so the answer follows the item as
    // it moves. Without a board, a space or a tile the item counts as free.
    const BoardSpace* space = InBoardSpace();
    const Tile* tile = space ? space->HeldTile() : nullptr;
    return tile && tile->ChainDaviAndSpacesThatShareIndices();
}

bool BoardItem::IsBlockedViaTile() const {
    const BoardSpace* space = InBoardSpace();
    const Tile* tile = space ? space->HeldTile() : nullptr;
    return tile && tile->BlockDaviAndSpacesThatShareIndices();
}

void BoardItem::Initialize(Board* onBoard) {
    SetOnBoard(onBoard);
    _currentIndices_ = IntVector2::zero;
    isOriginInMatch = false;
    isImmuneFromPowerUpAttacksThisCascade = false;
    _selectedForPreHit = false;
    _alreadyPreparedForHitThisCascade = false;
    _alreadyHitThisCascade = false;
    _alreadyBrokenThisCascade = false;
    _awaitsAttackPhaseReset = false;
    // The key is emptied here, so whoever spawned the item must set it after Initialize;
    // RecycleItemToPool throws while it is empty.
    gameObjectPoolKey.clear();
    SetAtFullRest(true);
    // A visual that is already attached is kept, but it is initialized again like a new one.
    // CreateVisuals can fail and leave none, which is why the pointer is read again.
    if (!Visuals())
        CreateVisuals();
    if (BoardItemVisual* visual = Visuals())
        visual->Initialize(this);
}

void BoardItem::OnBoardPopulated() {
    if (BoardItemVisual* visual = Visuals())
        visual->OnBoardPopulated();
}

void BoardItem::OnSelectedForPreHit(const std::vector<Diz*>& attackers) {
    // Selecting twice tells the visual once, so the attackers of a repeated selection are not
    // passed on. OnDeselectedForPreHit mirrors this and opens the way for the next selection.
    if (_selectedForPreHit)
        return;
    _selectedForPreHit = true;
    if (BoardItemVisual* visual = Visuals())
        visual->OnAddedToPreHitSelection(attackers);
}

void BoardItem::OnDeselectedForPreHit() {
    if (!_selectedForPreHit)
        return;
    _selectedForPreHit = false;
    if (BoardItemVisual* visual = Visuals())
        visual->OnDeselectedFromPreHitSelection();
}

void BoardItem::PrepBoardItemForHitAdditionalSteps(IAttacker*) {}

void BoardItem::PreBreakActions(IAttacker*) {}

void BoardItem::PostBreakActions(GameBoard*, IntVector2, IAttacker*) {}

void BoardItem::ClearIndicesAndRecylce() {
    engine::GameObject* object = GetGameObject();
    // An object that is dead or already marked for destruction must not go back into the pool,
    // where it would be handed out again.
    if (object && object->IsAlive() && !object->IsDestroyRequested())
        RecycleItemToPool();
}

void BoardItem::OnItemMoved() {
    if (BoardItemVisual* visual = Visuals())
        visual->OnItemMoved();
}

void BoardItem::SettledAtNextIndices() {
    RenameForCurrentIndices();
    // Clearing the flag through the setter lets the board know that the item no longer waits to
    // move; the shuffle flag takes no part in that and is written directly.
    SetNeedMoveToIndices(false);
    _needShuffleToIndices = false;
    OnItemMoved();
}

void BoardItem::ResetForNewRefills() {
    _hitClaimedByAttacker = nullptr;
    _alreadyHitThisCascade = false;
    _alreadyBrokenThisCascade = false;
    _alreadyPreparedForHitThisCascade = false;
    isImmuneFromPowerUpAttacksThisCascade = false;
    // Cleared together with the flags it stands for, so the next hit or preparation registers the
    // item with the board again.
    _awaitsAttackPhaseReset = false;
    if (BoardItemVisual* visual = Visuals())
        visual->ResetForNewAttackPhase();
}

namespace {

std::uint64_t strandedAttackPhaseNotes = 0;

}  // namespace

std::uint64_t BoardItem::StrandedAttackPhaseNotes() {
    return strandedAttackPhaseNotes;
}

void BoardItem::NoteAttackPhaseState() {
    // Preparing, hitting and breaking all call this, often in a row for one item; the flag keeps
    // the item from being handed to the board more than once per phase.
    if (_awaitsAttackPhaseReset)
        return;
    if (GameBoard* gameBoard = OnGameBoard()) {
        gameBoard->KeepForAttackPhaseReset(*this);
        _awaitsAttackPhaseReset = true;
    } else {
        // Without a game board there is no one to call the reset, so the case is only counted for
        // StrandedAttackPhaseNotes.
        ++strandedAttackPhaseNotes;
    }
}

void BoardItem::OnSpawned(const std::shared_ptr<DeltaPool>&) {
    // Whatever the object was called in the pool, the next placement names it.
    _namedType = ::BoardItemType::None;
    _namedIndices = {IntVector2::VOID_INDEX, IntVector2::VOID_INDEX};
    lastSpawnedItem.Reset(this);
}

BoardItem* BoardItem::TakeItemSpawnedWith(const engine::GameObject& object) {
    BoardItem* item = lastSpawnedItem.Get();
    // The note is emptied before it is checked, so it serves a single call even when it turns out
    // to belong to another object.
    lastSpawnedItem.Reset();
    // Comparing the owner guards against an item noted by a different spawn on this thread, for
    // example one nested in the spawn being asked about.
    if (!item || item->IsDestroyRequested() || item->GetGameObject() != &object)
        return nullptr;
    return item;
}

void BoardItem::OnDespawned() {
    // Only a visual still attached is recycled with the item. A break detaches it first, so that
    // it can outlive the item.
    if (BoardItemVisual* visual = Visuals())
        visual->Recycle();
    SetVisuals(nullptr);
    _onBoard_.Reset();
    _hitClaimedByAttacker = nullptr;
}

void BoardItem::SetCurrentIndices(IntVector2 newIndices) {
    _currentIndices_ = newIndices;
    RenameForCurrentIndices();
}

void BoardItem::SetNextIndicesForTravelAndTrickleDown(IntVector2 newIndices) {
    // The item belongs to its new cell at once, while its object stays at the old place until it
    // is moved or snapped. The flag marks that gap.
    _currentIndices_ = newIndices;
    SetNeedMoveToIndices(true);
    RenameForCurrentIndices();
}

void BoardItem::SetShuffleIndices(IntVector2 newIndices) {
    // Like a travel step, but flagged separately: a shuffle does not report a travel change to the
    // board.
    _currentIndices_ = newIndices;
    _needShuffleToIndices = true;
    RenameForCurrentIndices();
}

void BoardItem::MoveItemAndQueueVisuals() {
    Board* board = OnBoard();
    if (!board)
        return;
    BoardItemVisual* visual = Visuals();
    engine::Transform* transform = GetTransform();
    const engine::Vector3 from = transform->LocalPosition();
    const engine::Vector2 cell = board->IndicesToLocalPosition(_currentIndices_);
    // Cells only decide x and y; the item keeps its own depth.
    const engine::Vector3 to{cell.x, cell.y, from.z};
    if (visual) {
        engine::Transform* visualTransform = visual->GetTransform();
        // If the item drops from y 2.5 to 1.5, from - to is +1, so a visual at offset 0 goes to
        // offset 1 and still appears at 2.5. The queued move then starts from where the player
        // last saw it.
        if (visualTransform->Parent() == transform && HasPlainPlacement()) {
            // Right under an unrotated, unscaled item, keeping the visual's
            // world position is moving it back by the item's step, which
            // spares the world position and its inverse.
            visualTransform->SetLocalPosition(visualTransform->LocalPosition() + (from - to));
            transform->SetLocalPosition(to);
        } else {
            // The world position must be read before the item moves, because the visual may be
            // carried along with it.
            const engine::Vector3 visualWorld = visualTransform->Position();
            transform->SetLocalPosition(to);
            visualTransform->SetPosition(visualWorld);
        }
        visual->AddMoveToQueueForTravelDown();
    } else {
        transform->SetLocalPosition(to);
    }
    // Comes last, after the object has reached its cell, and clears the pending move or shuffle.
    SettledAtNextIndices();
}

void BoardItem::SnapItemToPosition() {
    if (Board* board = OnBoard()) {
        const engine::Vector2 cell = board->IndicesToLocalPosition(_currentIndices_);
        engine::Transform* transform = GetTransform();
        transform->SetLocalPosition({cell.x, cell.y, transform->LocalPosition().z});
    }
    if (BoardItemVisual* visual = Visuals()) {
        // Here the visual is put right on the item with no move queued, unlike in
        // MoveItemAndQueueVisuals. The item's own position has to be final by now.
        visual->GetTransform()->SetPosition(GetTransform()->Position());
        visual->SetMoveIndex();
    }
    SettledAtNextIndices();
    SetAtFullRest(true);
}

void BoardItem::PerpBoardItemForHit(IAttacker* attacker) {
    // The first attacker to prepare the item claims it. Later attackers change nothing until the
    // flag is cleared, and IsFreeFromClaimedHit then answers true for the claimant alone.
    if (_alreadyPreparedForHitThisCascade)
        return;
    _hitClaimedByAttacker = attacker;
    _alreadyPreparedForHitThisCascade = true;
    NoteAttackPhaseState();
    PrepBoardItemForHitAdditionalSteps(attacker);
}

bool BoardItem::IsFreeFromClaimedHit(const IAttacker* attacker) const {
    // An unclaimed item is open to every attacker, so a hit needs no preparation before it.
    return _hitClaimedByAttacker == nullptr || _hitClaimedByAttacker == attacker;
}

bool BoardItem::WillItemBreakOnHit() const {
    if (const GameBoard* gameBoard = OnGameBoard();
        gameBoard && ::AreTypesCompatible(GetBoardItemType(), ::BoardItemType::ALL_DAVI)) {
        // FindBoardSpace is used because a diz on its way may have indices outside the grid. It
        // then has no space and takes the early answer below.
        const BoardSpace* space = gameBoard->FindBoardSpace(_currentIndices_);
        const Diz* inCell = space ? space->HeldDiz() : nullptr;
        // A diz that is no longer the diz of its cell breaks at once.
        if (inCell != this)
            return true;
    }
    // With 3 or 2 lives left the hit does not break the item; with 1 or fewer, or with no damage
    // control at all, the covering tile decides.
    if (const DamageControlForBoardItems* damageControl = DamageControl();
        damageControl && damageControl->livesRemaining > 1)
        return false;
    if (IsChainedViaTile())
        return false;
    return !IsBlockedViaTile();
}

void BoardItem::HitBoardItem(AttackType attackType, IAttacker* attacker, bool forceKill) {
    // Several attackers may reach one item in the same phase, and without this it would lose more
    // than one life. Force passes, but BreakBoardItem still breaks the item only once.
    if (_alreadyHitThisCascade && !forceKill)
        return;
    _alreadyHitThisCascade = true;
    NoteAttackPhaseState();
    if (IsChainedViaTile()) {
        Tile* chain = InBoardSpace()->HeldTile();
        // A chain already claimed by another attacker is left alone, yet an unforced hit on the
        // item still ends here without effect.
        if (chain->IsFreeFromClaimedHit(attacker))
            HitBoardItemViaAttacker(OnGameBoard(), chain, attacker, attackType, forceKill).Work();
        // The chain takes the hit; a chained item itself is only hit with force.
        if (!forceKill)
            return;
    }
    // Force goes straight to the break and never asks WillItemBreakOnHit, so remaining lives and a
    // blocking tile do not hold it back. The lives are set to 0 so that the count agrees with the
    // break.
    if (forceKill) {
        if (DamageControlForBoardItems* damageControl = DamageControl())
            damageControl->livesRemaining = 0;
        BreakBoardItem(attacker);
        return;
    }
    if (WillItemBreakOnHit())
        BreakBoardItem(attacker);
    else
        PreformBoardItemHit(attacker);
}

void BoardItem::BreakBoardItem(IAttacker* attacker) {
    if (_alreadyBrokenThisCascade)
        return;
    PreBreakActions(attacker);
    // Fetched before the item is taken apart and passed on to PostBreakActions, so that step works
    // with the board the break began on.
    GameBoard* gameBoard = OnGameBoard();
    _alreadyBrokenThisCascade = true;
    NoteAttackPhaseState();
    // The order matters: the visual must break while it is attached and the item is still on the
    // board, and must be detached before recycling, or OnDespawned would recycle it in the middle
    // of its effect.
    BreakVisuals(attacker);
    ItemClearedInformGameBoard();
    DetatchVisuals();
    PostBreakActions(gameBoard, _currentIndices_, attacker);
    ClearIndicesAndRecylce();
}

void BoardItem::PreformBoardItemHit(IAttacker* attacker) {
    if (DamageControlForBoardItems* damageControl = DamageControl())
        damageControl->DoHit();
    if (BoardItemVisual* visual = Visuals())
        visual->Hit(attacker);
}

void BoardItem::BreakVisuals(IAttacker* attacker) {
    BoardItemVisual* visual = Visuals();
    // An item that is not on the game board breaks without showing it.
    if (visual && IsCurrentlyOnGameBoard())
        visual->Break(attacker);
}

void BoardItem::ItemClearedInformGameBoard() {
    GameBoard* gameBoard = OnGameBoard();
    // The director is told the kind and the colour while the item still has them. Without a game
    // board or a director the clear goes uncounted.
    if (GameDirector* director = gameBoard ? gameBoard->OnGameDirector() : nullptr)
        director->BoardItemCleared(GetBoardItemType(), GetDizColor(), false);
}

void BoardItem::DetatchVisuals() {
    BoardItemVisual* visual = Visuals();
    if (!visual)
        return;
    // Breaks the link from the visual to the item first, since the item goes back to the pool and
    // may soon be in use elsewhere.
    visual->DetachBoardItem();
    engine::Transform* transform = GetTransform();
    engine::Transform* visualTransform = visual->GetTransform();
    if (visualTransform->Parent() == transform && HasPlainPlacement()) {
        // Under an unrotated, unscaled item the visual keeps its rotation and
        // scale beside it and its place is the item's plus its own offset:
        // the same world place as the general re-parenting, without the
        // world values and the parent's inverse.
        const engine::Vector3 place = transform->LocalPosition() + visualTransform->LocalPosition();
        visualTransform->SetParent(transform->Parent(), false);
        // An item at (1.5, 2.5) with its visual offset by (0, 1) gives (1.5, 3.5) under the item's
        // parent, the same place as before.
        visualTransform->SetLocalPosition(place);
    } else {
        visualTransform->SetParent(transform->Parent(), true);
    }
    SetVisuals(nullptr);
}

const std::string& BoardItem::VisualPoolKey() {
    // The folder is the kind's and the template's name is set once per item,
    // so a pooled item builds its key on its first spawn only.
    if (_visualPoolKey.empty() || _visualPoolKeyName != boardItemVisualsPrefabName) {
        _visualPoolKeyName = boardItemVisualsPrefabName;
        _visualPoolKey = VisualsPrefabPath() + boardItemVisualsPrefabName;
    }
    return _visualPoolKey;
}

void BoardItem::CreateVisuals() {
    const std::string& key = VisualPoolKey();
    DeltaPool* pool =
        _visualPool.GetOrCreateForResource(key, VISUAL_POOL_SIZE, VISUAL_POOL_INCREMENT);
    // The visual's local place is set below, so the world place it had in the
    // pool need not be carried over.
    engine::GameObject* object = pool->Spawn(GetTransform(), false);
    auto* visual = object->GetComponent<BoardItemVisual>();
    if (!visual) {
        engine::Log::Error("The visual template " + key + " has no BoardItemVisual.");
        // The object came from the pool, so it has to be returned on this way out; the item then
        // goes on without a visual.
        pool->Despawn(object);
        return;
    }
    engine::Transform* transform = object->GetTransform();
    // A pooled visual still has the placement of its last use, so position, rotation and scale are
    // all reset before it is shown.
    transform->SetLocalPosition(engine::Vector3::Zero());
    transform->SetLocalRotation(engine::Quaternion::Identity());
    transform->SetLocalScale(engine::Vector3::One());
    object->SetActive(true);
    SetVisuals(visual);
}

void BoardItem::ReplaceVisuals(BoardItemVisual* visuals) {
    // Passing the visual already in place must not recycle it, since it is about to be initialized
    // again. Passing null recycles the old one and leaves the item bare.
    if (BoardItemVisual* current = Visuals(); current && current != visuals)
        current->Recycle();
    SetVisuals(visuals);
    if (!visuals)
        return;
    visuals->Initialize(this);
    visuals->GetTransform()->SetParent(GetTransform(), false);
    visuals->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
}

void BoardItem::RecycleItemToPool() {
    // Without its key the item cannot be matched to a pool, so this fails loudly rather than
    // losing the object.
    if (gameObjectPoolKey.empty())
        throw engine::InvalidOperationException(EMPTY_POOL_KEY_MESSAGE);
    DeltaPoolController::DespawnPooledObject(_itemPool, gameObjectPoolKey,
                                             engine::Ref<engine::GameObject>(GetGameObject()));
}

bool BoardItem::WillItemContributeToGoalWhenCleared() const {
    const GameBoard* gameBoard = OnGameBoard();
    const GameDirector* director = gameBoard ? gameBoard->OnGameDirector() : nullptr;
    if (!director || !director->HasGameState())
        return false;
    for (const GoalProgress& progress : director->StateManager().GetGoalProgress()) {
        // A goal that is already met no longer counts: an item that matches nothing but finished
        // goals gives false.
        if (progress.HasMetGoalTarget())
            continue;
        const GoalData& goal = progress.TargetGoal();
        if (goal.GetGoalVariantType() == GoalVariantType::ByColor &&
            ::AreDizColorsCompatible(goal.GetColor(), GetDizColor()))
            return true;
        if (goal.GetGoalVariantType() == GoalVariantType::ByBoardItemType &&
            ::AreTypesCompatible(goal.GetBoardItemType(), GetBoardItemType()))
            return true;
    }
    return false;
}

void BoardItem::SetOnBoard(Board* board) {
    // The old board has to be told before the reference changes, because TravelChanged reaches
    // only the board stored at that moment. All its columns are unsettled, whichever cell the item
    // was in.
    if (Board* old = OnBoard(); old && old != board)
        old->MarkTravelStateChanged();
    _onBoard_.Reset(board);
    TravelChanged();
}

void BoardItem::SetAtFullRest(bool atRest) {
    // Calls that change nothing return early; otherwise they would unsettle the column and force a
    // new travel scan for no reason.
    if (_isAtFullRest == atRest)
        return;
    _isAtFullRest = atRest;
    TravelChanged();
}

void BoardItem::SetNeedMoveToIndices(bool need) {
    if (_needMoveToIndices == need)
        return;
    _needMoveToIndices = need;
    TravelChanged();
}

bool BoardItem::HasPlainPlacement() const {
    // The shortcuts for moving and detaching visuals add local offsets directly, which is right
    // only when the item neither turns nor scales its children.
    const engine::Transform* transform = GetTransform();
    return transform->LocalRotation() == engine::Quaternion::Identity() &&
           transform->LocalScale() == engine::Vector3::One();
}

void BoardItem::SetVisuals(BoardItemVisual* visual) {
    _visuals.Reset(visual);
    // Attaching, replacing and clearing a visual all pass through here, so the hook runs for each
    // of them, with the new reference already in place.
    OnVisualsChanged();
}

void BoardItem::TravelChanged() const {
    if (Board* board = OnBoard())
        board->MarkItemTravelChanged(*this);
}

void BoardItem::OnDestroy() {
    // A cell that held this item reads as empty from now on.
    TravelChanged();
    engine::Behaviour::OnDestroy();
}

GameBoard* BoardItem::OnGameBoard() const {
    Board* board = OnBoard();
    // Null both without a board and on a board that is not the game board, so callers need a
    // single check for the two cases.
    return board ? board->AsGameBoard() : nullptr;
}

BoardSpace* BoardItem::InBoardSpace() const {
    const Board* board = OnBoard();
    return board ? board->FindBoardSpace(_currentIndices_) : nullptr;
}

bool BoardItem::IsVisualAnimating() const {
    const BoardItemVisual* visual = Visuals();
    // The visual rests at the item's origin, so any offset means that it is still catching up. The
    // limit is a squared distance and stands for about 0.00001 units.
    return visual &&
           visual->GetTransform()->LocalPosition().SqrMagnitude() >= VISUAL_AT_REST_EPSILON;
}

DamageControlForBoardItems* BoardItem::DamageControl() const {
    // A missing component is remembered as well, so items without one search only once. One added
    // after the first call would not be noticed.
    if (!_damageControlLookedUp) {
        _damageControlLookedUp = true;
        _damageControl_.Reset(GetComponent<DamageControlForBoardItems>());
    }
    return _damageControl_.Get();
}

void BoardItem::ApplyHealthFromDescriptor(int health) {
    DamageControlForBoardItems* damageControl = DamageControl();
    // An item without damage control ignores the health entirely, and the value is not stored
    // either.
    if (!damageControl)
        return;
    _healthForDamageControl = health;
    // The lives are set before Initialize runs, so it starts from the descriptor's count.
    damageControl->livesRemaining = health;
    damageControl->Initialize();
}
