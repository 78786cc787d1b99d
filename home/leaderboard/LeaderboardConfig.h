#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/singletons/ScriptableObjectSingleton.h"

// The leaderboard's reward tiers by wins: each tier is reached after its
// number of wins since the tier before, and the last tier is open-ended.
// The asset's values are checked when it loads: at least one tier, wins of
// 1 to MAX_REQUIRED_WINS per tier, and no negative rings or flair index; an
// asset that fails is reported and the built-in tiers are used.
class LeaderboardConfig : public ScriptableObjectSingleton<LeaderboardConfig> {
public:
    struct Reward {
        std::int32_t rings = 0;
        std::int32_t flairIdx = 0;
    };
    struct RewardTier {
        std::int32_t requiredWinsSinceLast = 0;
        Reward reward;
    };

    static constexpr std::int32_t MAX_PLACEMENT_FOR_REWARD = 3;
    // Keeps every sum of tier wins far inside 32 bits.
    static constexpr std::int32_t MAX_REQUIRED_WINS = 100000;
    static constexpr std::size_t MAX_TIERS = 1000;

    LeaderboardConfig();

    // engine::FormatException naming the tier and field that is wrong.
    void LoadFrom(const nlohmann::ordered_json& json);

    static int NumTiers();
    // The tier at `tierIdx` and, through `tierStartedAtWins`, the wins at which
    // it starts. ArgumentOutOfRangeException for an index outside the tiers.
    static RewardTier GetRewardTierAtIdx(int tierIdx, int& tierStartedAtWins);
    // The tier that `numWins` wins fall in (the last one from its start on).
    static RewardTier GetRewardTierForWins(int numWins, int& tierStartedAtWins);

    const std::vector<RewardTier>& RewardTiers() const { return _rewardTiers; }

private:
    std::vector<RewardTier> _rewardTiers;
};
