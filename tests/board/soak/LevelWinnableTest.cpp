/*
 * Plays twenty seeded bot games of each level it is given and fails a level that the bot does not
 * win at least once, or on which a game ends stuck. Each game is built afresh from the level and
 * its seed, and its result feeds two running sums that become one printed line per level.
 */
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/BotGame.h"

namespace {

using solvane::testing::BotGame;
using solvane::testing::BotGameResult;
using solvane::testing::BotLevel;

constexpr int SEEDS_PER_LEVEL = 20;
constexpr std::uint32_t FIRST_SEED = 1;

class LevelWinnableTest : public ::testing::TestWithParam<BotLevel> {};

// A simple player wins every shipped level within its moves at least
// sometimes. The win rate is printed, one line per level, for tuning the
// levels' difficulty.
TEST_P(LevelWinnableTest, TheBotWinsItWithSomeSeeds) {
    const BotLevel& level = GetParam();
    int wins = 0;
    int movesLeftWhenWon = 0;
    for (int i = 0; i < SEEDS_PER_LEVEL; ++i) {
        BotGame game(level, FIRST_SEED + static_cast<std::uint32_t>(i));
        const BotGameResult result = game.Play();
        // A lost game is just not counted, but a stuck one ends this level's test here, before its
        // win rate is printed.
        ASSERT_NE(result.outcome, BotGameResult::Outcome::Stuck)
            << level.id << " seed " << game.Seed() << ": " << result.why;
        if (result.outcome == BotGameResult::Outcome::Won) {
            ++wins;
            movesLeftWhenWon += result.movesLeft;
        }
    }
    // The percentage is a whole number, so 7 wins print as 35%. Without a win the average is 0.0
    // instead of a division by zero.
    std::printf("[ win rate ] world %d %s: %3d%% (%d of %d), %.1f moves left when won\n",
                level.worldNumber, level.id.c_str(), wins * 100 / SEEDS_PER_LEVEL, wins,
                SEEDS_PER_LEVEL, wins ? static_cast<double>(movesLeftWhenWon) / wins : 0.0);
    EXPECT_GT(wins, 0) << level.id << " is never won in " << SEEDS_PER_LEVEL << " games";
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelWinnableTest,
                         ::testing::ValuesIn(BotGame::SagaLevelsOrNone()),
                         [](const ::testing::TestParamInfo<BotLevel>& info) {
                             return info.param.id;
                         });

}  // namespace
