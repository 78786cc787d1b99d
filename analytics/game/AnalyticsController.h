#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/game/IAnalyticsProvider.h"

namespace KeloAnalytics {

class AnalyticsEvent;

// Holds the game's analytics providers and custom dimensions, and hands every
// tracked event to each provider it is meant for. Initialised once at start-up;
// a second Init changes nothing.
class AnalyticsController {
public:
    class ICustomDimension {
    public:
        virtual ~ICustomDimension() = default;
        virtual std::string DimensionKey() const = 0;
        virtual std::string GetCurrentValue() const = 0;
    };

    using Providers = std::vector<std::shared_ptr<IAnalyticsProvider>>;
    using Dimensions = std::vector<std::shared_ptr<ICustomDimension>>;

    // Sets the device's id as player id on every provider, pushes each
    // dimension's value to every provider and opens a session on each.
    static void Init(Providers providers, Dimensions customDimensions);
    static bool IsInitialized();
    // engine::InvalidOperationException before Init.
    static void TrackEvent(const AnalyticsEvent& eventToTrack);
    // engine::ArgumentException "Unknown custom dimension key" for a key no dimension has.
    static int GetCustomDimensionIdx(const std::string& dimensionKey);

    // Back to uninitialised, the providers dropped: the application is closing.
    static void Shutdown();
    // Back to uninitialised, for tests only.
    static void ResetForTesting() { Shutdown(); }
};

}  // namespace KeloAnalytics
