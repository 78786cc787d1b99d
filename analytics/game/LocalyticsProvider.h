#pragma once

#include "analytics/game/IAnalyticsProvider.h"

namespace KeloAnalytics {

// The marketing-analytics provider. Its SDK is not part of the desktop build,
// so this stand-in writes each call to the log under "Localytics" (what the
// SDK would have been told), and keeps nothing.
class LocalyticsProvider : public IAnalyticsProvider {
public:
    std::string ProviderId() const override { return "Localytics"; }
    void Upload() override {}
    void OpenSession() override;
    void CloseSession() override;
    void TagEvent(const std::string& name, const AnalyticsAttributes& attrs) override;
    // The dimension goes to its index in the controller's list (an unknown key
    // is the controller's ArgumentException).
    void SetCustomDimension(const std::string& inKey, const std::string& inValue) override;
    void SetPlayerId(const std::string& newId) override;
    void ClearPlayerId() override;
};

}  // namespace KeloAnalytics
