/*
 * Turns scene loads and focus changes into breadcrumbs through handlers held by the one live
 * recorder. Awake decides which copy that is, keeps its game object across scene loads and
 * subscribes; OnDestroy undoes both the subscription and the claim on Instance(). The flag for
 * each kind of breadcrumb is read when an event arrives, so changing one needs no new
 * subscription.
 */
#include "analytics/reporting/LifecycleBreadcrumbRecorder.h"

#include <fmt/format.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "foundation/logging/ErrorReporter.h"

namespace Kelo::Reporting::Sentry {

namespace {

engine::Ref<LifecycleBreadcrumbRecorder>& Instance() {
    static engine::Ref<LifecycleBreadcrumbRecorder> instance;
    return instance;
}

}  // namespace

void LifecycleBreadcrumbRecorder::RegisterTemplate() {
    if (engine::Resources::HasTemplate(RESOURCE_NAME))
        return;
    engine::Resources::RegisterTemplate(RESOURCE_NAME, [](engine::GameObject& root) {
        root.AddComponent<LifecycleBreadcrumbRecorder>();
    });
}

LifecycleBreadcrumbRecorder* LifecycleBreadcrumbRecorder::LiveInstance() {
    return Instance().Get();
}

void LifecycleBreadcrumbRecorder::Awake() {
    LifecycleBreadcrumbRecorder* live = Instance().Get();
    if (live && live != this) {
        // The extra copy leaves before subscribing, so its OnDestroy finds _subscribed false and
        // Instance() still pointing at the first one.
        engine::Object::Destroy(this);
        return;
    }
    Instance() = engine::Ref<LifecycleBreadcrumbRecorder>(this);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    SubscribeListeners();
}

void LifecycleBreadcrumbRecorder::OnDestroy() {
    if (_subscribed)
        UnsubscribeListeners();
    if (Instance().Get() == this)
        Instance() = {};
}

void LifecycleBreadcrumbRecorder::SubscribeListeners() {
    _subscribed = true;
    _sceneLoaded = engine::SceneManager::SceneLoaded().Add(
        [this](engine::Scene* scene, engine::LoadSceneMode) {
            if (breadcrumbSceneLoad && scene)
                ErrorReporter::LeaveBreadcrumb(
                    fmt::format(fmt::runtime(FORMATTABLE_SCENE_LOADED_CRUMB), scene->Name()));
        });
    // Kept so that the focus handler is later removed from the same application it was added to;
    // without an application only scene loads are followed.
    _app = engine::Application::Current();
    if (_app)
        _focus = _app->FocusChanged().Add([this](bool focused) { OnApplicationFocus(focused); });
}

void LifecycleBreadcrumbRecorder::UnsubscribeListeners() {
    engine::SceneManager::SceneLoaded().Remove(_sceneLoaded);
    if (_app)
        _app->FocusChanged().Remove(_focus);
    _subscribed = false;
}

void LifecycleBreadcrumbRecorder::OnApplicationFocus(bool focused) {
    // Ignores a focus change that arrives once the handlers are removed.
    if (!_subscribed)
        return;
    if (focused && breadcrumbFocusGained)
        ErrorReporter::LeaveBreadcrumb(APPLICATION_GAINED_FOCUS_CRUMB);
    else if (!focused && breadcrumbFocusLost)
        ErrorReporter::LeaveBreadcrumb(APPLICATION_LOST_FOCUS_CRUMB);
}

}  // namespace Kelo::Reporting::Sentry
