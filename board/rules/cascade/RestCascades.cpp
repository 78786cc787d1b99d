/*
 * Runs passes over the board until one ends with no davi travelling and no request for another.
 * The steps and RunPass ask for a pass through the shared shouldLoopForJobTrigger, which Work
 * clears before each one. Within a pass the order matters: matches, swapped power-ups and anchors
 * come first, and a request from them ends the pass before the board falls.
 */
#include "board/rules/cascade/RestCascades.h"

#include <string>

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/cascade/AnchorDizSinkCascade.h"
#include "board/rules/cascade/DizMatchCascade.h"
#include "board/rules/cascade/MoveAndRefillColumnsCascades.h"
#include "engine/core/Log.h"
#include "foundation/logging/ErrorReporter.h"

RestCascades::RestCascades(GameBoard* inGameBoard, std::vector<BoardItem*> powerUpsToHitViaSwipe)
    : _gameBoard(inGameBoard), _powerUpsToHitViaSwipe(std::move(powerUpsToHitViaSwipe)) {}

// A count of zero forces the first pass even on a board where nothing moves.
bool RestCascades::ShouldCascade() const {
    return _CascadeCount == 0 || _gameBoard->HasTravelingDavi() || shouldLoopForJobTrigger;
}

void RestCascades::Work() {
    _reachedCascadeLimit = false;
    _gameBoard->ResetItemsOnDeckCounters();
    while (ShouldCascade()) {
        // Cleared before the pass, so that only a request made during it can lead to the next one.
        shouldLoopForJobTrigger = false;
        // The count holds finished passes: with a limit of 500, passes 0 to 499 run and the loop
        // stops where the 501st would start.
        if (_CascadeCount >= maxNumberOfCascades) {
            LogCascadeLimit();
            _reachedCascadeLimit = true;
            return;
        }
        RunPass();
        ++_CascadeCount;
    }
}

void RestCascades::RunPass() {
    if (!CheckTrickleBeforeMatches) {
        DizMatchCascade matchStep(_gameBoard, this);
        matchStep.Work();
    }
    HitPowerUpsFromConstructor();
    AnchorDizSinkCascade anchorStep(_gameBoard, this);
    anchorStep.Work();
    if (shouldLoopForJobTrigger)
        return;

    _gameBoard->ResetResettersForNewAttackPhase();
    MoveAndRefillColumnsCascades gravity(_gameBoard, this);
    gravity.Work();
    if (shouldLoopForJobTrigger)
        return;

    // The board came to rest after a fall: one diagonal step, and one more pass
    // either way, so matches are sought again only once nothing slides.
    if (CheckTrickleBeforeMatches) {
        CheckTrickleBeforeMatches = false;
        shouldLoopForJobTrigger = true;
    }
    MoveAndRefillColumnsCascades trickle(_gameBoard, this);
    trickle.WorkViaTrickleDown();
}

void RestCascades::HitPowerUpsFromConstructor() {
    if (_powerUpsToHitViaSwipe.empty())
        return;
    for (BoardItem* powerUp : _powerUpsToHitViaSwipe) {
        SwipeMatchAttacker attacker;
        HitBoardItemViaAttacker(_gameBoard, powerUp, &attacker, AttackType::Undefined, false,
                                &_gameBoard->RulesHitScratch())
            .Work();
    }
    // Clearing keeps the vector's capacity, which TakePowerUpsToHitViaSwipe hands back to the
    // caller.
    _powerUpsToHitViaSwipe.clear();
}

void RestCascades::LogCascadeLimit() const {
    engine::Log::Error(TOO_MANY_CASCADES_MESSAGE);
    engine::Log::Error("No more than " + std::to_string(maxNumberOfCascades) + " cascades please!");
    ErrorReporter::LeaveBreadcrumb("Cascade limit of " + std::to_string(maxNumberOfCascades) +
                                   " passes reached");
}
