#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/level/DizDescriptor.h"
#include "board/level/LevelData.h"
#include "board/model/Board.h"
#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "flow/game/GameInputMode.h"
#include "flow/game/IInputModeAware.h"
#include "presentation/BoardVisualServices.h"

class BIVAnimationPhaseManager;
class DizMatchCascadeScratch;
class DizSpawnLogicHandler;
class HitScratch;
class GameBoardInputManager;
class GameBoardGridVisualiser;
class GameBoardHintsHandler;
class GameBoardIgpuActivationVisualiser;
class GameBoardHintsVisualiser;
class GameBoardItemPickerShape;
class GameBoardTurnPreformer;
class GameDirector;
class GameInputManager;
class PotentialMatchSearchScratch;

// The board of one game: the grid that knows its level and its director, owns the
// helpers that work on it (the item picker, the animation phase manager), and is
// the only place that changes what a cell holds. It answers the column and travel
// queries of gravity and refill and the board-wide questions of a turn.
//
// The board reaches the rest of the game only through the director it is given:
// the game state, the analytics tracker and the input manager hang off it.
class GameBoard : public Board, public IInputModeAware {
public:
    // The board's template: a GameBoard with its GameBoardInputManager.
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Gameplay/GameBoard";
    // Debug builds check the kept travel answer against a scan of the grid.
    static constexpr const char* TRAVEL_STATE_STALE_MESSAGE =
        "The kept travel state of the board disagrees with its grid.";
    // Debug builds check after each attack-phase reset that no item of the grid
    // kept a flag of the phase before: one that was set without telling the board.
    static constexpr const char* ATTACK_PHASE_STATE_MISSED_MESSAGE =
        "An item kept its attack-phase state over a reset: ";
    static void RegisterTemplate();

    GameBoard();
    ~GameBoard() override;

    GameBoard* AsGameBoard() override { return this; }
    const GameBoard* AsGameBoard() const override { return this; }

    // --- Life of the board -------------------------------------------------
    // Size, director, spawn options and colours, an empty grid, and the board's
    // input manager registered with the game's input manager.
    virtual void InitializeGameBoard(const LevelData& levelData, GameDirector* gameDirector);
    // Fills the initialised board from the level: spaces, davi and tiles, no
    // accidental match, a possible move when one can be had, then tells every
    // item the board is populated.
    void PopulateGameBoard(const LevelData& levelData);
    // The board template's grid visualiser (null on a board made without the template).
    GameBoardGridVisualiser* GridVisualiser() const;
    // The board template's hints visualiser (null on a board made without the template).
    GameBoardHintsVisualiser* HintsVisualiser() const;
    // Play begins: the hints handler binds to this board and its game, and waits
    // for the director's GameStartedPlaying to start its first timer.
    void StartPlayingGameBoard();
    // Made by InitializeGameBoard; null before.
    GameBoardHintsHandler* HintsHandler() const { return _hintsHandler.get(); }
    // Ends the game on this board: its running sequences, its hint timer and those of its
    // input handlers end at once, the board forgets its director, every item returns to its pool,
    // and the board's object is destroyed.
    void DeInitialize();
    // Returns every diz, tile and space to its pool (each one, even when
    // another fails) and drops the grid.
    void RecycleBoardItems();

    // --- Cell operations: the only ones that change what a cell holds ------
    // A cell that already holds another diz (or tile) is reported as an error
    // naming the cell, and then takes the new one.
    void AddDiz(IntVector2 indices, Diz* newDiz);
    void RemoveDiz(IntVector2 indices);
    void AddTile(IntVector2 indices, Tile* newTile);
    void RemoveTile(IntVector2 indices);
    // The new space takes over the cell's diz and tile; the old space is
    // neither recycled nor emptied here.
    void ReplaceSpace(IntVector2 indices, BoardSpace* newSpace);
    // Exchanges dizA with whatever diz is at swappedIndices (maybe none). Names
    // always follow the cells; changeName has no effect.
    void SwapDizIndices(Diz* dizA, IntVector2 swappedIndices, bool changeName);

    // --- Column and travel queries -----------------------------------------
    // From the start row down to row 0, the first playable row; -1 if none.
    int FindRowIndexOfNextPlayableSpaceStartingFromRow(int columnIndex,
                                                       int startingFromRowIndex) const;
    int GetHighestPlayableRowForColumn(int colIndex) const;
    // From row 0 up, the first playable or eventually playable row; -1 if none.
    int GetLowestPlayableRowForColumn(int colIndex) const;
    bool IsColumnFull(int _columnIndex) const;
    // Where an item falls to in one step, through any gaps; curIndices if it
    // cannot fall.
    IntVector2 AttemptToTravelDown(IntVector2 curIndices) const;
    // The free playable lower-left cell, else the lower-right one, else curIndices.
    IntVector2 AttemptToTrickleDown(IntVector2 curIndices) const;

    // --- Turn support ------------------------------------------------------
    // The per-attack-phase reset of every item of the grid. Only the items that
    // told the board of a claim or flag of this phase (KeepForAttackPhaseReset)
    // can have one, so only they are reset; the rest already are as a reset
    // leaves them.
    void ResetResettersForNewAttackPhase();
    // The item set a claim or flag of this attack phase (BoardItem tells the
    // board once per phase): the next reset resets it while it is in the grid.
    void KeepForAttackPhaseReset(BoardItem& item);
    // Items told of and not yet reset.
    std::size_t ItemsAwaitingAttackPhaseReset() const { return _attackPhaseResetItems.size(); }
    void ResetItemsOnDeckCounters();
    bool HasTravelingDavi() const;
    bool HasAnimatingDavi() const;
    // No glob of the board fits a match shape.
    bool HasNoMatches();
    // The player has at least one move: a power-up swap or a swap that makes a
    // match. Trial swaps change the model for a moment, so it is not const.
    bool ConnectionsAvailable();
    // Some diz's kind equals the type (davi only).
    bool HasBoardItemOfType(BoardItemType type) const;
    bool HasDizOfTypeInRow(BoardItemType type, int rowIndex) const;

