#pragma once

#include <memory>

class IErrorReporter;

namespace engine {
class GameObject;
}

// The start-up and life-cycle calls the application delegate makes into the
// crash reporter, the exception surfacer, install attribution and analytics.
// Each does nothing here: the subsystems that fill them come later and
// derive from this class, so an app with nothing configured starts and runs
// without them.
class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;

    // The crash reporter to register with the error reporter; none by default.
    virtual std::shared_ptr<IErrorReporter> CreateCrashReporter() { return nullptr; }
    // Arms the shake-to-report surfacer with its threshold.
    virtual void InitExceptionSurfacer(float /*shakeThreshold*/) {}
    // Gives the attribution wrapper its object ("Adjust", under the delegate).
    virtual void AttachAttribution(engine::GameObject& /*holder*/) {}
    // Starts the analytics client and the game's analytics layer.
    virtual void InitAnalytics() {}
    virtual void TrackAppOpened(float /*secondsSinceStart*/) {}
    // The scene name is the one the navigation reports for the current scene.
    virtual void TrackAppBackgrounded() {}
};
