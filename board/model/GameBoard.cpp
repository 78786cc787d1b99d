/*
 * Keeps the grid of spaces and the helpers that play on it. A diz or tile is reached through the
 * space of its cell, so adding, removing and swapping all end in that space's setters.
 * InitializeGameBoard builds the grid and helpers, PopulateGameBoard fills the cells,
 * StartPlayingGameBoard starts the hints and DeInitialize ends it all, in that order. The fall
 * queries only name a destination and move nothing. Between cascade passes the board remembers
 * whether a diz is travelling, which items need a reset and which cells are claimed for spreading.
 */
#include "board/model/GameBoard.h"

#include <algorithm>

#include "board/input/GameBoardInputManager.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/cascade/DizMatchCascade.h"
#include "board/rules/cascade/DizSpawnLogicHandler.h"
#include "board/rules/population/PopulateGameBoardViaLevelData.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/background/BoardBackgroundCells.h"
#include "presentation/background/GameBoardGridVisualiser.h"
#include "presentation/boosters/GameBoardIgpuActivationVisualiser.h"
#include "presentation/hints/GameBoardHintsHandler.h"
#include "presentation/hints/GameBoardHintsVisualiser.h"
#include "presentation/hints/SwatchGridHintOutline.h"
#include "presentation/swatches/SwatchGrid.h"

// The lookups in this class find these parts by component type, the input manager on the root and
// the background, grid and hints among its children, so a part moved out of this tree is no longer
// found.
void GameBoard::RegisterTemplate() {
    engine::Resources::RegisterTemplate(TEMPLATE_PATH, [](engine::GameObject& root) {
        root.AddComponent<GameBoardInputManager>();
        root.AddComponent<GameBoard>();
        // What lies under the items: the background panel just behind the spaces, the
        // grid on their plane.
        engine::GameObject* background =
            engine::GameObject::Create("Background", root.GetTransform());
        background->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.02f});
        background->AddComponent<BoardBackgroundCells>();
        engine::GameObject* grid = engine::GameObject::Create("Grid", root.GetTransform());
        grid->AddComponent<GameBoardGridVisualiser>();
        engine::GameObject* hints = engine::GameObject::Create("Hints", root.GetTransform());
        auto* hintsVisualiser = hints->AddComponent<GameBoardHintsVisualiser>();
        engine::GameObject* outline =
            engine::GameObject::Create("HintOutline", hints->GetTransform());
        // The visualiser takes ownership of the outline wrapper; the SwatchGrid it draws with is a
        // component of the outline object.
        hintsVisualiser->SetOwnedOutline(
            std::make_unique<SwatchGridHintOutline>(outline->AddComponent<SwatchGrid>()));
    });
}

// These three need no level data and exist from construction on; the spawn handler, turn preformer
// and hints handler wait for InitializeGameBoard.
GameBoard::GameBoard()
    : _phaseManager(std::make_unique<BIVAnimationPhaseManager>()),
      _igpuActivationVisualiser(std::make_unique<GameBoardIgpuActivationVisualiser>(this)),
      _rulesHitScratch(std::make_unique<HitScratch>()) {}

// Defined here because deleting the helpers through their unique_ptr needs the complete types,
// which the includes above supply.
GameBoard::~GameBoard() = default;

// Must run before the board is filled or played. The director is stored ahead of
// RegisterInputManager, which reaches the game's input through it, and the background comes last,
// when the grid already exists.
void GameBoard::InitializeGameBoard(const LevelData& levelData, GameDirector* gameDirector) {
    SetBoardSize(levelData.BoardSize());
    _onGameDirector = gameDirector;
    _delaysForItemsSpawningInColumns.assign(static_cast<std::size_t>(levelData.Width()), 0);
    CreateGrid(levelData.BoardSize());
    _dizDescriptorSpawnOptions = levelData.DaviToSpawn();
    // A colour listed twice counts twice: it is drawn twice as often.
    _currentAvailableColorOptions.clear();
    // Options of Red, None, Red and Blue leave Red, Red, Blue in the colour list, so Red is two
    // entries of three; the descriptor list above keeps all four.
    for (const DizDescriptor& option : _dizDescriptorSpawnOptions) {
        if (option.color != DizColor::None)
            _currentAvailableColorOptions.push_back(option.color);
    }
    _spawnLogicHandler = std::make_unique<DizSpawnLogicHandler>(this);
    _turnPreformer = std::make_unique<GameBoardTurnPreformer>(this);
    _hintsHandler = std::make_unique<GameBoardHintsHandler>();
    _spreadableClaims.clear();
    RegisterInputManager();
    if (auto* background = GetGameObject()->GetComponentInChildren<BoardBackgroundCells>(true))
        background->ShowCellsForBoard(*this, levelData);
}

