/*
 * On each enable, sets the object's local scale to the inverse of its canvas scaler's.
 */
#include "foundation/screen/CanvasScaleIgnore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"

void CanvasScaleIgnore::OnEnable() {
    auto* scaler = GetGameObject()->GetComponentInParent<engine::CanvasScaler>();
    if (!scaler)
        return;
    const engine::Vector3 scale = scaler->GetTransform()->LocalScale();
    // A scaler at 0.5 gives 2 here; no axis may be 0.
    GetTransform()->SetLocalScale({1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z});
}
