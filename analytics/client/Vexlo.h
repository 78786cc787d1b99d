#pragma once

#include <memory>
#include <string>

#include "analytics/client/VexloInstance.h"

namespace VexloKit {

// The client's static front: one instance for the process, made by Init.
// Every call but Init is ignored (with a warning when client logs are on)
// before it.
class Vexlo {
public:
    // engine::InvalidOperationException "Already initialized vexlo." the second time.
    static void Init(const VexloConfiguration& config);
    static VexloInstance* Instance() { return InstanceSlot().get(); }
    static bool IsInitialized() { return Instance() != nullptr; }
    static const VexloConfiguration* Config();

    static void OpenSession();
    static void CloseSession();
    static void Upload();
    static void TagEvent(const std::string& name, const AnalyticsHandler::Attributes& attrs = {});
    static void SetCustomDimension(const std::string& inKey, const std::string& inValue);
    static void SetPlayerId(const std::string& newId);
    static void ClearPlayerId();
    static bool EnsureIsInitialized();

    // Drops the instance; for tests and the end of the process only.
    static void Shutdown() { InstanceSlot().reset(); }

private:
    static std::unique_ptr<VexloInstance>& InstanceSlot();
};

}  // namespace VexloKit
