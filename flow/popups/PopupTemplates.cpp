/*
 * Builds the game scene's four popups in code and registers one builder for each under its
 * resource name. A builder lets BuildFrame add the popup component, backdrop and panel, places its
 * own rows on the panel and hands the parts the popup needs later to SetParts. Click handlers hold
 * the popup through an engine::Ref and test it at each click. Offsets are fixed numbers chosen for
 * each panel's height, so changing a height or a row means checking its neighbours.
 */
#include "flow/popups/PopupTemplates.h"

#include <memory>
#include <string>

#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/HudGoals.h"
#include "flow/hud/HudTemplates.h"
#include "flow/hud/UIBuilder.h"
#include "flow/popups/GameWonPopup.h"
#include "flow/popups/ObjectivesPopup.h"
#include "flow/popups/OutOfMovesPopup.h"
#include "flow/popups/SettingsPopup.h"
#include "flow/popups/SettingsToggle.h"
#include "flow/widgets/RoundedRectangle.h"
#include "flow/widgets/RoundedStroke.h"
#include "home/world/SettingsDioramaToggle.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UIBuilder;

// The palette is shared across the popups: GO colours the Home button, the progress fill and the
// switched-on toggle, TRACK the meter's track and the close button, OFF the switched-off toggle
// and the version text. A change here shows in all of those places.
const Color PANEL = Hex(0xffffff);
const Color PANEL_EDGE = Hex(0x9fa8da);
const Color INK = Hex(0x1a237e);
const Color SOFT_INK = Hex(0x5c6bc0);
const Color TRACK = Hex(0xe8eaf6);
const Color GO = Hex(0x43a047);
const Color STOP = Hex(0xe53935);
const Color OFF = Hex(0xb0bec5);

constexpr float PANEL_WIDTH = 920.0f;

// For sprites in the HUD's folder; the circle used by the switches and the close button is named
// by its own path instead.
std::string UiSprite(const std::string& name) {
    return std::string(HudTemplates::SPRITE_FOLDER) + name;
}

// An animator on `object` for a shipped pose set; none (the popup then shows and hides at
// once) when the set cannot be read.
NodeAnimator* AddAnimator(engine::GameObject& object, const char* poses) {
    try {
        return object.AddComponent<NodeAnimator>(NodeAnimationSet::Load(poses), "Out");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Popup animation '") + poses + "' unusable: " + e.what());
        return nullptr;
    }
}

// The parts every popup has: a dimming backdrop over the whole screen that catches every
// touch, and a rounded white panel that pops in.
template <typename TPopup>
std::pair<TPopup*, RectTransform*> BuildFrame(engine::GameObject& root, float panelHeight,
                                              const std::string& title) {
    RectTransform* rect = AsRect(root);
    auto* popup = root.AddComponent<TPopup>();

    RectTransform* backdrop = Fill("Backdrop", rect);
    engine::Image* dim = AddImage(backdrop, "", Hex(0x0d1333, 0.6f));
    dim->SetRaycastTarget(true);

    RectTransform* panel = Box("Panel", rect, {0.5f, 0.5f}, {PANEL_WIDTH, panelHeight});
    AddRoundedPanel(panel, 40.0f, PANEL, PANEL_EDGE, 6.0f)->SetRaycastTarget(true);
    // The anchors span the panel's width, so the -80 is taken off it: 920 - 80 = 840 wide. The
    // name "Title" is also a lookup key, by which BuildObjectivesPopup finds this heading again.
    RectTransform* heading = Rect("Title", panel, {0.0f, 1.0f}, {1.0f, 1.0f}, {-80.0f, 110.0f},
                                  {0.0f, -40.0f}, {0.5f, 1.0f});
    AddText(heading, title, 72, INK);

    // AddAnimator returns null for a set it cannot read, so just the usable animators are
    // collected. One failing set leaves the other working, and with neither the group is empty.
    std::vector<engine::Ref<NodeAnimator>> animators;
    if (NodeAnimator* fade =
            AddAnimator(*backdrop->GetGameObject(), PopupTemplates::BACKDROP_ANIMATION))
        animators.emplace_back(fade);
    if (NodeAnimator* pop = AddAnimator(*panel->GetGameObject(), PopupTemplates::PANEL_ANIMATION))
        animators.emplace_back(pop);
    popup->AnimatorGroup().animators = std::move(animators);
    return {popup, panel};
}

