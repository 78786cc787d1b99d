/*
 * Keeps a local copy of one leaderboard and reconciles a score earned locally with the member
 * lists the service sends. AddScoreToLocalPlayer writes the score into the local player's entry
 * and sets _hasLocalPlayerScore; the next UpdatePlayersFromServerResponse uses that flag to decide
 * whether the score may override the incoming one. Sorting works on a copy, so _players keeps its
 * own order.
 */
#include "home/leaderboard/Leaderboard.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "home/player/PlayerData.h"

Leaderboard::Leaderboard(const LeaderboardResponse& serverResponse)
    : _id(serverResponse.id), _players(serverResponse.player_scores) {}

std::vector<Leaderboard::Entry> Leaderboard::GetSortedPlayers(int& playerPlacement) const {
    const std::int32_t localId = PlayerData::Id();
    std::vector<Entry> sorted = _players;
    // Higher score first, the local player first among equals; stable so
    // other ties keep the service's order.
    std::stable_sort(sorted.begin(), sorted.end(), [localId](const Entry& a, const Entry& b) {
        // An entry compared with itself must give false. Without this test the local player would
        // go before itself through the last line, breaking the strict weak ordering
        // std::stable_sort requires.
        if (a.id == b.id)
            return false;
        if (a.score != b.score)
            return a.score > b.score;
        return a.id == localId;
    });
    playerPlacement = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].id == localId) {
            playerPlacement = static_cast<int>(i) + 1;
            break;
        }
    }
    return sorted;
}

bool Leaderboard::HasEntryForPlayerId(std::int32_t playerId) const {
    return std::any_of(_players.begin(), _players.end(),
                       [playerId](const Entry& e) { return e.id == playerId; });
}

const Leaderboard::Entry& Leaderboard::GetEntryForPlayerId(std::int32_t playerId) const {
    for (const Entry& entry : _players) {
        if (entry.id == playerId)
            return entry;
    }
    throw engine::ArgumentException("No leaderboard entry found for player");
}

bool Leaderboard::AddScoreToLocalPlayer(std::int32_t newHighScore) {
    if (newHighScore < 1)
        return false;
    const std::int32_t localId = PlayerData::Id();
    for (Entry& entry : _players) {
        if (entry.id == localId) {
            entry.score = newHighScore;
            _hasLocalPlayerScore = true;
            return true;
        }
    }
    // No member to carry it: a flag set here could never be cleared.
    return false;
}

void Leaderboard::UpdatePlayersFromServerResponse(const LeaderboardResponse& serverResponse) {
    if (serverResponse.id != _id)
        throw engine::ArgumentException(
            "Tried to update local leaderboard from a different leaderboard");
    const std::int32_t localId = PlayerData::Id();
    std::vector<Entry> players = serverResponse.player_scores;
    if (_hasLocalPlayerScore) {
        // Without an entry among the old members there is no score to carry over, and
        // GetEntryForPlayerId below would throw.
        if (!HasEntryForPlayerId(localId)) {
            _hasLocalPlayerScore = false;
        } else {
            const std::int32_t localScore = GetEntryForPlayerId(localId).score;
            bool kept = false;
            for (Entry& entry : players) {
                if (entry.id != localId)
                    continue;
                // With 120 waiting, an incoming 100 is raised to 120 and the flag stays set; an
                // incoming 120 or 150 stands and the flag is cleared. The flag is also cleared
                // when the response lacks the local player.
                if (localScore > entry.score) {
                    entry.score = localScore;
                    kept = true;
                }
                break;
            }
            _hasLocalPlayerScore = kept;
        }
    }
    // Replaced last, because the waiting score is read from the old members above.
    _players = std::move(players);
}
