/*
 * Checks a game played by a bot against the rules that must hold while its board is at rest, and
 * returns each breach as a line of text, so one call can report several. The constructor notes the
 * starting goal progress; CheckTurn then follows each turn and CheckAfterGame the end of the game.
 * Goal progress, visual pool keys and the place reached in the log carry over between calls, so
 * one object belongs to one game and its calls must follow the order of play.
 */
#include "tests/board/soak/BoardInvariants.h"

#include <map>

#include "board/model/BoardItemFactory.h"
#include "board/model/BoardSpace.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "commands/pools/DeltaPoolController.h"
#include "flow/game/GameStateManager.h"
#include "foundation/text/EnumUtils.h"

namespace solvane::testing {

namespace {

std::string Cell(IntVector2 cell) {
    return cell.ToString();
}

std::string Kind(const BoardItem& item) {
    return KeloUtilities::EnumUtils::ToString(item.GetBoardItemType());
}

// The pool keys of every kind the factory makes, family by family.
std::set<std::string> EveryItemPoolKey() {
    std::set<std::string> keys;
    const std::pair<const char*, BoardItemType> families[] = {
        {BoardItemFactory::DIZ_PREFAB_PATH, BoardItemType::ALL_DAVI},
        {BoardItemFactory::TILE_PREFAB_PATH, BoardItemType::ALL_TILES},
        {BoardItemFactory::BOARDSPACE_PREFAB_PATH, BoardItemType::ALL_BOARDSPACES},
    };
    for (const auto& [path, mask] : families) {
        // Tries each bit of the type as a kind of its own and keeps those in the family's mask.
        // The shift pushes the last bit out and leaves 0, which ends the loop; this is well
        // defined because the type is unsigned.
        for (unsigned bit = 1; bit != 0; bit <<= 1) {
            const auto kind = static_cast<BoardItemType>(bit);
            if (SharesAnyFlag(kind, mask))
                keys.insert(BoardItemFactory::TemplatePathFor(path, kind));
        }
    }
    return keys;
}

// Every item of the grid, cell by cell: the space, then its diz and its tile.
template <typename F>
void ForeachGridItem(const GameBoard& board, F&& action) {
    const IntVector2 size = board.BoardSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            // A cell without a space is passed over here; CheckCells is the one that reports it.
            BoardSpace* space = board.FindBoardSpace({x, y});
            if (!space)
                continue;
            action(*space);
            if (Diz* diz = space->HeldDiz())
                action(*diz);
            if (Tile* tile = space->HeldTile())
                action(*tile);
        }
    }
}

bool IsHeldInPlace(const Diz& diz) {
    return diz.IsBlockedViaTile() || diz.IsChainedViaTile();
}

// An empty cell the rules cannot fill while the tiles stand: the first diz
// above it in its column (past gaps and other such cells) is held in place by
// a tile, so nothing falls through, and no diz can slide into it (checked
// for every diz on its own).
bool IsUnderHeldDiz(const GameBoard& board, IntVector2 cell) {
    for (IntVector2 above{cell.x, cell.y + 1}; board.IsValidIndices(above); ++above.y) {
        const BoardSpace* space = board.FindBoardSpace(above);
        // With no space above there is nothing to excuse the gap, so the empty cell counts as a
        // problem.
        if (!space)
            return false;
        // The first diz met decides: a held one blocks the column, while a free one should have
        // fallen and so gives no excuse.
        if (const Diz* diz = space->HeldDiz())
            return IsHeldInPlace(*diz);
        // A space that is neither playable nor open to passing davi blocks the column just as a
        // held diz does.
        if (!space->IsPlayable() && !space->CanBePassedThrough())
            return true;
    }
    // The walk reached the top without an obstacle, so a new diz could have dropped in and the
    // cell should not be empty.
    return false;
}

std::string VisualKeyOf(const BoardItem& item) {
    // Path and name joined form the key under which the visual pools are looked up, so both checks
    // on visuals must build it here.
    return item.VisualsPrefabPath() + item.boardItemVisualsPrefabName;
}

