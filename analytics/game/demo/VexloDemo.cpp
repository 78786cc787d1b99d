/*
 * Starts the shared analytics client with demo settings when the scene starts and shuts it down
 * when the component is destroyed. In between, the controls' methods make calls on that client.
 */
#include "analytics/game/demo/VexloDemo.h"

#include <chrono>

#include <fmt/format.h>

#include "analytics/client/IngestSettings.h"
#include "analytics/client/Utils.h"
#include "analytics/client/Vexlo.h"
#include "engine/core/Application.h"

using VexloKit::Vexlo;
using VexloKit::VexloConfiguration;

void VexloDemo::Start() {
    engine::Application* app = engine::Application::Current();
    VexloConfiguration config;
    // The installation's settings go in first, so the demo's own values below win where both set
    // the same field.
    VexloKit::IngestSettings::Load(app ? app->PersistentDataPath() : std::filesystem::path{})
        .ApplyTo(config);
    config.enableSandbox = true;
    config.storageNamespace = STORAGE_NAMESPACE;
    config.enableLogs = true;
    config.uploadMinDelay = std::chrono::seconds(20);
    config.sessionTimeout = std::chrono::seconds(5);
    // A session opens at once; focus changes then open and close them.
    config.autoOpenSessionOnInit = true;
    Vexlo::Init(config);
    _startedClient = true;
}

void VexloDemo::OnDestroy() {
    // Set only after Init returned, so a start that threw leads to no shutdown here.
    if (_startedClient)
        Vexlo::Shutdown();
    _startedClient = false;
}

std::string VexloDemo::NowMillisecondsText() {
    return std::to_string(VexloKit::Utils::GetCurrentTimeMillis());
}

void VexloDemo::OpenSession() {
    Vexlo::OpenSession();
}

void VexloDemo::CloseSession() {
    Vexlo::CloseSession();
}

void VexloDemo::ExpireAndOpenNewSession() {
    Vexlo::CloseSession();
    VexloKit::VexloInstance* instance = Vexlo::Instance();
    // Without an instance there is no timeout to change, and no new session is opened.
    if (!instance)
        return;
    // With no timeout the close just made counts as expired, so the open
    // below starts a new session instead of resuming the old one.
    const VexloConfiguration::Seconds previous = instance->Config().sessionTimeout;
    instance->SetSessionTimeout(VexloConfiguration::Seconds::zero());
    Vexlo::OpenSession();
    // Put back only after the open, the call that must see zero, so later sessions get the earlier
    // timeout again.
    instance->SetSessionTimeout(previous);
}

// The time as the value makes presses in different milliseconds set different values.
void VexloDemo::SetRandomDimensions() {
    Vexlo::SetCustomDimension("ctime", NowMillisecondsText());
}

void VexloDemo::SetCustomDimensionsA() {
    Vexlo::SetCustomDimension("cheese", "cakes");
    Vexlo::SetCustomDimension("blue", "berry");
}

// Uses the same two keys as set A, so pressing one after the other changes values under known
// keys.
void VexloDemo::SetCustomDimensionsB() {
    Vexlo::SetCustomDimension("cheese", "apple");
    Vexlo::SetCustomDimension("blue", "cream");
}

void VexloDemo::TagEvent() {
    Vexlo::TagEvent(NowMillisecondsText(), {{"cheese", "cake"}});
}

void VexloDemo::SetPlayerId() {
    Vexlo::SetPlayerId("10");
}

void VexloDemo::Upload() {
    Vexlo::Upload();
}

// Three of these names come to 131070 characters before any other event data.
void VexloDemo::TagLargeEvent() {
    Vexlo::TagEvent(std::string(LARGE_EVENT_NAME_LENGTH, 'x'));
}

void VexloDemo::SetKeychainValue(const std::string& value) {
    if (engine::Text* label = _keychainDisplay.Get())
        label->SetText(fmt::format("Value: {0}", value));
}