    // IInputModeAware. The booster selection modes highlight what the booster can act
    // on and dim the rest; leaving them puts every visual back.
    void SetInputMode(GameInputMode mode) override;
    GameInputMode LastInputMode() const { return _lastInputMode; }

    // --- Properties --------------------------------------------------------
    GameBoardItemPickerShape& ItemPicker();
    const GameBoardItemPickerShape& ItemPicker() const;
    GameDirector* OnGameDirector() const { return _onGameDirector; }
    void SetOnGameDirector(GameDirector* director) { _onGameDirector = director; }
    // The game's input manager, through the director; null without one.
    GameInputManager* GameInputManagerOfDirector() const;
    const std::vector<DizDescriptor>& DizDescriptorSpawnOptions() const {
        return _dizDescriptorSpawnOptions;
    }
    const std::vector<DizColor>& CurrentAvailableColorOptions() const {
        return _currentAvailableColorOptions;
    }
    void SetCurrentAvailableColorOptions(std::vector<DizColor> options) {
        _currentAvailableColorOptions = std::move(options);
    }
    std::vector<int>& DelaysForItemsSpawningInColumns() { return _delaysForItemsSpawningInColumns; }
    BIVAnimationPhaseManager& PhaseManager() { return *_phaseManager; }
    // What this board's visuals share: the HUD's goal displays, the turn's match sounds.
    BoardVisualServices& VisualServices() { return _visualServices; }
    // Turns every player action into a resolved turn; made by InitializeGameBoard
    // (engine::InvalidOperationException before).
    GameBoardTurnPreformer& TurnPreformer();
    bool HasTurnPreformer() const { return _turnPreformer != nullptr; }

    // --- Per-board rule state ----------------------------------------------
    // What enters the board from the top; made by InitializeGameBoard.
    DizSpawnLogicHandler& SpawnLogicHandler();
    // The hit routine's reused lists for the passes of this board's turns.
    HitScratch& RulesHitScratch() { return *_rulesHitScratch; }
    // The possible-move search's reused lists for this board's questions.
    PotentialMatchSearchScratch& MoveSearchScratch();
    // The match step's globs, matches and lists, reused from pass to pass.
    DizMatchCascadeScratch& MatchCascadeScratch();
    // Cells whose space soil or grass converted in this attack phase (a cell
    // converts once); emptied by ResetResettersForNewAttackPhase. Few cells
    // convert per phase, so a list that keeps its capacity serves as the set.
    bool IsSpreadableClaimed(IntVector2 indices) const;
    void ClaimSpreadable(IntVector2 indices);
    const std::vector<IntVector2>& SpreadableClaims() const { return _spreadableClaims; }

private:
    // Whether some diz of the grid travels or has a move to show; the walk may
    // pass over the columns kept as settled.
    bool ScanForTravelingDavi(bool skipSettledColumns) const;
    // The item is the space, the diz or the tile of the cell it says it is in.
    bool HoldsInGrid(const BoardItem& item) const;
    // Debug builds: resets (and names) every item of the grid that still has
    // attack-phase state after the kept items were reset.
    void ResetItemsMissedByTheResetList();
    // Recycles one item of the teardown; a failure is logged and the rest go on.
    static void RecycleGuarded(BoardItem* item);
    void RegisterInputManager();

    std::vector<DizDescriptor> _dizDescriptorSpawnOptions;
    std::vector<DizColor> _currentAvailableColorOptions;
    std::vector<int> _delaysForItemsSpawningInColumns;
    mutable std::unique_ptr<GameBoardItemPickerShape> _itemPicker_;
    GameDirector* _onGameDirector = nullptr;
    std::unique_ptr<BIVAnimationPhaseManager> _phaseManager;
    BoardVisualServices _visualServices;
    GameInputMode _lastInputMode = GameInputMode::NotInitialized;
    std::unique_ptr<GameBoardIgpuActivationVisualiser> _igpuActivationVisualiser;
    std::unique_ptr<DizSpawnLogicHandler> _spawnLogicHandler;
    std::unique_ptr<HitScratch> _rulesHitScratch;
    std::unique_ptr<PotentialMatchSearchScratch> _moveSearchScratch;
    std::unique_ptr<DizMatchCascadeScratch> _matchCascadeScratch;
    std::vector<IntVector2> _spreadableClaims;
    // The items that told of attack-phase state since their last reset, each
    // once (BoardItem marks itself as told).
    std::vector<engine::Ref<BoardItem>> _attackPhaseResetItems;
    // BoardItem::StrandedAttackPhaseNotes at the last reset.
    std::uint64_t _strandedNotesSeen = 0;
    // Late, so it goes early: its running sequences use the rest of the board.
    std::unique_ptr<GameBoardTurnPreformer> _turnPreformer;
    // After the turn performer, so it goes before the performer it listens to.
    std::unique_ptr<GameBoardHintsHandler> _hintsHandler;
};
