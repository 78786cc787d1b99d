#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace solvane::testing {

// A rectangle under `parent` with the given anchors, size delta and anchored
// position (pivot at its centre unless told).
inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                       engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                       engine::Vector2 sizeDelta,
                                       engine::Vector2 anchored = engine::Vector2::Zero(),
                                       engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::GameObject* object =
        engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(object->GetTransform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchored);
    return rect;
}

// A rectangle that covers its parent.
inline engine::RectTransform* FillRect(const std::string& name, engine::Transform* parent) {
    return MakeRect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, engine::Vector2::Zero());
}

inline engine::Image* AddImage(engine::RectTransform* rect, const engine::Color& color) {
    auto* image = rect->GetGameObject()->AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

// An overlay canvas with a raycaster.
inline engine::Canvas* MakeCanvas(const std::string& name = "Canvas") {
    engine::GameObject* object = engine::GameObject::CreateWith<engine::RectTransform>(name);
    auto* canvas = object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

inline engine::RectTransform* RootOf(engine::Canvas* canvas) {
    return canvas->GetRectTransform();
}

// The engine with a known screen size for tests that draw nothing.
class UiFixture : public EngineFixture {
protected:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 800;

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize({WIDTH, HEIGHT});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::SetSize(engine::Screen::DEFAULT_SIZE);
    }
};

// The colour at a screen point (origin bottom-left) of the renderer's last frame.
inline engine::Color32 PixelAt(engine::OffscreenRenderer& renderer, float x, float y) {
    const int column = static_cast<int>(x);
    const int row = renderer.Height() - 1 - static_cast<int>(y);
    return renderer.ReadPixel(column, row).value_or(engine::Color32{1, 2, 3, 0});
}

// A screen point (origin bottom-left) and the colour expected there.
struct ScreenProbe {
    const char* what;
    engine::Vector2 screen;
    engine::Color32 expected;
};

// Checks each probe against the renderer's last frame, naming it on failure.
inline void ExpectScreenPixels(engine::OffscreenRenderer& renderer,
                               const std::vector<ScreenProbe>& probes, int tolerance) {
    for (const ScreenProbe& probe : probes) {
        const engine::Color32 actual = PixelAt(renderer, probe.screen.x, probe.screen.y);
        EXPECT_TRUE(Near(actual, probe.expected, tolerance))
            << probe.what << " at (" << probe.screen.x << ", " << probe.screen.y << ") of a "
            << renderer.Width() << " x " << renderer.Height() << " frame: got " << Describe(actual)
            << ", want " << Describe(probe.expected);
    }
}

}  // namespace solvane::testing
