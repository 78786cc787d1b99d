#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/board/soak/BoardInvariants.h"
#include "tests/support/AsciiBoard.h"
#include "tests/support/BotGame.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::BoardInvariants;
using solvane::testing::BotGame;
using solvane::testing::BotGameResult;
using solvane::testing::BotLevel;
using solvane::testing::BotTurn;

// Turns the soak plays in all, shared evenly among the shipped levels. The
// optimised build plays the long soak; the sanitizer build, which runs with
// every other test, a shorter one. SOLVANE_SOAK_TURNS overrides both.
#ifdef NDEBUG
constexpr int DEFAULT_SOAK_TURNS = 20000;
#else
constexpr int DEFAULT_SOAK_TURNS = 3000;
#endif
// Games with problems reported in full per level before the soak of that level
// stops: enough to see a pattern, not a flood.
constexpr int MAX_FAILING_GAMES = 2;
constexpr std::uint32_t FIRST_SEED = 1000;

int SoakTurns() {
    if (const char* fromEnvironment = std::getenv("SOLVANE_SOAK_TURNS")) {
        const int turns = std::atoi(fromEnvironment);
        if (turns > 0)
            return turns;
    }
    return DEFAULT_SOAK_TURNS;
}

std::string Where(const BotGame& game, int turn) {
    return game.Level().id + " seed " + std::to_string(game.Seed()) + " turn " +
           std::to_string(turn);
}

std::string MoveText(const BotTurn& turn) {
    const auto to = turn.move.indicesBlockingMatch ? turn.move.indicesBlockingMatch
                                                   : turn.move.secondPowerUpIndices;
    return turn.move.indicesCompletingMatch->ToString() + " onto " + (to ? to->ToString() : "?");
}

class SoakTest : public ::testing::TestWithParam<BotLevel> {};

// The bot plays seeded games of the level, and after every settled turn the
// board must still be sound.
TEST_P(SoakTest, EveryTurnLeavesTheBoardSound) {
    const BotLevel& level = GetParam();
    const int levelCount = static_cast<int>(BotGame::SagaLevelsOrNone().size());
    const int quota = (SoakTurns() + levelCount - 1) / levelCount;
    int turnsPlayed = 0;
    int games = 0;
    int failingGames = 0;
    for (std::uint32_t seed = FIRST_SEED; turnsPlayed < quota; ++seed) {
        BotGame game(level, seed);
        BoardInvariants invariants(game);
        std::string problems;
        // The board as the first problem found it.
        std::string board;
        auto note = [&](const std::string& where, const std::vector<std::string>& found) {
            for (const std::string& problem : found)
                problems += where + ": " + problem + "\n";
            if (!found.empty() && board.empty())
                board = AsciiBoard::Describe(game.Board());
        };
        const BotGameResult result = game.Play([&](const BotTurn& turn) {
            note(Where(game, turn.number) + " (" + MoveText(turn) + ")",
                 invariants.CheckTurn(turn));
        });
        if (result.outcome == BotGameResult::Outcome::Stuck)
            note(Where(game, result.turnsPlayed), {result.why});
        // Long enough for every break animation of the last turn to finish.
        game.RunFor(5.0);
        note(Where(game, result.turnsPlayed) + " after the game", invariants.CheckAfterGame());
        turnsPlayed += result.turnsPlayed;
        ++games;
        if (!problems.empty()) {
            ADD_FAILURE() << problems << board;
            if (++failingGames >= MAX_FAILING_GAMES)
                break;
        }
        // A level the bot cannot move on at all would never reach its quota.
        if (result.turnsPlayed == 0) {
            ADD_FAILURE() << Where(game, 0) << ": the bot played no turn";
            break;
        }
    }
    std::printf("[ soak ] %s: %d turns in %d games\n", level.id.c_str(), turnsPlayed, games);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, SoakTest, ::testing::ValuesIn(BotGame::SagaLevelsOrNone()),
                         [](const ::testing::TestParamInfo<BotLevel>& info) {
                             return info.param.id;
                         });

}  // namespace
