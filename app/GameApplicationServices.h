#pragma once

#include <filesystem>
#include <memory>

#include "flow/scenes/ApplicationServices.h"

namespace Kelo::Reporting::Sentry {
class SentryReporter;
}

// The application delegate's start-up and life-cycle calls, carried out by
// the crash reporter and the game's analytics layer. The app installs it
// before its first scene, so both start in the data folder with the settings
// found there (none: reports and records wait on the device, nothing is sent).
class GameApplicationServices final : public ApplicationServices {
public:
    explicit GameApplicationServices(std::filesystem::path dataFolder)
        : _dataFolder(std::move(dataFolder)) {}

    std::shared_ptr<IErrorReporter> CreateCrashReporter() override;
    void InitExceptionSurfacer(float shakeThreshold) override;
    void AttachAttribution(engine::GameObject& holder) override;
    void InitAnalytics() override;
    void TrackAppOpened(float secondsSinceStart) override;
    // With the player's sound settings and the scene the navigation is in.
    void TrackAppBackgrounded() override;

    // The app closes: analytics stops and the crash reporter is unregistered,
    // so nothing reports into a data folder the next app does not use.
    void Stop();

private:
    std::filesystem::path _dataFolder;
    std::shared_ptr<Kelo::Reporting::Sentry::SentryReporter> _crashReporter;
};
