/*
 * Computes the safe area from the screen size and device insets and turns it into panel anchors.
 * The last known area and the event are static, shared by all panels. A reported area is stored
 * first and then announced; each panel subscribed in Start reads the stored area and refits, until
 * OnDestroy unsubscribes it.
 */
#include "foundation/screen/SafeZoneBounds.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/SafeZoneListener.h"

namespace KeloUtilities {

engine::Ref<SafeZoneListener> SafeZoneBounds::_listenerInstance;
std::optional<engine::Rect> SafeZoneBounds::_cachedSafeArea;
engine::Event<> SafeZoneBounds::_NewSafeAreaSet;

engine::Rect SafeZoneBounds::GetSafeArea() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const engine::ScreenInsets insets = engine::Device::Get().SafeAreaInsets();
    // Insets larger than the screen leave an empty area at the edge rather than a negative one.
    const float left = std::min(insets.left, width);
    const float bottom = std::min(insets.bottom, height);
    // On a 1080 x 2400 screen with insets of 80 at the bottom and 120 at the top, the area is (0,
    // 80, 1080, 2200).
    const engine::Rect area{left, bottom, std::max(width - left - insets.right, 0.0f),
                            std::max(height - bottom - insets.top, 0.0f)};
    _cachedSafeArea = area;
    return area;
}

bool SafeZoneBounds::IsIphoneX() {
    // This query also replaces the remembered area, as it goes through GetSafeArea.
    return GetSafeArea().y > 0.0f;
}

void SafeZoneBounds::ApplyNewSafeZone(const engine::Rect& safeZoneRect) {
    // Stored before the event is raised, because the handlers take the area from here and not from
    // an argument.
    _cachedSafeArea = safeZoneRect;
    _NewSafeAreaSet.Raise();
}

void SafeZoneBounds::CreateSafeZoneListener() {
    if (_listenerInstance)
        return;
    engine::GameObject* object = engine::GameObject::Create(LISTENER_NAME);
    _listenerInstance = object->AddComponent<SafeZoneListener>();
    engine::Log::Info("Safe area listener created");
    engine::Object::DontDestroyOnLoad(object);
}

engine::EventHandle SafeZoneBounds::AddNewSafeAreaSetHandler(std::function<void()> handler) {
    return _NewSafeAreaSet.Add(std::move(handler));
}

void SafeZoneBounds::RemoveNewSafeAreaSetHandler(engine::EventHandle handle) {
    _NewSafeAreaSet.Remove(handle);
}

void SafeZoneBounds::Start() {
    ApplySafeArea(GetSafeArea());
    // The handler captures this, so it must be removed before the panel is gone; the handle is
    // kept for OnDestroy.
    _subscription = AddNewSafeAreaSetHandler([this] { OnNewSafeAreaSet(); });
}

void SafeZoneBounds::OnDestroy() {
    RemoveNewSafeAreaSetHandler(_subscription);
    _subscription = 0;
}

void SafeZoneBounds::OnNewSafeAreaSet() {
    if (_cachedSafeArea)
        ApplySafeArea(*_cachedSafeArea);
}

void SafeZoneBounds::ApplySafeArea(const engine::Rect& area) {
    engine::Log::Info("Applying Safe Area to: " + Name() + ". " + RectText(area));
    engine::RectTransform* rect = panel.Get();
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (!rect) {
        engine::Log::Warning("SafeZoneBounds on " + Name() + " has no panel to fit");
        return;
    }
    // An empty screen has no shares to take; the panel keeps its layout.
    if (width <= 0.0f || height <= 0.0f)
        return;
    // Anchors are fractions of the screen, so pixels are divided by its size: (0, 80, 1080, 2200)
    // on 1080 x 2400 gives a lower corner of (0, 0.033) and an upper corner of (1, 0.95).
    rect->SetAnchors({area.x / width, area.y / height},
                     {(area.x + area.width) / width, (area.y + area.height) / height});
    // Reached only after the anchors are set, so LastSafeArea keeps its former value when there is
    // no panel or the screen is empty.
    _lastSafeArea = area;
}

std::string SafeZoneBounds::RectText(const engine::Rect& rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.x, rect.y,
                       rect.width, rect.height);
}

}  // namespace KeloUtilities
