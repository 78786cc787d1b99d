/*
 * Turns the current leaderboard into rows of the scroll list and remembers which scores were shown
 * last. On the first enable it asks the controller for a refresh, then shows the board already
 * held, or the error object. GetShowLeaderboardCommand takes a sorted snapshot through
 * LeaderboardScores::From and fills pooled rows from it. The row pool and the cached record are
 * made on first use, so SetParts has to supply the entry root before then.
 */
#include "home/leaderboard/LeaderboardList.h"

#include <algorithm>
#include <utility>

#include "commands/core/SerialCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "home/leaderboard/LeaderboardController.h"

LeaderboardList::LeaderboardScores LeaderboardList::LeaderboardScores::From(
    const Leaderboard& leaderboard) {
    LeaderboardScores scores;
    scores.id = leaderboard.Id();
    int placement = 0;
    scores.sortedEntries = leaderboard.GetSortedPlayers(placement);
    scores.playerPlacement = placement;
    // Cut after sorting, so the best placed entries stay: 250 players leave the first 100. The
    // placement was found on the full board and may lie beyond the rows kept.
    if (scores.sortedEntries.size() > static_cast<std::size_t>(MAX_ROWS))
        scores.sortedEntries.resize(static_cast<std::size_t>(MAX_ROWS));
    return scores;
}

void LeaderboardList::SetParts(const Parts& parts) {
    _entryRoot = parts.entryRoot;
    _scrollRect = parts.scrollRect;
    _errorMessage = parts.errorMessage;
    _showTokens = parts.showTokens;
}

PooledPrefabCollection<LeaderboardEntry>& LeaderboardList::Entries() {
    if (!_entryInstances) {
        // The template must exist before the pool is asked for rows, since the pool knows them
        // only by this path.
        LeaderboardEntry::RegisterTemplate();
        _entryInstances = std::make_unique<PooledPrefabCollection<LeaderboardEntry>>(
            _entryRoot.Get(), LeaderboardEntry::PREFAB_PATH);
    }
    return *_entryInstances;
}

CachedValue<LeaderboardList::LeaderboardScores>& LeaderboardList::LastShownScores() {
    if (!_lastShownScores)
        _lastShownScores = std::make_unique<CachedValue<LeaderboardScores>>(LAST_SHOWN_KEY);
    return *_lastShownScores;
}

std::vector<LeaderboardEntry*> LeaderboardList::Rows() const {
    std::vector<LeaderboardEntry*> rows;
    if (_entryInstances)
        for (const auto& row : _entryInstances->Instances())
            if (row.Get())
                rows.push_back(row.Get());
    return rows;
}

// Null before the first rows are made, and also when the player is not among the rows, for example
// when placed below MAX_ROWS.
LeaderboardEntry* LeaderboardList::UserEntry() const {
    for (LeaderboardEntry* row : Rows())
        if (row->IsUserEntry())
            return row;
    return nullptr;
}

LeaderboardEntry* LeaderboardList::GetEntryForPlayer(std::int32_t playerId) const {
    for (LeaderboardEntry* row : Rows())
        if (row->Entry().id == playerId)
            return row;
    return nullptr;
}

void LeaderboardList::OnEnable() {
    // Built once per visit, the first time the list shows.
    if (std::exchange(_built, true))
        return;
    LeaderboardController::RefreshLeaderboard({}, false);
    // Read after the refresh call, not before, because a refresh may replace the stored board that
    // this pointer leads into.
    const Leaderboard* current = LeaderboardController::CurrentLeaderboard();
    if (auto* error = _errorMessage.Get())
        error->SetActive(current == nullptr);
    if (current)
        GetShowLeaderboardCommand(*current)->Execute();
}

std::shared_ptr<KeloDesignPatterns::Command::Command> LeaderboardList::GetShowLeaderboardCommand(
    const Leaderboard& leaderboard) {
    auto command = std::make_shared<KeloDesignPatterns::Command::SerialCommand>();
    // The queued actions share this snapshot, so they stay valid after the function returns and do
    // not depend on the leaderboard passed in. They also capture this, so the command must not run
    // once the list is gone.
    auto newScores = std::make_shared<LeaderboardScores>(LeaderboardScores::From(leaderboard));
    if (_showTokens && LastShownScores().HasSetValue() &&
        LastShownScores().Value().id == newScores->id) {
        // Rows already showing a player move to the player's new place.
        for (std::size_t i = 0; i < newScores->sortedEntries.size(); ++i) {
            const auto& entry = newScores->sortedEntries[i];
            LeaderboardEntry* row = GetEntryForPlayer(entry.id);
            if (!row)
                row = Entries().AddInstance();
            if (!row)
                continue;
            // The sorted index serves as the sibling position, and one more than it as the rank:
            // index 0 is the top row and shows "1.".
            row->GetTransform()->SetSiblingIndex(static_cast<int>(i));
            row->ShowEntry(static_cast<int>(i) + 1, entry, -1);
        }
    } else {
        command->AddAction([this, newScores] {
            Entries().SetInstances(
                static_cast<int>(newScores->sortedEntries.size()),
                [newScores](int position, LeaderboardEntry& row) {
                    row.ShowEntry(position + 1,
                                  newScores->sortedEntries[static_cast<std::size_t>(position)], -1);
                });
        });
    }
    // Queued last, so the record of what was shown is saved after the rows are filled.
    command->AddAction([this, newScores] { LastShownScores().SetValue(*newScores); });
    return command;
}
