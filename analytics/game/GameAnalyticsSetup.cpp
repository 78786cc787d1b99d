/*
 * Joins the client to the game's controller and keeps tracking failures away from the callers. The
 * client is made before the controller, because the in-house provider is built on a reference to
 * it, and they are taken down in the reverse order. App and screen events both pass through Track,
 * which turns an exception into a report.
 */
#include "analytics/game/GameAnalyticsSetup.h"

#include <memory>

#include "analytics/client/Vexlo.h"
#include "analytics/game/AnalyticsController.h"
#include "analytics/game/GameAnalyticsEvents.h"
#include "analytics/game/KeloAdjust.h"
#include "analytics/game/LevelAnalyticsReporter.h"
#include "analytics/game/LocalyticsProvider.h"
#include "analytics/game/SolvaneCustomDimensions.h"
#include "analytics/game/VexloProvider.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/ErrorReporter.h"

namespace KeloAnalytics {

namespace {

// App events are reports, not steps of the game: one that cannot be tracked is
// reported and the start-up goes on.
void Track(const AnalyticsEvent& event) {
    try {
        event.TrackEvent();
    } catch (const std::exception& e) {
        // An app event sent before InitAnalytics also ends here, since the controller throws until
        // it is initialised.
        ErrorReporter::LogHandledException(e);
    }
}

}  // namespace

void GameAnalyticsSetup::InitAnalytics(const std::filesystem::path& dataFolder,
                                       const VexloKit::IngestSettings::Lookup& environment) {
    // Vexlo::Init throws on a second call, so an existing client is used as it is and keeps its
    // configuration.
    if (!VexloKit::Vexlo::IsInitialized()) {
        VexloKit::VexloConfiguration config;
        VexloKit::IngestSettings::Load(dataFolder, environment).ApplyTo(config);
        // These three assignments follow ApplyTo and so have the last word over the loaded
        // settings.
        config.autoOpenCloseSessions = true;
        config.enableSandbox = false;
        config.enableLogs = false;
        VexloKit::Vexlo::Init(config);
    }
    AnalyticsController::Init(
        {std::make_shared<LocalyticsProvider>(),
         std::make_shared<VexloProvider>(*VexloKit::Vexlo::Instance())},
        {std::make_shared<SolvaneCustomDimensions::AdvertisingIdDimension>()});
}

void GameAnalyticsSetup::StopAnalytics() {
    // The controller's in-house provider holds the client: it goes first.
    AnalyticsController::Shutdown();
    VexloKit::Vexlo::Shutdown();
}

void GameAnalyticsSetup::TrackAppOpened(float secondsSinceStart) {
    Track(AppOpenedAnalyticsEvent(secondsSinceStart));
}

void GameAnalyticsSetup::TrackAppBackgrounded(bool sfxOn, bool musicOn,
                                              const std::string& sceneId) {
    Track(AppBackgroundedAnalyticsEvent(sfxOn, musicOn, sceneId));
}

void GameAnalyticsSetup::TrackScreenEvent(const AnalyticsEvent& event) {
    // Asked first because the controller would throw, and Track would then report an error for
    // each button pressed.
    if (AnalyticsController::IsInitialized())
        Track(event);
}

void GameAnalyticsSetup::AttachAttribution(engine::GameObject& holder) {
    holder.AddComponent<Kelo::Attribution::KeloAdjust>();
}

ILevelAnalytics& GameAnalyticsSetup::LevelReports() {
    // Built at the first call and untouched by StopAnalytics, so a reference handed out earlier
    // remains valid after analytics has stopped.
    static LevelAnalyticsReporter reporter;
    return reporter;
}

}  // namespace KeloAnalytics
