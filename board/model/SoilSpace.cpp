/*
 * Offers an airplane the diz held on soil, but only while the game has a grass goal that spreading
 * could serve.
 */
#include "board/model/SoilSpace.h"

#include "board/model/AirplaneDiz.h"
#include "board/model/GameBoard.h"
#include "flow/game/GameDirector.h"

void SoilSpace::AirplaneTargetCandidates(const AirplaneDiz* attackingAirplane,
                                         TargetPool& outBoardItemPool) {
    const GameBoard* board = OnGameBoard();
    const GameDirector* director = board ? board->OnGameDirector() : nullptr;
    if (!director || !director->HasGameState() || !director->StateManager().HasGrassGoal())
        return;
    // Whether the airplane itself stands on grass is passed on to the spread check; a null
    // airplane counts as not grassed.
    const bool grassed = attackingAirplane && attackingAirplane->IsGrassedPowerUp();
    OfferHeldDizWhereSpreadable(SpreadableType::Grass, grassed, outBoardItemPool);
}