// `fromTop` is the distance from the panel's top edge to the line's own top edge; y grows upwards,
// hence the minus. A line at 150 with the default height covers 150 to 220.
engine::Text* AddLine(RectTransform* panel, const std::string& name, const std::string& text,
                      int fontSize, const Color& color, float fromTop, float height = 70.0f) {
    RectTransform* line = Rect(name, panel, {0.0f, 1.0f}, {1.0f, 1.0f}, {-100.0f, height},
                               {0.0f, -fromTop}, {0.5f, 1.0f});
    return AddText(line, text, fontSize, color, engine::TextAnchor::MiddleCenter,
                   engine::Text::FontStyle::Normal);
}

// The row is 240 high, so the popups that place it at 240 must keep 240 to 480 free below the
// panel's top edge.
HudGoals* AddGoalRow(RectTransform* panel, float fromTop) {
    RectTransform* row = Rect("Goals", panel, {0.0f, 1.0f}, {1.0f, 1.0f}, {-80.0f, 240.0f},
                              {0.0f, -fromTop}, {0.5f, 1.0f});
    return HudTemplates::AddGoalRow(row);
}

// A pill-shaped button with a label, under the panel's bottom edge by `fromBottom`.
engine::Button* AddPillButton(RectTransform* panel, const std::string& name,
                              const std::string& label, const Color& color, float fromBottom,
                              Vector2 size = {480.0f, 130.0f}, float x = 0.0f) {
    // The position is that of the button's centre, so half the height is added: 60 from the bottom
    // with a height of 130 puts the centre at 125 and the lower edge at 60 above the panel's.
    RectTransform* rect =
        Rect(name, panel, {0.5f, 0.0f}, {0.5f, 0.0f}, size, {x, fromBottom + size.y / 2.0f});
    // A corner radius of half the height turns the short ends into half circles, whatever size is
    // passed.
    RoundedRectangle* back = AddRoundedRect(rect, size.y / 2.0f, color);
    back->SetRaycastTarget(true);
    AddText(Fill("Label", rect), label, 52, Color::White());
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    return button;
}

void BuildObjectivesPopup(engine::GameObject& root) {
    auto [popup, panel] = BuildFrame<ObjectivesPopup>(root, 700.0f, "level");
    // The frame's heading doubles as the level line: it reads "level" until ObjectivesPopup::Init
    // adds the number. Neither lookup is tested, so the heading's name and its text component have
    // to stay as BuildFrame makes them.
    engine::Text* level = static_cast<engine::Text*>(
        panel->Find("Title")->GetGameObject()->GetComponent<engine::Text>());
    AddLine(panel, "Subtitle", "Reach these goals", 42, SOFT_INK, 150.0f);
    HudGoals* goals = AddGoalRow(panel, 240.0f);
    AddLine(panel, "Hint", "tap to play", 34, SOFT_INK, 560.0f);
    popup->SetParts(goals, level);
    // A tap anywhere on the popup closes it (once it is fully shown).
    auto* tap = root.AddComponent<engine::Button>();
    engine::Ref<ObjectivesPopup> target(popup);
    // The button sits on the root, while the graphics that catch touches are the backdrop and the
    // panel below it, so a tap on either closes the popup.
    tap->OnClick().Add([target] {
        if (ObjectivesPopup* shown = target.Get())
            shown->OnCloseButton();
    });
}

void BuildOutOfMovesPopup(engine::GameObject& root) {
    auto [popup, panel] = BuildFrame<OutOfMovesPopup>(root, 780.0f, "Out of moves");
    AddLine(panel, "Subtitle", "So close! Still to go:", 42, SOFT_INK, 150.0f);
    HudGoals* goals = AddGoalRow(panel, 240.0f);
    popup->SetParts(goals);
    // Covers 60 to 190 above the bottom edge, which is 590 to 720 from the top of the 780 high
    // panel, so it clears the goal row's end at 480.
    engine::Button* home = AddPillButton(panel, "HomeButton", "Home", GO, 60.0f);
    engine::Ref<OutOfMovesPopup> target(popup);
    home->OnClick().Add([target] {
        if (OutOfMovesPopup* shown = target.Get())
            shown->OnCloseButton();
    });
}

