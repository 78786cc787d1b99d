/*
 * Builds the leaderboard popup in code and registers it as a template. BuildPopup lays a panel
 * over a dimmed backdrop and adds the title, the scrolling list, the nickname field and the close
 * button. The list comes before the nickname field because the field's controller needs it to
 * refresh the player's own row after a rename. The list and the nickname controller get their
 * parts through SetParts, and LeaderboardUI is given the same list.
 */
#include "home/leaderboard/LeaderboardPopup.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/hud/UIBuilder.h"
#include "flow/widgets/RoundedRectangle.h"
#include "flow/widgets/RoundedStroke.h"
#include "home/leaderboard/LeaderboardEntry.h"
#include "home/leaderboard/LeaderboardList.h"
#include "home/leaderboard/LeaderboardNickNameController.h"
#include "home/leaderboard/LeaderboardUI.h"

namespace {

using engine::RectTransform;
using namespace UIBuilder;

// The fixed offsets below assume this size. Down from the panel's top, the title covers 36 to 146,
// the label 150 to 200, the nickname field 205 to 315 and the list 340 to 1380.
constexpr float PANEL_WIDTH = 920.0f;
constexpr float PANEL_HEIGHT = 1560.0f;
const engine::Color INK = Hex(0x2b3a67);
const engine::Color SOFT_INK = Hex(0x5b6a97);
const engine::Color TRACK = Hex(0xe8eaf6);

// The nickname row: a rounded field whose placeholder shows the stored name.
void AddNicknameField(RectTransform* panel, LeaderboardList* list) {
    AddText(Rect("NicknameLabel", panel, {0, 1}, {1, 1}, {-120, 50}, {0, -150}, {0.5f, 1}),
            "Your nickname", 36, SOFT_INK, engine::TextAnchor::MiddleLeft,
            engine::Text::FontStyle::Normal);
    RectTransform* box =
        Rect("NicknameField", panel, {0, 1}, {1, 1}, {-120, 110}, {0, -205}, {0.5f, 1});
    AddRoundedPanel(box, 30.0f, TRACK, Hex(0x9fa8da), 4.0f)->SetRaycastTarget(true);
    engine::Text* placeholder =
        AddText(Fill("Placeholder", box, 30.0f), "", 46, SOFT_INK, engine::TextAnchor::MiddleLeft,
                engine::Text::FontStyle::Normal);
    engine::Text* typed =
        AddText(Fill("Text", box, 30.0f), "", 46, INK, engine::TextAnchor::MiddleLeft);
    auto* field = box->GetGameObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(typed);
    field->SetPlaceholder(placeholder);
    // Called once the field and placeholder exist: SetParts limits the input length, subscribes to
    // the end of an edit and writes the stored nickname into the placeholder straight away.
    box->GetGameObject()->AddComponent<LeaderboardNickNameController>()->SetParts(
        field, placeholder, list);
}

LeaderboardList* AddList(RectTransform* panel) {
    // Stretched over the panel and then shrunk: 920 less 60 gives 860, the width of a row, and
    // 1560 less 520 gives a height of 1040, enough for seven full rows with their gaps (994).
    RectTransform* view =
        Rect("Scroll View", panel, {0, 0}, {1, 1}, {-60, -520}, {0, -80}, {0.5f, 0.5f});
    view->GetGameObject()->AddComponent<engine::RectMask>();
    // Fully transparent, there only as a raycast target, so that a drag starting in a gap between
    // rows still reaches the scroll view.
    AddImage(view, "", engine::Color(1, 1, 1, 0.0f))->SetRaycastTarget(true);
    RectTransform* content = Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1.0f});
    auto* layout = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(14.0f);
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    // With control and expansion off in both directions, the rows keep the size their own template
    // sets.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    // Lets the content grow with its rows. Ten rows need 10 * 130 + 9 * 14 = 1426, more than the
    // 1040 visible, so the list scrolls.
    content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetViewport(view);
    scroll->SetContent(content);

    // A child of the view, not of the content, so it takes no place among the rows and does not
    // scroll. The list switches it on or off when it is first enabled.
    RectTransform* error = Fill("ErrorMessage", view, 40.0f);
    engine::Text* errorText =
        AddText(error,
                "The leaderboard is not available right now.\n"
                "Play online to join one!",
                44, SOFT_INK, engine::TextAnchor::MiddleCenter, engine::Text::FontStyle::Normal);
    errorText->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);

    auto* list = view->GetGameObject()->AddComponent<LeaderboardList>();
    // The last value turns showTokens off, so this list refills its rows on each show command and
    // does not move existing ones.
    list->SetParts({content, scroll, error->GetGameObject(), false});
    return list;
}

void BuildPopup(engine::GameObject& root) {
    RectTransform* rect = AsRect(root);
    auto* popup = root.AddComponent<LeaderboardPopup>();
    // Takes the touches beside the panel so that they do not reach what lies behind; no click is
    // bound to it, so they do not close the popup.
    AddImage(Fill("Backdrop", rect), "", Hex(0x0d1333, 0.6f))->SetRaycastTarget(true);
    RectTransform* panel = Box("Panel", rect, {0.5f, 0.5f}, {PANEL_WIDTH, PANEL_HEIGHT});
    AddRoundedPanel(panel, 40.0f, Hex(0xffffff), Hex(0x9fa8da), 6.0f)->SetRaycastTarget(true);
    AddText(Rect("Title", panel, {0, 1}, {1, 1}, {-80, 110}, {0, -36}, {0.5f, 1}), "Leaderboard",
            72, INK);

    LeaderboardList* list = AddList(panel);
    AddNicknameField(panel, list);
    root.AddComponent<LeaderboardUI>()->SetEntryList(list);

    RectTransform* close = Rect("CloseButton", panel, {1, 1}, {1, 1}, {100, 100}, {-70, -70});
    engine::Image* closeBack = AddImage(close, "Sprites/Shapes/Circle", TRACK);
    closeBack->SetRaycastTarget(true);
    AddText(Fill("X", close), "\u00d7", 72, INK);
    auto* button = close->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(closeBack);
    // The handler holds a Ref, not the raw pointer, and tests it on each click, so a click after
    // the popup is gone does nothing.
    engine::Ref<LeaderboardPopup> target(popup);
    button->OnClick().Add([target] {
        if (LeaderboardPopup* shown = target.Get())
            shown->OnCloseButton();
    });
}

}  // namespace

void LeaderboardPopup::RegisterTemplate() {
    // Outside the test below, so the row template is registered even if the popup's already is.
    LeaderboardEntry::RegisterTemplate();
    if (!engine::Resources::HasTemplate(PREFAB_PATH))
        engine::Resources::RegisterTemplateWith<RectTransform>(PREFAB_PATH, BuildPopup);
}
