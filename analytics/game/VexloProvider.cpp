/*
 * Passes each call straight to the analytics client with its arguments unchanged, adding no state
 * or error handling of its own.
 */
#include "analytics/game/VexloProvider.h"

#include "analytics/client/VexloInstance.h"

namespace KeloAnalytics {

void VexloProvider::Upload() {
    _instance.Upload();
}

void VexloProvider::OpenSession() {
    _instance.OpenSession();
}

void VexloProvider::CloseSession() {
    _instance.CloseSession();
}

// The attribute list is handed over as it is, with its order and any repeated keys.
void VexloProvider::TagEvent(const std::string& name, const AnalyticsAttributes& attrs) {
    _instance.TagEvent(name, attrs);
}

void VexloProvider::SetCustomDimension(const std::string& inKey, const std::string& inValue) {
    _instance.SetCustomDimension(inKey, inValue);
}

void VexloProvider::SetPlayerId(const std::string& newId) {
    _instance.SetPlayerId(newId);
}

void VexloProvider::ClearPlayerId() {
    _instance.ClearPlayerId();
}

}  // namespace KeloAnalytics
