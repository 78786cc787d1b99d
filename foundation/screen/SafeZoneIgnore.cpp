/*
 * Works out how far the screen reaches past the safe area and applies that to the object's
 * rectangle as a size and an offset in its parent's units.
 */
#include "foundation/screen/SafeZoneIgnore.h"

#include "engine/core/Exceptions.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/screen/SafeZoneBounds.h"

namespace KeloUtilities {

void SafeZoneIgnore::Update() {
    UndoSafeZone();
    SetEnabled(false);
}

void SafeZoneIgnore::UndoSafeZone() {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    engine::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!parent)
        throw engine::NullReferenceException();
    const engine::Vector2 parentSize = parent->Size();
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const engine::Rect safe = SafeZoneBounds::GetSafeArea();
    // An empty safe area has no size to grow from; the child keeps its layout.
    if (safe.width <= 0.0f || safe.height <= 0.0f)
        return;
    // Dividing by the safe size presumes a parent that spans the safe area: screen 1000, safe 800
    // and parent 400 wide give 200 / 800 * 400 = 100 extra units.
    rect->SetSizeDelta({(screenWidth - safe.width) / safe.width * parentSize.x,
                        (screenHeight - safe.height) / safe.height * parentSize.y});
    // Shifts towards the wider margin: with safe.x at 150 in the same example, 0.5 * (200 - 300) /
    // 800 * 400 = -25.
    rect->SetAnchoredPosition(
        {0.5f * (screenWidth - safe.width - 2.0f * safe.x) / safe.width * parentSize.x,
         0.5f * (screenHeight - safe.height - 2.0f * safe.y) / safe.height * parentSize.y});
}

}  // namespace KeloUtilities
