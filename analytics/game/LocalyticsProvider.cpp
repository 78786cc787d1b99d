/*
 * Formats session, event, dimension and player id calls as single log lines under one tag.
 * Clearing the player id goes through setting an empty one.
 */
#include "analytics/game/LocalyticsProvider.h"

#include "analytics/game/AnalyticsController.h"
#include "foundation/logging/KeloLog.h"

namespace KeloAnalytics {

namespace {

constexpr const char* TAG = "Localytics";

}  // namespace

void LocalyticsProvider::OpenSession() {
    KeloLog::Log(TAG, std::string("open session"));
}

void LocalyticsProvider::CloseSession() {
    KeloLog::Log(TAG, std::string("close session"));
}

void LocalyticsProvider::TagEvent(const std::string& name, const AnalyticsAttributes& attrs) {
    // An event "Win" with a=1 and b=2 logs "tag event Win a=1 b=2 (customer value increase 0)".
    std::string line = "tag event " + name;
    for (const auto& [key, value] : attrs)
        line += " " + key + "=" + value;
    KeloLog::Log(TAG, line + " (customer value increase 0)");
}

void LocalyticsProvider::SetCustomDimension(const std::string& inKey, const std::string& inValue) {
    // Looked up before anything is logged, so an unknown key throws and leaves no line.
    const int index = AnalyticsController::GetCustomDimensionIdx(inKey);
    KeloLog::Log(TAG, "custom dimension " + std::to_string(index) + " = " + inValue);
}

// The id itself stays out of the log: it is the device's id.
void LocalyticsProvider::SetPlayerId(const std::string& newId) {
    KeloLog::Log(TAG, std::string(newId.empty() ? "customer id cleared" : "customer id set"));
}

// SetPlayerId takes an empty id to mean cleared.
void LocalyticsProvider::ClearPlayerId() {
    SetPlayerId("");
}

}  // namespace KeloAnalytics
