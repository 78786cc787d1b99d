/*
 * Builds the demo scene in code: one canvas object carries the background and the VexloDemo
 * component, and the title, value label and buttons are its children. The buttons come from a
 * constant table that pairs their texts with a member function of VexloDemo, so a new control is a
 * new row there. The component is made before the buttons because their click handlers refer to
 * it.
 */
#include "analytics/game/demo/VexloDemoSceneBuilder.h"

#include <array>
#include <string>

#include "analytics/game/demo/VexloDemo.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/widgets/RoundedRectangle.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// The sizes and positions in this file are in this 1080 by 1920 space, which the canvas scaler
// fits to the real screen.
constexpr Vector2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};
constexpr Vector2 BUTTON_SIZE{460.0f, 150.0f};
// Measured from centre to centre: buttons 150 high leave a gap of 40.
constexpr float ROW_STEP = 190.0f;
constexpr float TOP_ROW_Y = 420.0f;

const Color BACKGROUND(0.13f, 0.16f, 0.30f);
const Color BUTTON_FACE(0.98f, 0.62f, 0.18f);
const Color BUTTON_TEXT(0.20f, 0.11f, 0.04f);

struct DemoControl {
    const char* name;  // of the button's object
    const char* label;
    void (VexloDemo::*operation)();
};

// The order decides the place: two controls per row, left then right. Keep the count equal to the
// rows, since a larger one would leave entries with null texts and a null operation.
constexpr std::array<DemoControl, 12> CONTROLS{{
    {"OpenSessionButton", "Open session", &VexloDemo::OpenSession},
    {"CloseSessionButton", "Close session", &VexloDemo::CloseSession},
    {"ExpireSessionButton", "Expire + open", &VexloDemo::ExpireAndOpenNewSession},
    {"SetPlayerIdButton", "Player id 10", &VexloDemo::SetPlayerId},
    {"RandomDimensionsButton", "Dimension: time", &VexloDemo::SetRandomDimensions},
    {"DimensionsAButton", "Dimensions A", &VexloDemo::SetCustomDimensionsA},
    {"DimensionsBButton", "Dimensions B", &VexloDemo::SetCustomDimensionsB},
    {"TagEventButton", "Tag event", &VexloDemo::TagEvent},
    {"TagLargeEventButton", "Tag large event", &VexloDemo::TagLargeEvent},
    {"UploadButton", "Upload", &VexloDemo::Upload},
    {"RefreshKeychainButton", "Refresh keychain", &VexloDemo::RefreshKeychainDisplay},
    {"KeychainTimeButton", "Keychain: time", &VexloDemo::SetKeychainValueToUnixTimeStamp},
}};

// Callers pass equal anchors and a full size for a fixed rectangle, or anchors spread from 0 to 1
// and a size of zero to cover the parent. The cast relies on the object having been created with a
// RectTransform.
RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchorMin,
                        Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchored = Vector2::Zero()) {
    engine::GameObject* object = engine::GameObject::CreateWith<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->GetTransform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchored);
    return rect;
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int fontSize,
                      const Color& color, bool bold) {
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Texts take no pointer hits, so a press on a button's label is left to the button under it.
    label->SetRaycastTarget(false);
    if (bold)
        label->SetFontStyle(engine::Text::FontStyle::Bold);
    return label;
}

RectTransform* MakeCanvas() {
    engine::GameObject* object = engine::GameObject::CreateWith<RectTransform>("VexloDemoCanvas");
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(REFERENCE_RESOLUTION);
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    // Halfway between matching the width and matching the height, for screens of another shape
    // than the reference.
    scaler->SetMatchWidthOrHeight(0.5f);
    object->AddComponent<engine::GraphicRaycaster>();
    return canvas->GetRectTransform();
}

void AddButton(RectTransform* screen, VexloDemo* demo, const DemoControl& control, int index) {
    // Centres 500 apart with buttons 460 wide leave a gap of 40, the same as between rows.
    const float column = index % 2 == 0 ? -250.0f : 250.0f;
    // Integer division gives both buttons of a pair the same row: index 5 lands at 420 - 190 * 2 =
    // 40, and the last pair, 10 and 11, at -530.
    const float row = TOP_ROW_Y - ROW_STEP * static_cast<float>(index / 2);
    RectTransform* rect =
        MakeRect(control.name, screen, {0.5f, 0.5f}, {0.5f, 0.5f}, BUTTON_SIZE, {column, row});
    auto* face = rect->GetGameObject()->AddComponent<RoundedRectangle>();
    face->SetColor(BUTTON_FACE);
    face->SetCornerRadius(48.0f);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    // Held as a Ref and checked at each click, so a click after the demo component is gone does
    // nothing instead of using a dead pointer.
    engine::Ref<VexloDemo> target(demo);
    button->OnClick().Add([target, operation = control.operation] {
        if (VexloDemo* live = target.Get())
            (live->*operation)();
    });
    AddText(MakeRect("Label", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, Vector2::Zero()), control.label, 42,
            BUTTON_TEXT, true);
}

}  // namespace

void VexloDemoSceneBuilder::Build(engine::Scene&) {
    RectTransform* screen = MakeCanvas();
    screen->GetGameObject()->AddComponent<engine::Image>()->SetColor(BACKGROUND);
    auto* demo = screen->GetGameObject()->AddComponent<VexloDemo>();
    // Anchored along the top edge at full width, so the negative offsets count down from the top:
    // the title's centre is 220 below it, the value label's 360.
    AddText(MakeRect("Title", screen, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 160.0f}, {0.0f, -220.0f}),
            "Analytics demo", 96, Color::White(), true);
    engine::Text* keychain = AddText(MakeRect("KeychainDisplay", screen, {0.0f, 1.0f}, {1.0f, 1.0f},
                                              {0.0f, 90.0f}, {0.0f, -360.0f}),
                                     "Value:", 56, Color(1.0f, 1.0f, 1.0f, 0.8f), false);
    // SetKeychainValue writes to this label, and does nothing without it.
    demo->SetKeychainDisplay(keychain);
    for (std::size_t i = 0; i < CONTROLS.size(); ++i)
        AddButton(screen, demo, CONTROLS[i], static_cast<int>(i));
}
