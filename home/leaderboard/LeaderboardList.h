#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "commands/core/Command.h"
#include "commands/pools/PooledPrefabCollection.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/json/JsonField.h"
#include "home/leaderboard/Leaderboard.h"
#include "home/leaderboard/LeaderboardEntry.h"

#include "engine/ui/ScrollRect.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The home screen's leaderboard: one row per member of the current
// leaderboard in sorted order, or the error object when there is none (no
// service, or not joined yet). It asks for a refresh when it starts and shows
// what is stored at once; a fresher board shows on the next visit.
class LeaderboardList : public engine::Behaviour {
public:
    static constexpr const char* LAST_SHOWN_KEY = "LastShownScores";
    // A reply is outside input: the rows built from it are capped.
    static constexpr int MAX_ROWS = 100;

    struct LeaderboardScores {
        std::int32_t id = 0;
        std::int32_t playerPlacement = 0;
        std::vector<Leaderboard::Entry> sortedEntries;

        static LeaderboardScores From(const Leaderboard& leaderboard);
        static constexpr auto SerializedFields() {
            return std::tuple{JsonField("id", &LeaderboardScores::id),
                              JsonField("playerPlacement", &LeaderboardScores::playerPlacement),
                              JsonField("sortedEntries", &LeaderboardScores::sortedEntries)};
        }
    };

    struct Parts {
        engine::Transform* entryRoot = nullptr;
        engine::ScrollRect* scrollRect = nullptr;
        engine::GameObject* errorMessage = nullptr;
        bool showTokens = false;
    };
    void SetParts(const Parts& parts);

    LeaderboardEntry* UserEntry() const;
    LeaderboardEntry* GetEntryForPlayer(std::int32_t playerId) const;
    std::vector<LeaderboardEntry*> Rows() const;
    std::shared_ptr<KeloDesignPatterns::Command::Command> GetShowLeaderboardCommand(
        const Leaderboard& leaderboard);

protected:
    void OnEnable() override;

private:
    PooledPrefabCollection<LeaderboardEntry>& Entries();

    engine::Ref<engine::Transform> _entryRoot;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> _errorMessage;
    bool _showTokens = false;
    bool _built = false;
    // Made on first use: the record type is complete only outside the class.
    CachedValue<LeaderboardScores>& LastShownScores();
    std::unique_ptr<CachedValue<LeaderboardScores>> _lastShownScores;
    std::unique_ptr<PooledPrefabCollection<LeaderboardEntry>> _entryInstances;
};
