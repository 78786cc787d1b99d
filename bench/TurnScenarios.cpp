/*
 * Supplies the levels, seeds and swaps that make a measured turn repeatable. A scenario fixes the
 * board, ChooseSwap picks the swap to play on it, and PrepareTurn restores the position before
 * each turn. Choosing may build boards and play whole turns on the caller's game, so PrepareTurn
 * has to follow it before anything is measured.
 */
#include "bench/TurnScenarios.h"

#include <vector>

#include "board/model/GameBoard.h"
#include "board/rules/BoardItemPotentialMatch.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"

namespace solvane::bench {

namespace {

// The swaps of the freshly built board that make a match, in the order the
// possible-move search lists them.
std::vector<Swap> MatchingSwaps(BenchGame& game, const TurnScenario& scenario) {
    GameBoard& board = game.Build(scenario.level, Population::AsLevelStarts);
    std::vector<BoardItemPotentialMatch> moves;
    GameBoardMatchUtilities::GetAllGameBoardPotentialMatches(&board, moves);
    std::vector<Swap> swaps;
    for (const BoardItemPotentialMatch& move : moves) {
        // Power-up swaps are left out, and both index pairs must be present because the next line
        // dereferences them.
        if (!move.IsPowerUpSwap() && move.indicesCompletingMatch && move.indicesBlockingMatch)
            swaps.push_back({*move.indicesCompletingMatch, *move.indicesBlockingMatch});
    }
    return swaps;
}

int PassesOf(BenchGame& game, const TurnScenario& scenario, const Swap& swap) {
    PrepareTurn(game, scenario, swap);
    game.PerformSwapTurn(swap.a, swap.b);
    return game.Turns().LastTurnCascadeCount();
}

}  // namespace

TurnScenario ScenarioFor(TurnBoard board) {
    switch (board) {
        case TurnBoard::Plain:
            return {FullRandomLevel9x9(), 11};
        case TurnBoard::PowerUps:
            return {PowerUpLevel9x9(), 11};
        case TurnBoard::Trickle:
        default:
            return {TrickleLevel9x9(), 11};
    }
}

void PrepareTurn(BenchGame& game, const TurnScenario& scenario, const Swap& swap) {
    game.Settle();
    game.Build(scenario.level, Population::AsLevelStarts);
    // The swap comes last because Build lays the board afresh and would undo an earlier exchange.
    game.SwapInModel(swap.a, swap.b);
}

std::optional<Swap> ChooseSwap(BenchGame& game, const TurnScenario& scenario, TurnBoard board) {
    // This swap is fixed by constants, so no search runs and the result is never empty.
    if (board == TurnBoard::PowerUps)
        return Swap{POWER_UP_SWAP_A, POWER_UP_SWAP_B};
    const std::vector<Swap> swaps = MatchingSwaps(game, scenario);
    if (swaps.empty())
        return std::nullopt;
    if (board == TurnBoard::Plain)
        return swaps.front();
    Swap longest = swaps.front();
    // Starting below zero lets the first swap win at once. The strict comparison keeps the earlier
    // swap on a tie: with 40, 67 and 67 passes the second one is chosen.
    int mostPasses = -1;
    for (const Swap& swap : swaps) {
        // Each candidate costs a rebuilt board and a complete turn, so this choice belongs outside
        // timed code.
        const int passes = PassesOf(game, scenario, swap);
        if (passes > mostPasses) {
            mostPasses = passes;
            longest = swap;
        }
    }
    return longest;
}

LevelData NoMoveLevel9x9() {
    // Column 0 alternates R and B while column 1 alternates G and Y, so a sideways swap cannot
    // bring a third R between two others. Equal colours in a row stand four apart.
    return LevelFromRows(
        "R G B Y R G B Y R\n"
        "B Y R G B Y R G B\n"
        "R G B Y R G B Y R\n"
        "B Y R G B Y R G B\n"
        "R G B Y R G B Y R\n"
        "B Y R G B Y R G B\n"
        "R G B Y R G B Y R\n"
        "B Y R G B Y R G B\n"
        "R G B Y R G B Y R");
}

}  // namespace solvane::bench