int HandedOut(const std::string& key) {
    // A kind that has not been used may have no pool yet, which counts as none handed out.
    return DeltaPoolController::HasPoolForKey(key)
               ? DeltaPoolController::GetPoolForKey(key)->SpawnedCount()
               : 0;
}

}  // namespace

BoardInvariants::BoardInvariants(const BotGame& game) : _game(game) {
    // The baseline for CheckGoals, stored in the order of the goals, which later calls rely on
    // when they compare by index.
    for (const GoalProgress& goal : _game.State().GetGoalProgress())
        _goalProgress.push_back(goal.Progress());
}

std::vector<std::string> BoardInvariants::CheckTurn(const BotTurn& turn) {
    std::vector<std::string> problems;
    // A board still in motion would break the rules below for no good reason, so this is reported
    // alone and the state carried between calls stays as it was.
    if (!turn.settled) {
        problems.push_back("the turn never settled");
        return problems;
    }
    if (turn.movesBefore - turn.movesAfter != 1)
        problems.push_back("the turn spent " + std::to_string(turn.movesBefore - turn.movesAfter) +
                           " moves, not 1");
    // Each shuffle begins one further turn, so a move followed by two shuffles must show three.
    if (turn.turnsStarted != 1 + turn.shuffles)
        problems.push_back(std::to_string(turn.turnsStarted) + " turns began with " +
                           std::to_string(turn.shuffles) + " shuffles");
    if (turn.reachedCascadeLimit)
        problems.push_back("a turn stopped at the cascade limit");
    CheckCells(problems);
    CheckGoals(problems);
    CheckItemPools(problems);
    CheckLog(problems);
    // Keys are gathered after each turn because an item may be gone by the end of the game;
    // CheckAfterGame can then still ask whether its visual went back to the pool.
    ForeachGridItem(_game.Board(), [this](BoardItem& item) {
        if (item.Visuals())
            _visualKeys.insert(VisualKeyOf(item));
    });
    return problems;
}

std::vector<std::string> BoardInvariants::CheckAfterGame() {
    std::vector<std::string> problems;
    CheckCells(problems);
    CheckGoals(problems);
    CheckItemPools(problems);
    // The visual pools are compared just here, once the keys of all settled turns are known;
    // CheckTurn leaves them out.
    CheckVisualPools(problems);
    CheckLog(problems);
    return problems;
}

void BoardInvariants::CheckCells(std::vector<std::string>& problems) {
    GameBoard& board = _game.Board();
    // Holds each item's address across the whole grid, so an item found in a second cell fails to
    // insert and is reported.
    std::set<const BoardItem*> seen;
    const IntVector2 size = board.BoardSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            const IntVector2 cell{x, y};
            const BoardSpace* space = board.FindBoardSpace(cell);
            if (!space) {
                problems.push_back(Cell(cell) + " has no space");
                continue;
            }
            // An empty playable cell is accepted only below an obstacle that keeps davi from
            // falling into it.
            if (space->IsPlayable() && !space->HeldDiz() && !IsUnderHeldDiz(board, cell))
                problems.push_back("playable " + Cell(cell) + " is empty");
            // Both calls return the starting cell when there is nowhere to go, so any other answer
            // means the board came to rest too early. Davi held by a tile are exempt, since they
            // may not move.
            if (const Diz* diz = space->HeldDiz(); diz && !IsHeldInPlace(*diz) &&
                                                   (board.AttemptToTravelDown(cell) != cell ||
                                                    board.AttemptToTrickleDown(cell) != cell))
                problems.push_back(Kind(*diz) + " in " + Cell(cell) + " could still move down");
            // The casts give the three pointers one type, so a single loop can check them; a
            // missing diz or tile stays null and is skipped.
            for (const BoardItem* item : {static_cast<const BoardItem*>(space),
                                          static_cast<const BoardItem*>(space->HeldDiz()),
                                          static_cast<const BoardItem*>(space->HeldTile())}) {
                if (!item)
                    continue;
                if (item->CurrentIndices() != cell)
                    problems.push_back(Kind(*item) + " in " + Cell(cell) + " believes it is in " +
                                       Cell(item->CurrentIndices()));
                if (item->OnGameBoard() != &board)
                    problems.push_back(Kind(*item) + " in " + Cell(cell) + " is not on the board");
                if (!seen.insert(item).second)
                    problems.push_back(Kind(*item) + " in " + Cell(cell) + " is in two cells");
            }
        }
    }
    // The remaining checks look at whole columns and the whole board, so they wait until the cells
    // are done.
    for (int x = 0; x < size.x; ++x) {
        if (!board.IsColumnFull(x))
            problems.push_back("column " + std::to_string(x) + " is not full");
    }
    if (!board.HasNoMatches())
        problems.push_back("a match is left on the board at rest");
}

