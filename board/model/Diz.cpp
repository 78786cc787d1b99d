/*
 * Carries a diz through its life on the board: set up from a descriptor, touched, hit, broken and
 * recycled. Pointer events pass an interactability test and go on to the board's input manager.
 * When hit, the diz lists what else breaks, first by the common neighbour rules, then through a
 * hook for subclasses, then by spreading for power-ups. Objects are reused, so spawning has to
 * reset what the last use left, while component lookups and subscriptions are kept.
 */
#include "board/model/Diz.h"

#include <cstdlib>

#include "board/input/GameBoardInputManager.h"
#include "board/model/BoardItemFactory.h"
#include "board/model/BoardLayerController.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/spreading/SpreadSpreadableViaBrokenDiz.h"
#include "board/rules/spreading/SpreadSpreadablesViaPowerUp.h"
#include "commands/core/EmptyCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "foundation/extensions/CollectionsExtensions.h"
#include "foundation/input/MouseInputReceiver.h"
#include "presentation/BoardItemVisual.h"

void Diz::InitializeWithDescriptor(const DizDescriptor& inDizDescriptor, Board* onBoard) {
    // Comes first because the colour choice below asks for the game board, which depends on the
    // board given here.
    Initialize(onBoard);
    SetNeedMoveToIndices(true);
    _dataDescriptor = inDizDescriptor;
    if (MouseInputReceiver* receiver = CachedReceiver())
        receiver->SetUserInteractionEnabled(true);
    // Copied into the key's kept room: no string is made per spawn.
    gameObjectPoolKey = BoardItemFactory::DizTemplatePath(GetBoardItemType());
    UnLock();
    ::DizColor color = inDizDescriptor.color;
    // Random is settled to a real colour at spawn, from those the level currently offers. Without
    // a game board the value stays Random.
    if (color == ::DizColor::Random) {
        if (const GameBoard* gameBoard = OnGameBoard())
            color = KeloUtilities::CollectionsExtensions::RandomElement(
                gameBoard->CurrentAvailableColorOptions());
    }
    // This call is virtual, so a classic diz also updates its visual here.
    SetDizColor(color);
    ApplyHealthFromDescriptor(inDizDescriptor.health);
}

float Diz::GetBreakAnimationDelayForTarget(const BoardItem*) const {
    return _stackedDelayFromAttacker;
}

KeloDesignPatterns::Command::CommandPtr Diz::GetBreakAnimationForTarget(const BoardItem*) const {
    return engine::MakePooled<KeloDesignPatterns::Command::EmptyCommand>();
}

void Diz::GetBoardItemsToAttackWhenHit(AttackType inAttackType,
                                       std::vector<BoardItem*>& outItemsToAttackList) {
    // The list is emptied first, so a caller may pass the same vector again.
    outItemsToAttackList.clear();
    // Other attack types skip the neighbour rules but still reach the hook below. A covering tile
    // frees a gemstone with Undefined, for example, and that hit doesn't spread to the cells
    // around.
    const bool breaksNeighbours = inAttackType == AttackType::Match ||
                                  inAttackType == AttackType::PowerUp ||
                                  inAttackType == AttackType::DoubleTap;
    if (breaksNeighbours) {
        if (GameBoard* gameBoard = OnGameBoard()) {
            // The rule needs no diz of its own, so one shared delegate serves all calls and none
            // is built per hit.
            static const GameBoardItemPicker::MatchBoardItemDelegate STANDARD_RULE =
                &Diz::StandardPowerUpMatchPredicate;
            const GameBoardItemPickerShape& picker = gameBoard->ItemPicker();
            // The two masks decide what a breaking diz reaches. A chain tile is 65536, which
            // shares no bit with 3072 or 8413184, so it is hit neither here nor from a
            // neighbouring cell.
            picker.AddBreakables(
                outItemsToAttackList, CurrentIndices(), SquareGridNeighborDirection::Center,
                ::BoardItemType::ALL_CENTERED_BREAKABLES, ::DizColor::ALL_COLORS, STANDARD_RULE);
            picker.AddBreakables(
                outItemsToAttackList, CurrentIndices(), SquareGridNeighborDirection::HOLLOW_CROSS,
                ::BoardItemType::ALL_CROSSED_BREAKABLES, ::DizColor::ALL_COLORS, STANDARD_RULE);
        }
    }
    // Overrides receive a list that may already hold neighbours, so they should add to it and not
    // clear it.
    CollectBonusBoardItemsToAttackWhenHit(inAttackType, outItemsToAttackList);
    // Runs last because it works from the full list of targets, including those the hook added.
    if (::AreTypesCompatible(GetBoardItemType(), ::BoardItemType::ALL_POWERUPS))
        SpreadSpreadablesViaPowerUp(OnGameBoard(), this, outItemsToAttackList).Work();
}