void GameBoard::PopulateGameBoard(const LevelData& levelData) {
    PopulateGameBoardViaLevelData(this, levelData).Work();
    // The visuals are created from the board itself, so this follows the population step.
    if (GameBoardGridVisualiser* grid = GridVisualiser())
        grid->CreateGridVisuals(*this);
}

GameBoardGridVisualiser* GameBoard::GridVisualiser() const {
    return GetGameObject()->GetComponentInChildren<GameBoardGridVisualiser>(true);
}

GameBoardHintsVisualiser* GameBoard::HintsVisualiser() const {
    return GetGameObject()->GetComponentInChildren<GameBoardHintsVisualiser>(true);
}

// Does nothing before InitializeGameBoard has made the hints handler. The visualiser is bound to
// the board and grid first, then handed to the handler.
void GameBoard::StartPlayingGameBoard() {
    if (!_hintsHandler)
        return;
    GameBoardHintsVisualiser* hints = HintsVisualiser();
    if (hints)
        hints->Bind(this, GridVisualiser());
    _hintsHandler->Init(this, hints, GridVisualiser());
}

void GameBoard::RegisterInputManager() {
    auto* inputManager = GetComponent<GameBoardInputManager>();
    if (!inputManager)
        return;
    // Telling the game's input about this board is optional, as there may be no director; the
    // board's own manager is initialised either way.
    if (GameInputManager* gameInput = GameInputManagerOfDirector())
        gameInput->SetGameBoardInstanceInputManager(inputManager);
    inputManager->InitializeGameBoardInputManager(this);
}

// Null once DeInitialize has cleared the director, so callers have to test the result.
GameInputManager* GameBoard::GameInputManagerOfDirector() const {
    return _onGameDirector ? _onGameDirector->InputManager() : nullptr;
}

void GameBoard::DeInitialize() {
    // The object only goes at the end of the frame, and routines of this frame still run
    // before that: the board's sequences end now, and nothing left on the board reaches
    // the game (its director, state, tracker and input) any more.
    if (_turnPreformer)
        _turnPreformer->EndAllSequences();
    if (_hintsHandler)
        _hintsHandler->CleanUp();
    if (auto* input = GetGameObject()->GetComponent<GameBoardInputManager>())
        input->EndAllSequences();
    // The sequences above end while the director is still set; the items below are recycled
    // without one.
    _onGameDirector = nullptr;
    RecycleBoardItems();
    engine::Object::Destroy(GetGameObject());
}

// Accepts null, so the walk over the grid need not test for an empty diz or tile. Each item gets a
// guarded call of its own instead of one around the whole walk.
void GameBoard::RecycleGuarded(BoardItem* item) {
    if (item)
        engine::Guarded("GameBoard.RecycleBoardItems", [item] { item->RecycleItemToPool(); });
}

void GameBoard::RecycleBoardItems() {
    if (!HasGrid())
        return;
    const IntVector2 size = BoardSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            BoardSpace* space = FindBoardSpace({x, y});
            if (!space)
                continue;
            // Taken before anything goes back: the space forgets them when it does.
            Diz* diz = space->HeldDiz();
            Tile* tile = space->HeldTile();
            RecycleGuarded(diz);
            RecycleGuarded(tile);
            RecycleGuarded(space);
        }
    }
    // Emptied whole, because the list may also name items that were out of the grid and that the
    // walk did not reach.
    _attackPhaseResetItems.clear();
    DropGrid();
}

