/*
 * Declares the events the game sends, each fixing its name in EventType and its properties in its
 * constructor. Filtering and conversion to text are left to the base class. None of them overrides
 * Providers, so each goes to every provider.
 */
#pragma once

#include <span>
#include <string>

#include "analytics/game/AnalyticsEvent.h"
#include "board/level/GoalProgress.h"
#include "flow/game/ILevelAnalytics.h"

namespace KeloAnalytics {

// The game's events, each a fixed name with its properties in a fixed order.

class AppOpenedAnalyticsEvent : public AnalyticsEvent {
public:
    explicit AppOpenedAnalyticsEvent(float totalLoadTimeSeconds);
    std::string EventType() const override { return "AppOpened"; }
    static std::string Bucket(float seconds);
};

class AppBackgroundedAnalyticsEvent : public AnalyticsEvent {
public:
    AppBackgroundedAnalyticsEvent(bool sfxOn, bool musicOn, std::string sceneId);
    std::string EventType() const override { return "AppBackgrounded"; }
};

class PlayButtonClickedEvent : public AnalyticsEvent {
public:
    PlayButtonClickedEvent(int globalLevelNumber, std::string levelId, int attemptNumber);
    std::string EventType() const override { return "PlayButtonClicked"; }
};

class ButtonClickedEvent : public AnalyticsEvent {
public:
    // The values index the name table in the constructor: a new button needs the next number and a
    // name at the same position there.
    enum class ButtonName {
        SurveyClicked = 0,
        TermsOfServiceClicked = 1,
        PrivacyPolicyClicked = 2
    };
    explicit ButtonClickedEvent(ButtonName buttonName);
    std::string EventType() const override { return "ButtonClicked"; }
};

class LevelStartedAnalyticsEvent : public AnalyticsEvent {
public:
    LevelStartedAnalyticsEvent(int globalLevelNumber, std::string levelId, int attemptNumber);
    std::string EventType() const override { return "LevelStarted"; }
};

class LevelEndedAnalyticsEvent : public AnalyticsEvent {
public:
    // Decides how many pairs of goal properties a LevelEnded event carries: 2 makes four
    // properties, whatever the level has. Raising it adds new property names to every such event.
    static constexpr int MAX_GOALS_PER_LEVEL = 2;

    // Read during construction only; the event keeps its own copies of the values.
    struct Facts {
        int globalLevelNumber = 0;
        std::string levelId;
        int worldNumber = 0;
        bool isEndOfContent = false;
        int attemptNumber = 0;
        LevelEndReason levelEndReason = LevelEndReason::Win;
        int shuffles = 0;
        int movesLeft = 0;
        // A view of the caller's goals, which must stay alive until the constructor returns. It
        // may be empty; every goal property is then -1.
        std::span<const GoalProgress> goalProgress;
        int numClawsUsed = 0;
        int numClawsRemaining = 0;
        int numRaygunsUsed = 0;
        int numRaygunsRemaining = 0;
    };

    // More than two goals: the first two are reported, and a handled error says so.
    explicit LevelEndedAnalyticsEvent(const Facts& facts);
    std::string EventType() const override { return "LevelEnded"; }
    // Returns a string literal, so the pointer is never null and stays valid for the whole run.
    static const char* ReasonName(LevelEndReason reason);
};

}  // namespace KeloAnalytics
