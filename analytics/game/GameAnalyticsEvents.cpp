/*
 * Fills each event's properties in its constructor, so an event is complete once built. Values
 * stay typed here and become text later, in the base class. The order of the AddProperty calls is
 * the order in which providers receive them.
 */
#include "analytics/game/GameAnalyticsEvents.h"

#include <cmath>

#include "engine/core/ExceptionData.h"
#include "engine/core/Exceptions.h"
#include "foundation/logging/ErrorReporter.h"

namespace KeloAnalytics {

AppOpenedAnalyticsEvent::AppOpenedAnalyticsEvent(float totalLoadTimeSeconds) {
    AddProperty("LoadTimeBucketed", Bucket(totalLoadTimeSeconds));
    // Widened to double before the multiplication to avoid rounding in float, then cut toward
    // zero. A load time of 2.7505 seconds gives "2 - 3s" above and 2750 here.
    AddProperty("LoadTimeUnbucketed",
                static_cast<int>(std::trunc(static_cast<double>(totalLoadTimeSeconds) * 1000.0)));
}

std::string AppOpenedAnalyticsEvent::Bucket(float seconds) {
    struct Row {
        float below;
        const char* text;
    };
    static constexpr Row ROWS[] = {{0.5f, "0 - 0.5s"}, {1, "0.5 - 1s"}, {2, "1 - 2s"},
                                   {3, "2 - 3s"},      {4, "3 - 4s"},   {5, "4 - 5s"},
                                   {10, "5 - 10s"},    {20, "10 - 20s"}};
    // The rows must stay in ascending order, as the first limit above the time wins. A limit
    // belongs to the next range: exactly 0.5 gives "0.5 - 1s", and exactly 20 passes every row and
    // gets the last text.
    for (const Row& row : ROWS) {
        if (seconds < row.below)
            return row.text;
    }
    return "> 20s!!!!";
}

AppBackgroundedAnalyticsEvent::AppBackgroundedAnalyticsEvent(bool sfxOn, bool musicOn,
                                                             std::string sceneId) {
    AddProperty("SFXOn", sfxOn);
    AddProperty("MusicOn", musicOn);
    AddProperty("SceneID", std::move(sceneId));
}

PlayButtonClickedEvent::PlayButtonClickedEvent(int globalLevelNumber, std::string levelId,
                                               int attemptNumber) {
    // The level-start and level-end events use these same three keys; renaming one here alone
    // would keep the events from being matched up.
    AddProperty("GlobalLevelNumber", globalLevelNumber);
    AddProperty("LevelId", std::move(levelId));
    AddProperty("AttemptNumber", attemptNumber);
}

ButtonClickedEvent::ButtonClickedEvent(ButtonName buttonName) {
    static constexpr const char* NAMES[] = {"SurveyClicked", "TermsOfServiceClicked",
                                            "PrivacyPolicyClicked"};
    // The enum value is the index, so NAMES must follow the order of ButtonName. The explicit
    // string picks the variant's text alternative, since a bare pointer can also convert to bool.
    AddProperty("ButtonName", std::string(NAMES[static_cast<int>(buttonName)]));
}

LevelStartedAnalyticsEvent::LevelStartedAnalyticsEvent(int globalLevelNumber, std::string levelId,
                                                       int attemptNumber) {
    AddProperty("GlobalLevelNumber", globalLevelNumber);
    AddProperty("LevelId", std::move(levelId));
    AddProperty("AttemptNumber", attemptNumber);
}

const char* LevelEndedAnalyticsEvent::ReasonName(LevelEndReason reason) {
    switch (reason) {
        case LevelEndReason::Win:
            return "Win";
        case LevelEndReason::OutOfMoves:
            return "OutOfMoves";
        case LevelEndReason::ExitToMenu:
            return "ExitToMenu";
        case LevelEndReason::AppQuit:
            return "AppQuit";
    }
    // Reached only by a value that matches no case above.
    return "Win";
}

LevelEndedAnalyticsEvent::LevelEndedAnalyticsEvent(const Facts& facts) {
    AddProperty("GlobalLevelNumber", facts.globalLevelNumber);
    // Copied, not moved: the facts are const, and the id is needed again for the error below.
    AddProperty("LevelId", facts.levelId);
    AddProperty("WorldNumber", facts.worldNumber);
    AddProperty("IsEndOfContent", facts.isEndOfContent);
    AddProperty("AttemptNumber", facts.attemptNumber);
    AddProperty("LevelEndReason", std::string(ReasonName(facts.levelEndReason)));
    AddProperty("NumShuffles", facts.shuffles);
    AddProperty("MovesLeft", facts.movesLeft);
    AddProperty("NumClawsUsed", facts.numClawsUsed);
    AddProperty("NumClawsRemaining", facts.numClawsRemaining);
    AddProperty("NumRaygunsUsed", facts.numRaygunsUsed);
    AddProperty("NumRaygunsRemaining", facts.numRaygunsRemaining);
    // Names count from 1, the span from 0. Every slot is sent, with -1 for a goal the level lacks,
    // so the set of properties is the same for each level. One goal of 10 with 4 left gives
    // Goal1AmountRequired 10, Goal1AmountRemaining 4 and -1 for both Goal2 values.
    for (int position = 1; position <= MAX_GOALS_PER_LEVEL; ++position) {
        const std::size_t index = static_cast<std::size_t>(position - 1);
        // Checked before either access below, because a span does not check its index.
        const bool has = index < facts.goalProgress.size();
        const int required = has ? facts.goalProgress[index].TargetGoal().Amount() : -1;
        const int remaining = has ? facts.goalProgress[index].RemainingProgress() : -1;
        AddProperty("Goal" + std::to_string(position) + "AmountRequired", required);
        AddProperty("Goal" + std::to_string(position) + "AmountRemaining", remaining);
    }
    if (facts.goalProgress.size() > static_cast<std::size_t>(MAX_GOALS_PER_LEVEL)) {
        // Logged, not thrown, so construction completes and the event can still be tracked. The
        // level id travels as data, which leaves the message the same for every level.
        engine::Exception error("More goals in level than MAX_GOALS, not reporting all goals");
        error.Data().Set("LevelId", facts.levelId);
        ErrorReporter::LogHandledException(error);
    }
}

}  // namespace KeloAnalytics