void BoardInvariants::CheckGoals(std::vector<std::string>& problems) {
    const auto goals = _game.State().GetGoalProgress();
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const GoalProgress& goal = goals[i];
        const std::string name = "goal " + std::to_string(i);
        // Progress may stand still or rise but not fall, and it may not pass its target.
        if (goal.Progress() < _goalProgress[i])
            problems.push_back(name + " fell from " + std::to_string(_goalProgress[i]) + " to " +
                               std::to_string(goal.Progress()));
        if (goal.Progress() > goal.TargetGoal().Amount())
            problems.push_back(name + " is at " + std::to_string(goal.Progress()) + " of " +
                               std::to_string(goal.TargetGoal().Amount()));
        // Updated even after a problem, so a fall is reported once: after 5 drops to 3, the next
        // call compares with 3.
        _goalProgress[i] = goal.Progress();
    }
}

void BoardInvariants::CheckItemPools(std::vector<std::string>& problems) const {
    // Built on the first call and shared by later ones, since the kinds do not depend on the game.
    static const std::set<std::string> itemKeys = EveryItemPoolKey();
    std::map<std::string, int> inGrid;
    // Starting from every kind, and not just those in the grid, catches an item that left the
    // board but was not returned: its pool has 1 out while the grid holds 0.
    std::set<std::string> keys = itemKeys;
    ForeachGridItem(_game.Board(), [&](BoardItem& item) {
        ++inGrid[item.gameObjectPoolKey];
        keys.insert(item.gameObjectPoolKey);
    });
    for (const std::string& key : keys) {
        const int handedOut = HandedOut(key);
        // Looking up a key the grid does not hold adds it with a count of 0, which is the value
        // wanted here.
        if (handedOut != inGrid[key])
            problems.push_back("pool '" + key + "' has " + std::to_string(handedOut) +
                               " out but the grid holds " + std::to_string(inGrid[key]));
    }
}

void BoardInvariants::CheckVisualPools(std::vector<std::string>& problems) const {
    std::map<std::string, int> inGrid;
    // Starts from the keys seen in earlier turns, then adds those in the grid now, so visuals
    // whose items are gone are counted too.
    std::set<std::string> keys = _visualKeys;
    ForeachGridItem(_game.Board(), [&](BoardItem& item) {
        if (item.Visuals()) {
            ++inGrid[VisualKeyOf(item)];
            keys.insert(VisualKeyOf(item));
        }
    });
    for (const std::string& key : keys) {
        const int handedOut = HandedOut(key);
        if (handedOut != inGrid[key])
            problems.push_back("visual pool '" + key + "' has " + std::to_string(handedOut) +
                               " out but the grid's items show " + std::to_string(inGrid[key]));
    }
}

void BoardInvariants::CheckLog(std::vector<std::string>& problems) {
    const std::vector<std::string>& lines = _game.LoggedProblems();
    // The position is kept between calls, so each line is reported once: with 3 lines seen and 5
    // logged, just the last two are added.
    for (; _logLinesSeen < lines.size(); ++_logLinesSeen)
        problems.push_back("logged " + lines[_logLinesSeen]);
}

}  // namespace solvane::testing
