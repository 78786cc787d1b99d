/*
 * Loads a ladder of reward tiers and answers which tier a number of wins falls in. Each tier
 * stores only its own length in wins, so the lookups add up the lengths before it to find where it
 * starts. LoadFrom checks the whole JSON before replacing the list, so a refused asset leaves the
 * earlier tiers in place. The static lookups read the shared Instance(), whose list is never
 * empty: the built-in ladder has tiers and LoadFrom refuses an empty list.
 */
#include "home/leaderboard/LeaderboardConfig.h"

#include <string>

#include "engine/core/Exceptions.h"

namespace {

[[noreturn]] void Refuse(const std::string& what) {
    throw engine::FormatException("LeaderboardConfig: " + what);
}

std::int32_t CheckedInt(const nlohmann::ordered_json& object, const char* field, std::int32_t min,
                        std::int32_t max, const std::string& where) {
    const auto found = object.find(field);
    // A number written with a fraction, even 3.0, is held as floating point and is refused here.
    if (found == object.end() || !found->is_number_integer())
        Refuse(where + " needs the whole number " + field);
    // Read as 64 bits so that a value too large for 32 bits fails the range test instead of being
    // narrowed into it.
    const auto value = found->get<std::int64_t>();
    if (value < min || value > max)
        Refuse(where + "'s " + field + " must be from " + std::to_string(min) + " to " +
               std::to_string(max));
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Used when the asset is missing or refused: a small ladder that still works.
LeaderboardConfig::LeaderboardConfig()
    : _rewardTiers{{3, {50, 0}}, {5, {100, 1}}, {10, {200, 2}}} {}

void LeaderboardConfig::LoadFrom(const nlohmann::ordered_json& json) {
    const auto tiers = json.find("_rewardTiers");
    if (tiers == json.end() || !tiers->is_array())
        Refuse("_rewardTiers must be a list of tiers");
    if (tiers->empty() || tiers->size() > MAX_TIERS)
        Refuse("_rewardTiers must hold from 1 to " + std::to_string(MAX_TIERS) + " tiers");
    std::vector<RewardTier> read;
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        const auto& tier = (*tiers)[i];
        const std::string where = "tier " + std::to_string(i);
        // The order matters: operator[] on a const object requires the key to exist, so contains
        // must come first.
        if (!tier.is_object() || !tier.contains("reward") || !tier["reward"].is_object())
            Refuse(where + " must be an object with a reward object");
        RewardTier made;
        made.requiredWinsSinceLast =
            CheckedInt(tier, "requiredWinsSinceLast", 1, MAX_REQUIRED_WINS, where);
        made.reward.rings = CheckedInt(tier["reward"], "rings", 0, INT32_MAX, where);
        made.reward.flairIdx = CheckedInt(tier["reward"], "flairIdx", 0, INT32_MAX, where);
        read.push_back(made);
    }
    _rewardTiers = std::move(read);
}

int LeaderboardConfig::NumTiers() {
    return static_cast<int>(Instance()._rewardTiers.size());
}

LeaderboardConfig::RewardTier LeaderboardConfig::GetRewardTierAtIdx(int tierIdx,
                                                                    int& tierStartedAtWins) {
    const auto& tiers = Instance()._rewardTiers;
    if (tierIdx < 0 || tierIdx >= static_cast<int>(tiers.size()))
        throw engine::ArgumentOutOfRangeException("tierIdx");
    tierStartedAtWins = 0;
    // With the built-in ladder, index 2 starts at 3 + 5 = 8 wins, and index 0 at 0.
    for (int i = 0; i < tierIdx; ++i)
        tierStartedAtWins += tiers[static_cast<std::size_t>(i)].requiredWinsSinceLast;
    return tiers[static_cast<std::size_t>(tierIdx)];
}

LeaderboardConfig::RewardTier LeaderboardConfig::GetRewardTierForWins(int numWins,
                                                                      int& tierStartedAtWins) {
    const auto& tiers = Instance()._rewardTiers;
    int start = 0;
    // The last tier is left out of the loop because it has no upper end. With the built-in ladder,
    // 2 wins give the first tier; 3 wins are no longer below 3 but are below 8, giving the second,
    // started at 3; 8 or more give the last, started at 8.
    for (std::size_t i = 0; i + 1 < tiers.size(); ++i) {
        if (numWins < start + tiers[i].requiredWinsSinceLast) {
            tierStartedAtWins = start;
            return tiers[i];
        }
        start += tiers[i].requiredWinsSinceLast;
    }
    tierStartedAtWins = start;
    return tiers.back();
}