void Diz::CollectBonusBoardItemsToAttackWhenHit(AttackType, std::vector<BoardItem*>&) {}

std::string Diz::VisualsPrefabPath() const {
    return BoardItemFactory::DIZ_PREFAB_PATH;
}

void Diz::StoreDizColor(::DizColor inDizColor) {
    _dizColor = inDizColor;
    // The tint goes to white whatever the diz colour is; subclasses show the colour in their own
    // way.
    if (BoardItemVisual* visual = Visuals())
        visual->SetActualColor(engine::Color::White());
}

void Diz::SetDizColor(::DizColor inDizColor) {
    StoreDizColor(inDizColor);
}

void Diz::PrepBoardItemForHitAdditionalSteps(IAttacker* attacker) {
    // Kept so that this diz can pass the same delay on through GetBreakAnimationDelayForTarget
    // when it attacks in turn.
    if (attacker)
        _stackedDelayFromAttacker = attacker->GetBreakAnimationDelayForTarget(this);
}

void Diz::ResetForNewRefills() {
    _stackedDelayFromAttacker = 0.0f;
    BoardItem::ResetForNewRefills();
}

void Diz::PreBreakActions(IAttacker*) {
    // Grass first: a diz on soil next to grass leaves grass, and the claim then
    // keeps the soil rule from converting the cell again.
    SpreadSpreadableViaBrokenDiz(SpreadableType::Grass, OnGameBoard(), this).Work();
    SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, OnGameBoard(), this).Work();
}

void Diz::ClearIndicesAndRecylce() {
    GameBoard* gameBoard = OnGameBoard();
    engine::Transform* parent = GetTransform()->Parent();
    // A diz moved under the Effects layer is recycled without touching the board's cells.
    const bool isEffect = gameBoard && parent == gameBoard->LayerController().GetLayerTransform(
                                                     BoardLayerController::ItemLayer::Effects);
    if (gameBoard && !isEffect) {
        const BoardSpace* space = gameBoard->FindBoardSpace(CurrentIndices());
        // The cell may hold another diz by now. Removing by indices without this check would take
        // out that one instead.
        if (space && space->HeldDiz() == this)
            gameBoard->RemoveDiz(CurrentIndices());
    }
    // The base call comes last, as the checks above need the diz's parent and indices as they were
    // on the board.
    BoardItem::ClearIndicesAndRecylce();
}

bool Diz::IsInteractable() const {
    return _CanBeTouched() && !_isLocked && !IsChainedViaTile() && !IsBlockedViaTile();
}

// The same answer as IsInteractable for a caller that already has the cell's tile, which saves
// looking it up. A null tile neither chains nor blocks. A change to one of the two tests belongs
// in both.
bool Diz::IsInteractableUnderTile(const Tile* tileOfItsCell) const {
    return _CanBeTouched() && !_isLocked &&
           !(tileOfItsCell &&
             (TileChainsItsCell(*tileOfItsCell) || TileBlocksItsCell(*tileOfItsCell)));
}

GameBoardInputManager* Diz::CurrentInputManager() const {
    const GameBoard* gameBoard = OnGameBoard();
    GameInputManager* input = gameBoard ? gameBoard->GameInputManagerOfDirector() : nullptr;
    // The cast gives null for another kind of input manager, and the handlers then drop the event.
    return input ? dynamic_cast<GameBoardInputManager*>(input->GameBoardInstanceInputManager())
                 : nullptr;
}

void Diz::HandleMouseDown(MouseInputReceiver&) {
    if (!IsInteractable())
        return;
    if (GameBoardInputManager* manager = CurrentInputManager())
        manager->OnDizTouched(this);
}

void Diz::HandleMouseEnter(MouseInputReceiver&) {
    // Entering counts as a touch while the button is held, so a drag across davi reports each one
    // it can use; plain hovering does nothing.
    if (!IsInteractable() || !MouseInputReceiver::IsLeftMouseButtonDown())
        return;
    if (GameBoardInputManager* manager = CurrentInputManager())
        manager->OnDizTouched(this);
}

void Diz::HandleMouseExit(MouseInputReceiver&) {
    if (!IsInteractable() || !MouseInputReceiver::IsLeftMouseButtonDown())
        return;
    if (GameBoardInputManager* manager = CurrentInputManager())
        manager->OnDizExited(this);
}