// Only links the diz to the cell: the indices of the diz are the caller's to set, as
// SwapDizIndices does, and a diz pushed out is reported but not recycled here. Adding the diz the
// cell already holds is not reported, and null empties the cell.
void GameBoard::AddDiz(IntVector2 indices, Diz* newDiz) {
    BoardSpace* space = GetBoardSpace(indices);
    if (!space) {
        engine::Log::Error("Cell " + indices.ToString() + " has no space to hold a diz.");
        return;
    }
    if (Diz* held = space->HeldDiz(); held && held != newDiz)
        engine::Log::Error("Cell " + indices.ToString() + " already holds " + held->Name() +
                           "; it is replaced by " + (newDiz ? newDiz->Name() : "nothing") + ".");
    space->SetHeldDiz(newDiz);
}

// A cell without a space is passed over in silence here, whereas AddDiz reports it.
void GameBoard::RemoveDiz(IntVector2 indices) {
    if (BoardSpace* space = GetBoardSpace(indices))
        space->SetHeldDiz(nullptr);
}

// Keeps the same rules as AddDiz: a different tile in the cell is reported and then replaced, and
// without a space nothing is stored.
void GameBoard::AddTile(IntVector2 indices, Tile* newTile) {
    BoardSpace* space = GetBoardSpace(indices);
    if (!space) {
        engine::Log::Error("Cell " + indices.ToString() + " has no space to hold a tile.");
        return;
    }
    if (Tile* held = space->HeldTile(); held && held != newTile)
        engine::Log::Error("Cell " + indices.ToString() + " already holds " + held->Name() +
                           "; it is replaced by " + (newTile ? newTile->Name() : "nothing") + ".");
    space->SetHeldTile(newTile);
}

void GameBoard::RemoveTile(IntVector2 indices) {
    if (BoardSpace* space = GetBoardSpace(indices))
        space->SetHeldTile(nullptr);
}

// Hands the diz and tile over before the cell switches, so the content stays on the board. The old
// space is not recycled here. With a null new space nothing is carried over and the cell is left
// without a space.
void GameBoard::ReplaceSpace(IntVector2 indices, BoardSpace* newSpace) {
    engine::Ref<BoardSpace>& cell = CellAt(indices);
    if (BoardSpace* oldSpace = cell.Get(); oldSpace && newSpace && oldSpace != newSpace) {
        newSpace->SetHeldDiz(oldSpace->HeldDiz());
        newSpace->SetHeldTile(oldSpace->HeldTile());
    }
    cell.Reset(newSpace);
    // The cell's content now comes from another space, so the answer kept by HasTravelingDavi can
    // no longer be relied on.
    MarkTravelStateChanged(indices);
}

void GameBoard::SwapDizIndices(Diz* dizA, IntVector2 swappedIndices, bool) {
    if (!dizA)
        return;
    const IntVector2 oldIndices = dizA->CurrentIndices();
    Diz* other = GetDiz(swappedIndices);
    // Both cells are emptied before either is filled, or AddDiz would report a diz being replaced.
    // With A at (2,3) and B at (3,3), A is put in (3,3) and B in (2,3); if (3,3) was empty, A
    // moves and (2,3) stays empty.
    RemoveDiz(oldIndices);
    RemoveDiz(swappedIndices);
    AddDiz(swappedIndices, dizA);
    if (other)
        AddDiz(oldIndices, other);
    // The indices of a diz must name the cell that holds it, since HoldsInGrid looks an item up by
    // them.
    dizA->SetCurrentIndices(swappedIndices);
    if (other)
        other->SetCurrentIndices(oldIndices);
}

// Searches downwards and includes the starting row: starting at row 5 with rows 5 and 4 not
// playable and row 3 playable, it returns 3. The result is -1 when no row down to 0 qualifies.
int GameBoard::FindRowIndexOfNextPlayableSpaceStartingFromRow(int columnIndex,
                                                              int startingFromRowIndex) const {
    for (int y = startingFromRowIndex; y >= 0; --y) {
        if (IsSpacePlayable({columnIndex, y}))
            return y;
    }
    return -1;
}

int GameBoard::GetHighestPlayableRowForColumn(int colIndex) const {
    return FindRowIndexOfNextPlayableSpaceStartingFromRow(colIndex, BoardSize().y - 1);
}

