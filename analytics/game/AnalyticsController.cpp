/*
 * Hands events from one process-wide state to a list of providers. Init has to come first: it
 * keeps the providers and dimensions and prepares each provider before its session opens.
 * TrackEvent then picks the providers an event is meant for and asks the event for each one's
 * properties.
 */
#include "analytics/game/AnalyticsController.h"

#include <algorithm>

#include "analytics/game/AnalyticsEvent.h"
#include "engine/core/ExceptionData.h"
#include "engine/core/Exceptions.h"
#include "foundation/device/DeviceInfoHelper.h"

namespace KeloAnalytics {

namespace {

struct State {
    AnalyticsController::Providers providers;
    AnalyticsController::Dimensions dimensions;
    bool initialized = false;
};

State& Current() {
    static State state;
    return state;
}

bool IsMeantFor(const AnalyticsEvent& event, const std::string& providerId) {
    // No list and an empty list both mean every provider; otherwise the id must match exactly.
    const auto only = event.Providers();
    return !only || only->empty() ||
           std::find(only->begin(), only->end(), providerId) != only->end();
}

}  // namespace

void AnalyticsController::Init(Providers providers, Dimensions customDimensions) {
    State& state = Current();
    if (state.initialized)
        return;
    state.providers = std::move(providers);
    state.dimensions = std::move(customDimensions);
    const std::string id = DeviceInfoHelper::IDFV("Analytics");
    for (const auto& provider : state.providers)
        provider->SetPlayerId(id);
    for (const auto& dimension : state.dimensions) {
        // Read once per dimension, so all providers get the same value. It is the value at Init;
        // later changes are not pushed from here.
        const std::string value = dimension->GetCurrentValue();
        for (const auto& provider : state.providers)
            provider->SetCustomDimension(dimension->DimensionKey(), value);
    }
    // Sessions open last, when every provider already has its player id and dimension values.
    for (const auto& provider : state.providers)
        provider->OpenSession();
    // Set only after every step has succeeded: if a provider throws, TrackEvent keeps refusing and
    // a later Init starts over with its own lists.
    state.initialized = true;
}

bool AnalyticsController::IsInitialized() {
    return Current().initialized;
}

void AnalyticsController::TrackEvent(const AnalyticsEvent& eventToTrack) {
    const State& state = Current();
    if (!state.initialized)
        throw engine::InvalidOperationException(
            "Tried to track analytics event before controller was initilaized");
    for (const auto& provider : state.providers) {
        const std::string id = provider->ProviderId();
        if (IsMeantFor(eventToTrack, id))
            provider->TagEvent(eventToTrack.EventType(), eventToTrack.GetPropertiesForProvider(id));
    }
}

int AnalyticsController::GetCustomDimensionIdx(const std::string& dimensionKey) {
    const Dimensions& dimensions = Current().dimensions;
    // The result is the position in the list given to Init, so that order matters to callers; of
    // two equal keys the first wins.
    for (std::size_t i = 0; i < dimensions.size(); ++i) {
        if (dimensions[i]->DimensionKey() == dimensionKey)
            return static_cast<int>(i);
    }
    engine::ArgumentException error("Unknown custom dimension key");
    error.Data().Set("DimensionKey", dimensionKey);
    throw error;
}

void AnalyticsController::Shutdown() {
    // Releases the controller's share of each provider; one that is also held elsewhere lives on.
    Current() = State{};
}

}  // namespace KeloAnalytics
