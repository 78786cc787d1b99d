/*
 * Adapts the analytics client to the provider interface, so it can be driven like any other
 * provider. The client type is only declared here, so including this header does not bring in the
 * client's own.
 */
#pragma once

#include "analytics/game/IAnalyticsProvider.h"

namespace VexloKit {
class VexloInstance;
}

namespace KeloAnalytics {

// Forwards to the in-house analytics client.
class VexloProvider : public IAnalyticsProvider {
public:
    explicit VexloProvider(VexloKit::VexloInstance& instance) : _instance(instance) {}

    std::string ProviderId() const override { return "Vexlo"; }
    void Upload() override;
    void OpenSession() override;
    void CloseSession() override;
    void TagEvent(const std::string& name, const AnalyticsAttributes& attrs) override;
    void SetCustomDimension(const std::string& inKey, const std::string& inValue) override;
    void SetPlayerId(const std::string& newId) override;
    void ClearPlayerId() override;

private:
    // Not owned: the instance must outlive this provider.
    VexloKit::VexloInstance& _instance;
};

}  // namespace KeloAnalytics
