/*
 * Holds a leaderboard's standings as read from JSON, with a check that the answer is usable. The
 * field lists tie each JSON key to a member, so a new member is neither read nor written until it
 * is listed there.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonField.h"

namespace KeloServices {

// One member of a leaderboard with the score the service holds for them.
struct LeaderboardEntryRecord {
    std::int32_t id = 0;
    std::string name;
    std::int32_t score = 0;

    // Id 7, name Ana and score 120 give "[7 : Ana. 120]".
    std::string ToString() const {
        return "[" + std::to_string(id) + " : " + name + ". " + std::to_string(score) + "]";
    }
    // Compares all three fields, so the same player with a new score is a different record.
    bool operator==(const LeaderboardEntryRecord&) const = default;

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("id", &LeaderboardEntryRecord::id),
                          JsonField("name", &LeaderboardEntryRecord::name),
                          JsonField("score", &LeaderboardEntryRecord::score)};
    }
};

// The "response" member of every leaderboard answer.
struct LeaderboardResponse : public IJsonifiable {
    std::int32_t created_at = 0;
    std::int32_t ends_at = 0;
    std::int32_t id = 0;
    std::vector<LeaderboardEntryRecord> player_scores;

    // The numbers start at 0 and the list starts empty, so a field left at its default makes the
    // answer invalid. KeloResponse asks for this only when the meta status is 200.
    bool IsValid() const override {
        return created_at > 0 && ends_at > 0 && id > 0 && !player_scores.empty();
    }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("created_at", &LeaderboardResponse::created_at),
                          JsonField("ends_at", &LeaderboardResponse::ends_at),
                          JsonField("id", &LeaderboardResponse::id),
                          JsonField("player_scores", &LeaderboardResponse::player_scores)};
    }
};

}  // namespace KeloServices
