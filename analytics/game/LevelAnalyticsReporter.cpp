/*
 * Turns a tracker's facts into the level's start and end events and sends both through one guarded
 * helper. Each method compares the tracker's game serial with the last one it handled, so the
 * start and the end of a game are guarded independently.
 */
#include "analytics/game/LevelAnalyticsReporter.h"

#include "analytics/game/GameAnalyticsEvents.h"
#include "analytics/game/LevelAnalyticsTracker.h"
#include "engine/core/Exceptions.h"
#include "flow/game/GameDirector.h"
#include "foundation/logging/ErrorReporter.h"
#include "home/IgpuInventory.h"

namespace KeloAnalytics {

namespace {

void Track(const AnalyticsEvent& event) {
    try {
        event.TrackEvent();
    } catch (const std::exception& e) {
        ErrorReporter::LogHandledException(e);
    }
}

}  // namespace

void LevelAnalyticsReporter::StartLevel(const LevelAnalyticsTracker& tracker) {
    // Serials begin at 1, so the initial 0 matches no game and the first start passes.
    if (_startedGame == tracker.GameSerial()) {
        ErrorReporter::LogHandledException(
            engine::InvalidOperationException("Already sent level started event for this level"));
        return;
    }
    // Recorded before the send, so a start whose send fails is not tried again.
    _startedGame = tracker.GameSerial();
    Track(LevelStartedAnalyticsEvent(tracker.GlobalLevelNumber(), tracker.LevelId(),
                                     tracker.Attempts()));
}

void LevelAnalyticsReporter::EndLevel(const LevelAnalyticsTracker& tracker, LevelEndReason reason) {
    if (_endedGame == tracker.GameSerial()) {
        ErrorReporter::LogHandledException(
            engine::InvalidOperationException("Already send level ended event for this level"));
        return;
    }
    _endedGame = tracker.GameSerial();
    const GameStateManager& state = tracker.Director().StateManager();
    IgpuInventory inventory;
    LevelEndedAnalyticsEvent::Facts facts;
    facts.globalLevelNumber = tracker.GlobalLevelNumber();
    facts.levelId = tracker.LevelId();
    facts.worldNumber = tracker.WorldNumber();
    facts.isEndOfContent = tracker.IsEndOfContent();
    facts.attemptNumber = tracker.Attempts();
    facts.levelEndReason = reason;
    facts.shuffles = tracker.Shuffles();
    // Moves, goal progress and remaining power-ups are read now, not taken from the tracker's
    // counts, so this has to run while the director's state still describes the game that ended.
    facts.movesLeft = state.Moves();
    facts.goalProgress = state.GetGoalProgress();
    facts.numClawsUsed = tracker.IgpuUsed(IGPUType::Claw);
    facts.numClawsRemaining = inventory.GetIgpuNum(IGPUType::Claw);
    facts.numRaygunsUsed = tracker.IgpuUsed(IGPUType::LaserGun);
    facts.numRaygunsRemaining = inventory.GetIgpuNum(IGPUType::LaserGun);
    Track(LevelEndedAnalyticsEvent(facts));
}

}  // namespace KeloAnalytics