// Also accepts a cell that only becomes playable later, and returns -1 for a column with neither
// kind.
int GameBoard::GetLowestPlayableRowForColumn(int colIndex) const {
    for (int y = 0; y < BoardSize().y; ++y) {
        const BoardSpace* space = GetBoardSpace({colIndex, y});
        if (space && (space->IsPlayable() || space->IsPlayableEventually()))
            return y;
    }
    return -1;
}

// Full means that nothing can enter from the top, not that every cell is taken. With a gap in the
// top row 8 and row 7 playable, a free row 7 gives false, and a diz in row 7 gives true even if
// row 3 is empty.
bool GameBoard::IsColumnFull(int _columnIndex) const {
    // One look at each cell, from the top down: the cells above the highest
    // playable one and that one itself.
    for (int y = BoardSize().y - 1; y >= 0; --y) {
        const BoardSpace* space = GetBoardSpace({_columnIndex, y});
        if (space && space->IsPlayable())
            return space->HeldDiz() != nullptr;
        // Nothing enters from above past a cell that is neither played nor
        // passed, and a column without a playable cell takes nothing.
        if (!space || !space->CanBePassedThrough())
            return true;
    }
    return true;
}

IntVector2 GameBoard::AttemptToTravelDown(IntVector2 curIndices) const {
    // Falls through any run of gaps to the first playable cell below; a gap is
    // never a resting place, so without a free cell past the gaps it stays.
    IntVector2 below{curIndices.x, curIndices.y - 1};
    while (IsValidIndices(below)) {
        const BoardSpace* space = GetBoardSpace(below);
        if (!space)
            break;
        // The first playable cell settles the answer, free or taken. From (4,6) with gaps in rows
        // 5 and 4, a free row 3 gives (4,3), while a diz in row 3 gives (4,6), the starting cell,
        // which tells the caller there is no fall.
        if (space->IsPlayable())
            return space->HeldDiz() ? curIndices : below;
        if (!space->CanBePassedThrough())
            break;
        below.y -= 1;
    }
    return curIndices;
}

IntVector2 GameBoard::AttemptToTrickleDown(IntVector2 curIndices) const {
    // The left side is tried first and wins when both are free: from (4,6) the cells are (3,5),
    // then (5,5). In column 0 the left cell is off the board, so only the right one counts. Unlike
    // the straight fall, this never looks past a gap.
    for (const int dx : {-1, 1}) {
        const IntVector2 cell{curIndices.x + dx, curIndices.y - 1};
        if (!IsValidIndices(cell))
            continue;
        const BoardSpace* space = GetBoardSpace(cell);
        if (space && space->IsPlayable() && !space->HeldDiz())
            return cell;
    }
    return curIndices;
}

void GameBoard::ResetResettersForNewAttackPhase() {
    _spreadableClaims.clear();
    // An item out of the grid for now is not reset (as the walk of the grid
    // would not reset it): it is kept for the reset after it returns. An item
    // gone, or out of the grid and back in its pool or on another board, drops
    // out (it is told again after its next placement).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _attackPhaseResetItems.size(); ++i) {
        BoardItem* item = _attackPhaseResetItems[i].Get();
        if (!item)
            continue;
        if (HoldsInGrid(*item)) {
            item->ResetForNewRefills();
            continue;
        }
        if (item->OnBoard() != this)
            continue;
        // Closes the gaps in place and keeps the order. If A is in the grid, B out of it but on
        // this board, C gone and D like B, then B moves to slot 0, D to slot 1 and the list
        // shrinks to two. The kept count never passes i, so no unread entry is overwritten.
        if (kept != i)
            _attackPhaseResetItems[kept] = std::move(_attackPhaseResetItems[i]);
        ++kept;
    }
    _attackPhaseResetItems.resize(kept);
    // The count belongs to no single board, so this board compares it with the value it saw last.
    // A change means the list may lack an item, and the whole grid is reset instead; storing the
    // new value lets later resets use the list alone until the count moves again.
    if (const std::uint64_t stranded = BoardItem::StrandedAttackPhaseNotes();
        stranded != _strandedNotesSeen) {
        _strandedNotesSeen = stranded;
        ItemPicker().ForeachBoardItem([](BoardItem& item) { item.ResetForNewRefills(); });
    }
