#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Application;
}

namespace Kelo::Reporting::Sentry {

// Leaves a breadcrumb whenever a scene finishes loading and whenever the
// application gains or loses focus, so crash reports show the player's recent
// navigation. One instance lives for the whole process (the crash reporter
// makes it from its template); a second copy removes itself when it wakes.
class LifecycleBreadcrumbRecorder : public engine::Behaviour {
public:
    static constexpr const char* RESOURCE_NAME = "LifecycleBreadcrumbRecorder";
    static constexpr const char* APPLICATION_GAINED_FOCUS_CRUMB = "Application Gained Focus";
    static constexpr const char* APPLICATION_LOST_FOCUS_CRUMB = "Application Lost Focus";
    static constexpr const char* FORMATTABLE_SCENE_LOADED_CRUMB = "Scene Loaded: {0}";

    // Registers the template under RESOURCE_NAME (once).
    static void RegisterTemplate();

    bool breadcrumbSceneLoad = true;
    bool breadcrumbFocusGained = true;
    bool breadcrumbFocusLost = true;

    bool IsSubscribed() const { return _subscribed; }
    static LifecycleBreadcrumbRecorder* LiveInstance();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SubscribeListeners();
    void UnsubscribeListeners();
    void OnApplicationFocus(bool focused);

    bool _subscribed = false;
    engine::EventHandle _sceneLoaded = 0;
    engine::EventHandle _focus = 0;
    // The application whose focus it follows (the one it woke in).
    engine::Application* _app = nullptr;
};

}  // namespace Kelo::Reporting::Sentry
