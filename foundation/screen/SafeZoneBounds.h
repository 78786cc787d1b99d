#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/RectTransform.h"

namespace KeloUtilities {

class SafeZoneListener;

// Fits a UI panel's anchors to the screen's safe area (the part not covered by notches and
// rounded corners) when it starts, and again whenever a new area is reported.
//
// Rectangles are screen rectangles in pixels: x, y of the lower-left corner, width, height.
// The safe area is the whole screen less the device's insets (engine::IDevice::SafeAreaInsets;
// on desktop none, unless SOLVANE_DEBUG_SAFE_AREA sets some for trying a notch).
class SafeZoneBounds : public engine::Behaviour {
public:
    static constexpr const char* LISTENER_NAME = "SAFE_AREA_LISTENER";

    // The safe area now; also remembered as the last known area.
    static engine::Rect GetSafeArea();
    // A notched phone: the safe area does not start at the bottom of the screen.
    static bool IsIphoneX();
    // Remembers a reported area and has every live panel refit to it.
    static void ApplyNewSafeZone(const engine::Rect& safeZoneRect);
    // Makes the one object that receives the platform's safe-area message, kept across scene
    // loads; does nothing when it exists.
    static void CreateSafeZoneListener();
    static engine::EventHandle AddNewSafeAreaSetHandler(std::function<void()> handler);
    static void RemoveNewSafeAreaSetHandler(engine::EventHandle handle);
    // The area last reported or computed, nothing before the first.
    static std::optional<engine::Rect> CachedSafeArea() { return _cachedSafeArea; }

    engine::RectTransform* Panel() const { return panel.Get(); }
    void SetPanel(engine::RectTransform* rect) { panel = rect; }
    engine::Rect LastSafeArea() const { return _lastSafeArea; }

    // Sets the panel's anchors to the area's share of the screen.
    void ApplySafeArea(const engine::Rect& area);

    // Text form of a rectangle for log lines: "(x:0.00, y:80.00, width:1080.00, height:2200.00)".
    static std::string RectText(const engine::Rect& rect);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnNewSafeAreaSet();

    static engine::Ref<SafeZoneListener> _listenerInstance;
    static std::optional<engine::Rect> _cachedSafeArea;
    static engine::Event<> _NewSafeAreaSet;

    engine::Ref<engine::RectTransform> panel;
    engine::Rect _lastSafeArea{0.0f, 0.0f, 0.0f, 0.0f};
    engine::EventHandle _subscription = 0;
};

}  // namespace KeloUtilities