#ifndef NDEBUG
    // Runs after both resets, so it finds only what they left behind.
    ResetItemsMissedByTheResetList();
#endif
}

// Makes no check for duplicates, so an item noted twice while in the grid is reset twice. The
// entries are references that read as null once the item is gone, which the reset relies on.
void GameBoard::KeepForAttackPhaseReset(BoardItem& item) {
    _attackPhaseResetItems.emplace_back(&item);
}

// Looks only in the cell the item's own indices name, and compares identity with the space, its
// diz and its tile. An item whose indices point elsewhere counts as out of the grid, even if some
// other cell holds it.
bool GameBoard::HoldsInGrid(const BoardItem& item) const {
    const BoardSpace* space = FindBoardSpace(item.CurrentIndices());
    return space && (space == &item || space->HeldDiz() == &item || space->HeldTile() == &item);
}

// A check on the reset list: an item that still has attack phase state is logged as an error and
// then reset, so the run continues from a clean phase.
void GameBoard::ResetItemsMissedByTheResetList() {
    ItemPicker().ForeachBoardItem([](BoardItem& item) {
        if (!item.HasAttackPhaseState())
            return;
        engine::Log::Error(ATTACK_PHASE_STATE_MISSED_MESSAGE + item.Name());
        item.ResetForNewRefills();
    });
}

// Zeroes the counters but keeps their number, one per column as set by InitializeGameBoard.
void GameBoard::ResetItemsOnDeckCounters() {
    std::fill(_delaysForItemsSpawningInColumns.begin(), _delaysForItemsSpawningInColumns.end(), 0);
}

bool GameBoard::HasTravelingDavi() const {
    // The cascade loop asks this several times a pass, often with nothing
    // changed since the last time: the answer is kept until a cell or a diz's
    // travel changes (MarkTravelStateChanged).
    if (!_travelStateKnown) {
        _travelState = ScanForTravelingDavi(true);
        _travelStateKnown = true;
    }
#ifndef NDEBUG
    // Scans again without skipping settled columns, which tests the kept answer and the settled
    // marks together. On a mismatch the fresh result is returned, but the kept one is not
    // corrected.
    if (const bool scanned = ScanForTravelingDavi(false); scanned != _travelState) {
        engine::Log::Error(TRAVEL_STATE_STALE_MESSAGE);
        return scanned;
    }
#endif
    return _travelState;
}

bool GameBoard::ScanForTravelingDavi(bool skipSettledColumns) const {
    // A walk straight over the grid that stops at the first diz on its way.
    const SpaceGrid* grid = GetBoardSpaceAsTwoDimensionalArray();
    if (!grid)
        return false;
    const IntVector2 size = BoardSize();
    for (int x = 0; x < size.x; ++x) {
        // Every diz of a column the fall and the moves both left settled is at
        // rest and has no move left to show.
        if (skipSettledColumns && IsColumnSettled(x, ColumnWalk::Gravity) &&
            IsColumnSettled(x, ColumnWalk::Moves))
            continue;
        for (int y = 0; y < size.y; ++y) {
            if (!grid->IsInRange(x, y))
                continue;
            const BoardSpace* space = grid->At(x, y).Get();
            const Diz* diz = space ? space->HeldDiz() : nullptr;
            // Either sign is enough: a diz at rest that still has to move to its indices counts as
            // travelling too.
            if (diz && (!diz->IsAtFullRest() || diz->NeedMoveToIndices()))
                return true;
        }
    }
    return false;
}

// The walk goes on after the first hit, but from then on the short circuit skips the query to the
// visual.
bool GameBoard::HasAnimatingDavi() const {
    bool found = false;
    ItemPicker().ForeachDiz([&found](Diz& diz) { found = found || diz.IsVisualAnimating(); });
    return found;
}

bool GameBoard::HasNoMatches() {
    return !GameBoardMatchUtilities::HasAnyMatchWorthyGlob(this);
}

bool GameBoard::ConnectionsAvailable() {
    return GameBoardMatchUtilities::HasAnyGameBoardPotentialMatch(this);
}