void Diz::HandleMouseDoubleClick(MouseInputReceiver&) {
    if (!IsInteractable())
        return;
    if (GameBoardInputManager* manager = CurrentInputManager())
        manager->OnDizDoubleClicked(this);
}

void Diz::Unsubscribe(MouseInputReceiver& receiver) {
    receiver.MouseDown().Remove(_downHandle);
    receiver.MouseEnter().Remove(_enterHandle);
    receiver.MouseExit().Remove(_exitHandle);
    receiver.MouseDoubleClick().Remove(_doubleClickHandle);
    // Zero means not subscribed. If the handles kept their old values, UnLock would take the diz
    // for subscribed and return early, leaving it deaf to input.
    _downHandle = _enterHandle = _exitHandle = _doubleClickHandle = 0;
}

void Diz::Lock() {
    MouseInputReceiver* receiver = CachedReceiver();
    if (!receiver)
        return;
    Unsubscribe(*receiver);
    _isLocked = true;
}

void Diz::UnLock() {
    MouseInputReceiver* receiver = CachedReceiver();
    _isLocked = false;
    if (!receiver)
        return;
    // A kind that can't be touched also drops subscriptions it may still have.
    if (!_CanBeTouched()) {
        Unsubscribe(*receiver);
        return;
    }
    // A pooled diz keeps its receiver and its subscriptions from one spawn to
    // the next: every spawn unlocks it, and subscribing anew each time would
    // make four handlers per new diz.
    if (_downHandle != 0)
        return;
    // The handlers capture this, so they must be removed before the diz is destroyed.
    _downHandle = receiver->MouseDown().Add([this](MouseInputReceiver& r) { HandleMouseDown(r); });
    _enterHandle =
        receiver->MouseEnter().Add([this](MouseInputReceiver& r) { HandleMouseEnter(r); });
    _exitHandle = receiver->MouseExit().Add([this](MouseInputReceiver& r) { HandleMouseExit(r); });
    _doubleClickHandle = receiver->MouseDoubleClick().Add(
        [this](MouseInputReceiver& r) { HandleMouseDoubleClick(r); });
}

void Diz::OnDestroy() {
    // Locking removes the four handlers while the receiver can still be reached.
    Lock();
    BoardItem::OnDestroy();
}

bool Diz::AreAdjacent(const Diz* dizA, const Diz* dizB) {
    if (!dizA || !dizB)
        return false;
    const IntVector2 a = dizA->CurrentIndices();
    const IntVector2 b = dizB->CurrentIndices();
    // Counts steps along the grid: (2,3) and (3,3) give 1 and are adjacent, (2,3) and (3,4) give 2
    // and are not, and the same cell gives 0.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
}

bool Diz::CanBeMatched() const {
    // A blocking tile rules out a match but a chaining one is not tested, since a chained diz may
    // still be matched.
    return IsAtFullRest() && !AlreadyBrokenThisCascade() && !NeedMoveToIndices() &&
           !IsBlockedViaTile();
}

bool Diz::TileBlocksItsCell(const Tile& tile) {
    return tile.BlockDaviAndSpacesThatShareIndices();
}

bool Diz::TileChainsItsCell(const Tile& tile) {
    return tile.ChainDaviAndSpacesThatShareIndices();
}

// Stricter than the discoball's colour rule: items already prepared, hit or broken in this cascade
// are left out, so overlapping attacks don't list them again.
bool Diz::StandardPowerUpMatchPredicate(const BoardItem& item) {
    return ::AreTypesCompatible(item.GetBoardItemType(), ::BoardItemType::ALL_BREAKABLES) &&
           !item.AlreadyPreparedForHitThisCascade() &&
           !item.isImmuneFromPowerUpAttacksThisCascade && !item.IsBlockedViaTile() &&
           !item.AlreadyHitThisCascade() && !item.AlreadyBrokenThisCascade();
}

engine::BoxCollider2D* Diz::BoxCollider() const {
    if (!_boxColliderLookedUp) {
        // The flag records that the search was made, even if it found nothing, so a diz without a
        // collider isn't searched again on later calls.
        _boxColliderLookedUp = true;
        _boxCollider_.Reset(GetComponent<engine::BoxCollider2D>());
    }
    return _boxCollider_.Get();
}

MouseInputReceiver* Diz::CachedReceiver() const {
    if (!_receiverLookedUp) {
        // As with the collider, a receiver added after the first call would not be noticed.
        _receiverLookedUp = true;
        _cachedReceiver_.Reset(GetComponent<MouseInputReceiver>());
    }
    return _cachedReceiver_.Get();
}