// From the top of the 900 high panel the parts stack as icon 160 to 380, description 400 to 530,
// meter 580 to 644 and hint 700 to 770.
void BuildGameWonPopup(engine::GameObject& root) {
    auto [popup, panel] = BuildFrame<GameWonPopup>(root, 900.0f, "Level complete!");
    RectTransform* iconRect = Rect("TaskIcon", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {220.0f, 220.0f},
                                   {0.0f, -160.0f}, {0.5f, 1.0f});
    // The check mark is a placeholder; InitializePopup replaces it with the task's icon.
    engine::Image* icon = AddImage(iconRect, UiSprite("CheckMark"));
    icon->SetPreserveAspect(true);
    engine::Text* description = AddLine(panel, "TaskDescription", "", 42, INK, 400.0f, 130.0f);
    // The text comes from the task data and can be long, so it wraps within the line's 820 by 130
    // box.
    description->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);

    // Moved 30 to the left to make room for the badge. The track runs from -370 to 310 around the
    // panel's centre, and the badge, centred 60 past its right end, from 322 to 418, inside the
    // panel's half width of 460.
    RectTransform* track = Rect("TaskProgress", panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {680.0f, 64.0f},
                                {-30.0f, -580.0f}, {0.5f, 1.0f});
    AddRoundedRect(track, 32.0f, TRACK);
    engine::Image* fill = AddImage(Fill("Fill", track, 6.0f), "", GO);
    // The popup drives the bar through SetFillAmount, which works on the Filled type; the
    // horizontal method makes it grow sideways.
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    engine::Text* progress = AddText(Fill("Count", track), "", 36, INK);
    // Left switched on here: the popup hides the badge when it sets up the meter and shows it
    // again just for a full one.
    RectTransform* badge =
        Rect("Complete", track, {1.0f, 0.5f}, {1.0f, 0.5f}, {96.0f, 96.0f}, {60.0f, 0.0f});
    AddImage(badge, UiSprite("CheckMark"));
    AddLine(panel, "Hint", "Back home in a moment", 34, SOFT_INK, 700.0f);
    popup->SetParts(description, icon, fill, progress, badge->GetGameObject());
}

// One settings row: its label and a switch bound to a player setting.
void AddToggleRow(RectTransform* panel, const std::string& name, const std::string& label,
                  SettingsToggle::Setting setting, float fromTop) {
    RectTransform* row = Rect(name, panel, {0.0f, 1.0f}, {1.0f, 1.0f}, {-140.0f, 110.0f},
                              {0.0f, -fromTop}, {0.5f, 1.0f});
    AddText(Fill("Label", row), label, 48, INK, engine::TextAnchor::MiddleLeft,
            engine::Text::FontStyle::Normal);
    // Anchored to the row's right edge and moved back by half its width, 85 of 170, so the switch
    // ends flush with the row. The radius of 43 is half the height of 86.
    RectTransform* toggleRect =
        Rect("Switch", row, {1.0f, 0.5f}, {1.0f, 0.5f}, {170.0f, 86.0f}, {-85.0f, 0.0f});
    RoundedRectangle* off = AddRoundedRect(toggleRect, 43.0f, OFF);
    off->SetRaycastTarget(true);
    AddImage(Box("Knob", toggleRect, {0.0f, 0.5f}, {70.0f, 70.0f}, {44.0f, 0.0f}),
             "Sprites/Shapes/Circle");
    // The switch is two complete pictures: the off shape with its knob at the left, and this child
    // over the same area with its knob at the right, which the toggle gets as its check graphic.
    RectTransform* onRect = Fill("On", toggleRect);
    RoundedRectangle* on = AddRoundedRect(onRect, 43.0f, GO);
    AddImage(Box("Knob", onRect, {1.0f, 0.5f}, {70.0f, 70.0f}, {-44.0f, 0.0f}),
             "Sprites/Shapes/Circle");
    auto* toggle = toggleRect->GetGameObject()->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(off);
    toggle->SetCheckGraphic(on);
    // The scenery setting has a component of its own that takes no setting; the other rows pass
    // theirs to SettingsToggle. One of the two goes on each switch, on the same object as the
    // Toggle and after it.
    if (setting == SettingsToggle::Setting::Diorama)
        toggleRect->GetGameObject()->AddComponent<SettingsDioramaToggle>();
    else
        toggleRect->GetGameObject()->AddComponent<SettingsToggle>(setting);
}

