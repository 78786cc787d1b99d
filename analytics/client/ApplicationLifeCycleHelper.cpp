/*
 * Forwards the engine's focus changes and the quit call of the Singleton base into its own events.
 */
#include "analytics/client/ApplicationLifeCycleHelper.h"

#include "engine/core/Application.h"

namespace VexloKit {

void ApplicationLifeCycleHelper::Awake() {
    Singleton::Awake();
    // A duplicate subscribes to nothing; its handle stays 0, so OnDestroy removes nothing.
    if (IsDuplicate())
        return;
    // Empty handlers first, so raising never tests for none.
    _quitBefore.Add([] {});
    _quitAfter.Add([] {});
    _focus.Add([](bool) {});
    if (engine::Application* app = engine::Application::Current())
        _focusHandle = app->FocusChanged().Add([this](bool hasFocus) { _focus.Raise(hasFocus); });
}

void ApplicationLifeCycleHelper::OnDestroy() {
    // The application is looked up again because it may already be gone.
    if (engine::Application* app = engine::Application::Current(); app && _focusHandle != 0)
        app->FocusChanged().Remove(_focusHandle);
    _focusHandle = 0;
}

void ApplicationLifeCycleHelper::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    _quitBefore.Raise();
    _quitAfter.Raise();
}

}  // namespace VexloKit
