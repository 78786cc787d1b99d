#pragma once

#include "engine/core/Event.h"
#include "foundation/singletons/Singleton.h"

namespace VexloKit {

// Relays the application's focus and quit notifications to plain objects, so
// the analytics client follows the application without being a scene object.
// Process-wide, made on first use and kept across scenes.
class ApplicationLifeCycleHelper : public Singleton<ApplicationLifeCycleHelper> {
public:
    static constexpr const char* FULL_TYPE_NAME = "VexloKit.ApplicationLifeCycleHelper";

    engine::Event<>& OnApplicationQuitBeforeAction() { return _quitBefore; }
    engine::Event<>& OnApplicationQuitAfterAction() { return _quitAfter; }
    // (hasFocus)
    engine::Event<bool>& OnApplicationFocusAction() { return _focus; }

protected:
    void Awake() override;
    void OnDestroy() override;
    // Marks the type as quitting first, then raises quit-before and quit-after.
    void OnApplicationQuit() override;

private:
    engine::Event<> _quitBefore;
    engine::Event<> _quitAfter;
    engine::Event<bool> _focus;
    engine::EventHandle _focusHandle = 0;
};

}  // namespace VexloKit
