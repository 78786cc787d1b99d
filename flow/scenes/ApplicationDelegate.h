#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "foundation/singletons/Singleton.h"

class ApplicationServices;

// Sets the application's services up when it first wakes (crash reporting,
// attribution, analytics, frame rate, tweens, sound) and relays the focus,
// per-frame and quit notifications to the rest of the game. Kept for the
// whole process.
class ApplicationDelegate : public Singleton<ApplicationDelegate> {
public:
    static constexpr const char* FULL_TYPE_NAME = "ApplicationDelegate";
    static constexpr const char* LOG_TAG = "[ApplicationDelegate]";
    static constexpr const char* ATTRIBUTION_OBJECT_NAME = "Adjust";
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr float EXCEPTION_SURFACER_SHAKE_THRESHOLD = 2.0f;

    // (hasFocus)
    static engine::Event<bool>& ApplicationFocusEvent();
    static engine::Event<>& ApplicationUpdateEvent();
    static engine::Event<>& ApplicationQuitEvent();

    // The services the next delegate to wake sets up; without a call, services
    // that do nothing. The app calls this before its first scene loads.
    static void UseServices(std::shared_ptr<ApplicationServices> services);

    ApplicationServices& Services() const { return *_services; }

    // The application's focus changed: a lost focus is tracked before the event.
    void OnApplicationFocus(bool hasFocus);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static std::shared_ptr<ApplicationServices>& PendingServices();
    void SetUp();

    std::shared_ptr<ApplicationServices> _services;
    engine::EventHandle _focusHandle = 0;
};