// Only dizes are searched, so the type of a tile or a space is not found. Types are compared whole
// rather than bit by bit: pass one kind, not a mask of several.
bool GameBoard::HasBoardItemOfType(BoardItemType type) const {
    bool found = false;
    ItemPicker().ForeachDiz(
        [&found, type](Diz& diz) { found = found || diz.GetBoardItemType() == type; });
    return found;
}

bool GameBoard::HasDizOfTypeInRow(BoardItemType type, int rowIndex) const {
    for (int x = 0; x < BoardSize().x; ++x) {
        const Diz* diz = GetDiz({x, rowIndex});
        if (diz && diz->GetBoardItemType() == type)
            return true;
    }
    return false;
}

void GameBoard::SetInputMode(GameInputMode mode) {
    // Read before it is overwritten, because the last branch depends on the mode being left. Going
    // straight from the laser gun to the claw starts the claw's display without a stop in between,
    // and going from one ordinary mode to another touches nothing.
    const GameInputMode previous = _lastInputMode;
    _lastInputMode = mode;
    if (mode == GameInputMode::IgpuLaserGunSelectionMode) {
        _igpuActivationVisualiser->VisualiseActivatedBoardItems(IGPUType::LaserGun);
    } else if (mode == GameInputMode::IgpuClawSelectionMode) {
        _igpuActivationVisualiser->VisualiseActivatedBoardItems(IGPUType::Claw);
    } else if (previous == GameInputMode::IgpuLaserGunSelectionMode ||
               previous == GameInputMode::IgpuClawSelectionMode) {
        // Only a booster's selection tinted the board: the many other mode changes
        // of a turn leave the visuals' tints (and their running fades) alone.
        _igpuActivationVisualiser->StopVisualising();
    }
}

GameBoardItemPickerShape& GameBoard::ItemPicker() {
    if (!_itemPicker_)
        _itemPicker_ = std::make_unique<GameBoardItemPickerShape>(this);
    return *_itemPicker_;
}

// Shares the picker with the other overload, so whichever is called first creates it. The cast is
// needed because the picker takes a board it may change; const queries such as HasAnimatingDavi
// therefore still receive changeable items.
const GameBoardItemPickerShape& GameBoard::ItemPicker() const {
    if (!_itemPicker_)
        _itemPicker_ = std::make_unique<GameBoardItemPickerShape>(const_cast<GameBoard*>(this));
    return *_itemPicker_;
}

// Throws instead of creating the handler on demand, so a call made before InitializeGameBoard
// fails at once.
DizSpawnLogicHandler& GameBoard::SpawnLogicHandler() {
    if (!_spawnLogicHandler)
        throw engine::InvalidOperationException("The game board was not initialised");
    return *_spawnLogicHandler;
}

// Created on first use and then kept, so each call returns the same object; two searches must not
// rely on its contents at the same time. MoveSearchScratch works the same way.
DizMatchCascadeScratch& GameBoard::MatchCascadeScratch() {
    if (!_matchCascadeScratch)
        _matchCascadeScratch = std::make_unique<DizMatchCascadeScratch>();
    return *_matchCascadeScratch;
}

PotentialMatchSearchScratch& GameBoard::MoveSearchScratch() {
    if (!_moveSearchScratch)
        _moveSearchScratch = std::make_unique<PotentialMatchSearchScratch>();
    return *_moveSearchScratch;
}

bool GameBoard::IsSpreadableClaimed(IntVector2 indices) const {
    return std::find(_spreadableClaims.begin(), _spreadableClaims.end(), indices) !=
           _spreadableClaims.end();
}

// Claiming a cell again changes nothing. Claims last until the next attack phase reset or a new
// InitializeGameBoard clears them.
void GameBoard::ClaimSpreadable(IntVector2 indices) {
    if (!IsSpreadableClaimed(indices))
        _spreadableClaims.push_back(indices);
}

// Throws before InitializeGameBoard; DeInitialize tests the pointer itself instead, so a board
// that was never initialised can still be taken down.
GameBoardTurnPreformer& GameBoard::TurnPreformer() {
    if (!_turnPreformer)
        throw engine::InvalidOperationException("The game board was not initialised");
    return *_turnPreformer;
}
