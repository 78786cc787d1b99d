/*
 * Puts the diz an ordinary cell holds into an airplane's target pool, on the base class's
 * spreadable rule, but only while a game state exists and has a soil or grass goal; otherwise the
 * pool stays as it was.
 */
#include "board/model/EmptyBoardSpace.h"

#include "board/model/AirplaneDiz.h"
#include "board/model/GameBoard.h"
#include "flow/game/GameDirector.h"

void EmptyBoardSpace::AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                               TargetPool& outBoardItemPool) {
    const GameBoard* board = OnGameBoard();
    const GameDirector* director = board ? board->OnGameDirector() : nullptr;
    if (!director || !director->HasGameState())
        return;
    const GameStateManager& state = director->StateManager();
    if (!state.HasSoilGoal() && !state.HasGrassGoal())
        return;
    const bool soiled = attackingAirplane && attackingAirplane->IsSoiledPowerUp();
    OfferHeldDizWhereSpreadable(SpreadableType::Soil, soiled, outBoardItemPool);
}
