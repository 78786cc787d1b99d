#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analytics/game/IAnalyticsProvider.h"

namespace KeloAnalytics {

// A game event: a name and ordered, named properties, each meant for every
// provider or only for some. Built, tracked once, dropped.
class AnalyticsEvent {
public:
    using Value = std::variant<int, bool, std::string>;
    struct EventProperty {
        std::string key;
        Value value;
        std::vector<std::string> forProviders;  // empty: every provider
    };

    virtual ~AnalyticsEvent() = default;
    virtual std::string EventType() const = 0;
    // Providers the event is meant for; none: every provider.
    virtual std::optional<std::vector<std::string>> Providers() const { return std::nullopt; }

    void AddProperty(std::string key, Value value, std::vector<std::string> providerIds = {});
    // The properties for one provider, in the order added, with their text forms
    // (decimal integers, "True"/"False", texts unchanged).
    AnalyticsAttributes GetPropertiesForProvider(const std::string& providerId) const;
    const std::vector<EventProperty>& Properties() const { return _properties; }

    // Hands the event to AnalyticsController::TrackEvent.
    void TrackEvent() const;

    static std::string TextOf(const Value& value);

private:
    std::vector<EventProperty> _properties;
};

}  // namespace KeloAnalytics
