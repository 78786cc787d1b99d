#include "flow/scenes/ApplicationDelegate.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "flow/audio/AudioPlayer.h"
#include "flow/scenes/ApplicationServices.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/IErrorReporter.h"
#include "foundation/logging/KeloLog.h"

engine::Event<bool>& ApplicationDelegate::ApplicationFocusEvent() {
    // Never destroyed: objects that unsubscribe while the process exits may
    // outlive every static.
    static auto* event = new engine::Event<bool>();
    return *event;
}

engine::Event<>& ApplicationDelegate::ApplicationUpdateEvent() {
    // Never destroyed: objects that unsubscribe while the process exits may
    // outlive every static.
    static auto* event = new engine::Event<>();
    return *event;
}

engine::Event<>& ApplicationDelegate::ApplicationQuitEvent() {
    // Never destroyed: objects that unsubscribe while the process exits may
    // outlive every static.
    static auto* event = new engine::Event<>();
    return *event;
}

std::shared_ptr<ApplicationServices>& ApplicationDelegate::PendingServices() {
    static std::shared_ptr<ApplicationServices> services;
    return services;
}

void ApplicationDelegate::UseServices(std::shared_ptr<ApplicationServices> services) {
    PendingServices() = std::move(services);
}

void ApplicationDelegate::Awake() {
    KeloLog::Log(LOG_TAG, "Awake");
    Singleton::Awake();
    // A duplicate's object is on its way out; the set-up still runs, as the
    // services it starts are shared by the process.
    SetUp();
}

void ApplicationDelegate::SetUp() {
    _services = PendingServices();
    if (!_services)
        _services = std::make_shared<ApplicationServices>();

    if (std::shared_ptr<IErrorReporter> crashReporter = _services->CreateCrashReporter())
        ErrorReporter::AddCurrentReporter(std::move(crashReporter));
    _services->InitExceptionSurfacer(EXCEPTION_SURFACER_SHAKE_THRESHOLD);
    engine::GameObject* attribution =
        engine::GameObject::Create(ATTRIBUTION_OBJECT_NAME, GetTransform());
    _services->AttachAttribution(*attribution);
    _services->InitAnalytics();

    engine::Application* app = engine::Application::Current();
    if (app) {
        app->SetTargetFrameRate(TARGET_FRAME_RATE);
        _focusHandle =
            app->FocusChanged().Add([this](bool focused) { OnApplicationFocus(focused); });
    }
    if (engine::TweenManager* tweens = engine::TweenManager::Instance()) {
        tweens->SetStopTweensOfDestroyedTargets(true);
        tweens->SetKillTweensOnSceneLoad(true);
    }
    AudioPlayer::Instance();
    _services->TrackAppOpened(engine::Time::RealtimeSinceStartup());
}

void ApplicationDelegate::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        _services->TrackAppBackgrounded();
    ApplicationFocusEvent().Raise(hasFocus);
}

void ApplicationDelegate::Update() {
    ApplicationUpdateEvent().Raise();
}

void ApplicationDelegate::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    ApplicationQuitEvent().Raise();
}

void ApplicationDelegate::OnDestroy() {
    if (engine::Application* app = engine::Application::Current())
        app->FocusChanged().Remove(_focusHandle);
}
