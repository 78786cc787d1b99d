#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "foundation/json/JsonField.h"
#include "services/game/LeaderboardResponse.h"

// The client's copy of one leaderboard: its members in the service's order
// and a local score that the service has not confirmed yet.
class Leaderboard {
public:
    using Entry = KeloServices::LeaderboardEntryRecord;
    using LeaderboardResponse = KeloServices::LeaderboardResponse;

    Leaderboard() = default;
    explicit Leaderboard(const LeaderboardResponse& serverResponse);

    std::int32_t Id() const { return _id; }
    bool HasLocalPlayerScore() const { return _hasLocalPlayerScore; }
    int NumPlayers() const { return static_cast<int>(_players.size()); }
    const std::vector<Entry>& Players() const { return _players; }

    // A copy ordered by score, the local player first among equals;
    // `playerPlacement` is the local player's 1-based place, 0 when absent.
    std::vector<Entry> GetSortedPlayers(int& playerPlacement) const;
    // ArgumentException "No leaderboard entry found for player" when absent.
    const Entry& GetEntryForPlayerId(std::int32_t playerId) const;
    bool HasEntryForPlayerId(std::int32_t playerId) const;
    // Marks a local score as waiting for the service; scores below 1 are ignored.
    // True when the score was taken.
    bool AddScoreToLocalPlayer(std::int32_t newHighScore);
    // Takes the service's members; a waiting local score that is higher than
    // the service's survives. ArgumentException for another leaderboard.
    void UpdatePlayersFromServerResponse(const LeaderboardResponse& serverResponse);
    // Drops a waiting score that no member can carry any more.
    void ClearLocalPlayerScore() { _hasLocalPlayerScore = false; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("_id", &Leaderboard::_id),
                          JsonField("_hasLocalPlayerScore", &Leaderboard::_hasLocalPlayerScore),
                          JsonField("_players", &Leaderboard::_players)};
    }

private:
    std::int32_t _id = 0;
    bool _hasLocalPlayerScore = false;
    std::vector<Entry> _players;
};