void BuildSettingsPopup(engine::GameObject& root) {
    auto [popup, panel] = BuildFrame<SettingsPopup>(root, 1060.0f, "Settings");
    // Rows are 110 high and 120 apart, which leaves gaps of 10; the last one ends at 650. A
    // further row has to fit above the links, which begin at 710.
    AddToggleRow(panel, "Sound", "Sound", SettingsToggle::Setting::Sound, 180.0f);
    AddToggleRow(panel, "Music", "Music", SettingsToggle::Setting::Music, 300.0f);
    AddToggleRow(panel, "Vibration", "Vibration", SettingsToggle::Setting::Vibration, 420.0f);
    AddToggleRow(panel, "Diorama", "Home scenery", SettingsToggle::Setting::Diorama, 540.0f);

    // Centred 70 in from the panel's top and right edges with a half size of 50, so 20 stay free
    // on both sides.
    RectTransform* close =
        Rect("CloseButton", panel, {1.0f, 1.0f}, {1.0f, 1.0f}, {100.0f, 100.0f}, {-70.0f, -70.0f});
    engine::Image* closeBack = AddImage(close, "Sprites/Shapes/Circle", TRACK);
    closeBack->SetRaycastTarget(true);
    AddText(Fill("X", close), "\u00d7", 72, INK);
    auto* closeButton = close->GetGameObject()->AddComponent<engine::Button>();
    closeButton->SetTargetGraphic(closeBack);

    engine::Ref<SettingsPopup> target(popup);
    closeButton->OnClick().Add([target] {
        if (SettingsPopup* shown = target.Get())
            shown->OnCloseButton();
    });

    // A structured binding cannot be captured by name under every compiler.
    RectTransform* linkParent = panel;
    // Each link is 330 wide and centred 190 from the middle, so the pair leaves a gap of 50.
    // Centred 310 above the bottom edge, they cover 270 to 350, clear of the exit button's upper
    // edge at 240.
    auto linkButton = [&](const std::string& name, const std::string& label, float x) {
        RectTransform* rect =
            Rect(name, linkParent, {0.5f, 0.0f}, {0.5f, 0.0f}, {330.0f, 80.0f}, {x, 310.0f});
        engine::Text* text = AddText(rect, label, 38, SOFT_INK);
        // A link has no background shape, so the text itself has to catch the tap.
        text->SetRaycastTarget(true);
        return rect->GetGameObject();
    };
    engine::GameObject* terms = linkButton("TermsLink", "Terms of service", -190.0f);
    engine::GameObject* privacy = linkButton("PrivacyLink", "Privacy policy", 190.0f);
    terms->AddComponent<engine::Button>()->OnClick().Add([target] {
        if (SettingsPopup* shown = target.Get())
            shown->OpenTermsOfServiceLink();
    });
    privacy->AddComponent<engine::Button>()->OnClick().Add([target] {
        if (SettingsPopup* shown = target.Get())
            shown->OpenPrivacyPolicyLink();
    });

    engine::Button* exit = AddPillButton(panel, "ExitButton", "Exit level", STOP, 110.0f);
    exit->OnClick().Add([target] {
        if (SettingsPopup* shown = target.Get())
            shown->Exit();
    });
    // The lower pivot makes 36 the distance of the line's bottom edge; at 60 high it ends at 96,
    // below the exit button, which begins at 110.
    RectTransform* version = Rect("Version", panel, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 60.0f},
                                  {0.0f, 36.0f}, {0.5f, 0.0f});
    engine::Text* versionText = AddText(version, "", 30, OFF, engine::TextAnchor::MiddleCenter,
                                        engine::Text::FontStyle::Normal);
    popup->SetParts(versionText, terms, privacy);
}

}  // namespace

// Has to run before a popup is requested by name. The builders treat their root as a RectTransform
// through AsRect, so the templates are registered with that component.
void PopupTemplates::Register() {
    using engine::Resources;
    Resources::RegisterTemplateWith<RectTransform>(GameSceneUIManager::OBJECTIVES_POPUP,
                                                   BuildObjectivesPopup);
    Resources::RegisterTemplateWith<RectTransform>(GameSceneUIManager::OUT_OF_MOVES_POPUP,
                                                   BuildOutOfMovesPopup);
    Resources::RegisterTemplateWith<RectTransform>(GameSceneUIManager::GAME_WON_POPUP,
                                                   BuildGameWonPopup);
    Resources::RegisterTemplateWith<RectTransform>(GameSceneUIManager::SETTINGS_POPUP,
                                                   BuildSettingsPopup);
}
