#include "foundation/screen/SafeZoneScaleToRatio.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace KeloUtilities {

void SafeZoneScaleToRatio::Rescale() {
    // An empty screen has no shape to compare; the object keeps its scale.
    if (engine::Screen::Width() <= 0 || engine::Screen::Height() <= 0)
        return;
    const float reference = referenceResolution.x / referenceResolution.y;
    const float screen =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    if (reference < screen) {
        GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    const float factor = 1.0f - (reference - screen) / reference;
    GetTransform()->SetLocalScale({factor, factor, 1.0f});
}

}  // namespace KeloUtilities
