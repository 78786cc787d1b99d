#pragma once

#include <filesystem>
#include <string>

#include "analytics/client/IngestSettings.h"

namespace engine {
class GameObject;
}

class ILevelAnalytics;

namespace KeloAnalytics {
class AnalyticsEvent;
}

namespace KeloAnalytics {

// What the application's start-up and life-cycle ask of analytics, in one
// place: the start-up's services call these.
class GameAnalyticsSetup {
public:
    // Starts the in-house client (ingest endpoint and token from the settings;
    // sessions follow focus and quit; sandbox and client logs off), then the
    // controller with the marketing and in-house providers and the
    // advertising-id dimension, which opens the first session. Once per process.
    static void InitAnalytics(const std::filesystem::path& dataFolder,
                              const VexloKit::IngestSettings::Lookup& environment = {});
    // Drops the controller and the client, so a later InitAnalytics (the next
    // application in the same process) starts afresh. Stored records stay.
    static void StopAnalytics();
    static void TrackAppOpened(float secondsSinceStart);
    static void TrackAppBackgrounded(bool sfxOn, bool musicOn, const std::string& sceneId);
    // An event of the screens (buttons pressed): skipped while analytics has
    // not started (a screen shown on its own), a failure reported and the
    // screen goes on.
    static void TrackScreenEvent(const AnalyticsEvent& event);
    // The install-attribution component on its holder object.
    static void AttachAttribution(engine::GameObject& holder);
    // The level reports every game director is given.
    static ILevelAnalytics& LevelReports();
};

}  // namespace KeloAnalytics
