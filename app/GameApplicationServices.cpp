/*
 * Passes the delegate's start-up and life-cycle calls on to the crash reporter, the exception
 * surfacer and the analytics setup, adding the data folder where one is needed. The one thing it
 * creates and keeps is the crash reporter, from CreateCrashReporter until Stop.
 */
#include "app/GameApplicationServices.h"

#include "analytics/game/GameAnalyticsSetup.h"
#include "analytics/reporting/SentryReporter.h"
#include "analytics/reporting/surfacer/ExceptionSurfacer.h"
#include "flow/scenes/NavigationManager.h"
#include "flow/settings/PerPlayerSettings.h"
#include "foundation/logging/ErrorReporter.h"

using KeloAnalytics::GameAnalyticsSetup;

std::shared_ptr<IErrorReporter> GameApplicationServices::CreateCrashReporter() {
    // Kept as well as returned, so that Stop can unregister this very reporter.
    _crashReporter = Kelo::Reporting::Sentry::SentryReporter::ForDataFolder(_dataFolder);
    return _crashReporter;
}

void GameApplicationServices::InitExceptionSurfacer(float shakeThreshold) {
    KeloUtilities::ExceptionSurfacer::Init(shakeThreshold);
}

void GameApplicationServices::AttachAttribution(engine::GameObject& holder) {
    GameAnalyticsSetup::AttachAttribution(holder);
}

void GameApplicationServices::InitAnalytics() {
    GameAnalyticsSetup::InitAnalytics(_dataFolder);
}

void GameApplicationServices::TrackAppOpened(float secondsSinceStart) {
    GameAnalyticsSetup::TrackAppOpened(secondsSinceStart);
}

void GameApplicationServices::TrackAppBackgrounded() {
    GameAnalyticsSetup::TrackAppBackgrounded(
        PerPlayerSettings::SFX().IsOn(), PerPlayerSettings::Music().IsOn(),
        NavigationManager::GetSceneStringNameByKeloScene(NavigationManager::CurrentScene()));
}

void GameApplicationServices::Stop() {
    GameAnalyticsSetup::StopAnalytics();
    // Null when no reporter was created or Stop has already run. Unregistering comes before the
    // reset because it needs the object.
    if (_crashReporter) {
        ErrorReporter::RemoveCurrentReporter(*_crashReporter);
        _crashReporter.reset();
    }
}
