#pragma once

#include <string>
#include <utility>
#include <vector>

namespace KeloAnalytics {

// Attribute maps keep the order the event added its properties in.
using AnalyticsAttributes = std::vector<std::pair<std::string, std::string>>;

// One analytics service the game reports to.
class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual std::string ProviderId() const = 0;
    virtual void Upload() = 0;
    virtual void OpenSession() = 0;
    virtual void CloseSession() = 0;
    virtual void TagEvent(const std::string& name, const AnalyticsAttributes& attrs) = 0;
    virtual void SetCustomDimension(const std::string& inKey, const std::string& inValue) = 0;
    virtual void SetPlayerId(const std::string& newId) = 0;
    virtual void ClearPlayerId() = 0;
};

}  // namespace KeloAnalytics
