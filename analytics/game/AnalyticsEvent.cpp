/*
 * Collects typed properties and turns them into text only when a provider's share is asked for.
 * Tracking passes the event to the controller, which calls back for the properties of each
 * provider it chose.
 */
#include "analytics/game/AnalyticsEvent.h"

#include <algorithm>

#include "analytics/game/AnalyticsController.h"

namespace KeloAnalytics {

void AnalyticsEvent::AddProperty(std::string key, Value value,
                                 std::vector<std::string> providerIds) {
    // Appends without looking for the key, so a key added twice is sent twice.
    _properties.push_back({std::move(key), std::move(value), std::move(providerIds)});
}

std::string AnalyticsEvent::TextOf(const Value& value) {
    if (const int* number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const bool* flag = std::get_if<bool>(&value))
        return *flag ? "True" : "False";
    // With int and bool ruled out, the variant holds its text alternative.
    return std::get<std::string>(value);
}

AnalyticsAttributes AnalyticsEvent::GetPropertiesForProvider(const std::string& providerId) const {
    AnalyticsAttributes attributes;
    for (const EventProperty& property : _properties) {
        const auto& only = property.forProviders;
        if (only.empty() || std::find(only.begin(), only.end(), providerId) != only.end())
            attributes.emplace_back(property.key, TextOf(property.value));
    }
    return attributes;
}

void AnalyticsEvent::TrackEvent() const {
    AnalyticsController::TrackEvent(*this);
}

}  // namespace KeloAnalytics
