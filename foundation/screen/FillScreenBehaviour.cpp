/*
 * On enable, places the object at its preferred depth and scales it to the main camera's view
 * height.
 */
#include "foundation/screen/FillScreenBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void FillScreenBehaviour::OnEnable() {
    GetTransform()->SetLocalPosition({0.0f, 0.0f, _preferredZInPixels});
    ScaleToFillFrustum();
}

void FillScreenBehaviour::ScaleToFillFrustum() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        engine::Log::Warning("FillScreenBehaviour on " + Name() + ": no main camera to fill");
        return;
    }
    const float viewHeight = 2.0f * camera->OrthographicSize();
    // The backdrop is 1000 / 100 = 10 units tall, so an orthographic size of 8 gives 16 / 10 =
    // 1.6.
    const float scale = viewHeight / (_REFERENCE_HEIGHT / PIXELS_PER_UNIT);
    GetTransform()->SetLocalScale({scale, scale, scale});
}
