#pragma once

#include <filesystem>
#include <string>

#include "analytics/client/IngestSettings.h"

namespace engine {
class GameObject;
}

class ILevelAnalytics;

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
    static void TrackAppOpened(float secondsSinceStart);
    static void TrackAppBackgrounded(bool sfxOn, bool musicOn, const std::string& sceneId);
    // The install-attribution component on its holder object.
    static void AttachAttribution(engine::GameObject& holder);
    // The level reports every game director is given.
    static ILevelAnalytics& LevelReports();
};

}  // namespace KeloAnalytics
