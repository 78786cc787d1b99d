/*
 * Builds the game screen's HUD in code. Register ties each resource path to a builder, which
 * receives an empty root object and adds components and children to it. The screen builder makes
 * the level panel, the settings button and the two power-up buttons, then passes them to the
 * manager on the root. Goal displays and dividers are separate templates, which the goal row knows
 * only by path, so their registration must come before a row creates them. Within a builder, child
 * objects come first and SetParts connects them afterwards.
 */
#include "flow/hud/HudTemplates.h"

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/hud/AmountLabel.h"
#include "flow/hud/GameSceneUIManager.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudGoals.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIBuilder.h"
#include "flow/hud/UIGoalDisplay.h"
#include "flow/hud/UIIgpuButton.h"
#include "flow/hud/UIMovesDisplay.h"
#include "flow/popups/PopupTemplates.h"
#include "flow/tutorial/TutorialTemplates.h"
#include "flow/widgets/RoundedStroke.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using namespace UIBuilder;

// The HUD's palette: white panels with indigo ink, red for the low-moves alert.
const Color PANEL = Hex(0xffffff, 0.96f);
const Color PANEL_EDGE = Hex(0x9fa8da);
const Color INK = Hex(0x1a237e);
const Color SOFT_INK = Hex(0x5c6bc0);
const Color BADGE = Hex(0xe8eaf6);
const Color ALERT = Hex(0xe53935);
const Color DIVIDER = Hex(0xc5cae9);

// With the panel's anchors stretched across the canvas, this margin is taken off twice: on a
// canvas 1080 wide the panel is 1080 - 48 = 1032 wide.
constexpr float PANEL_MARGIN = 24.0f;
constexpr float PANEL_TOP = 36.0f;
constexpr float PANEL_HEIGHT = 300.0f;
// Width of the panel's left column. The level text, the moves badge, the divider and the goal row
// all derive their x positions from it, so changing it moves them together.
constexpr float MOVES_COLUMN = 320.0f;
constexpr float GOAL_WIDTH = 160.0f;
constexpr float GOAL_HEIGHT = 230.0f;
constexpr float BOTTOM_MARGIN = 48.0f;
constexpr float SETTINGS_SIZE = 150.0f;
// Also sets the step between the two power-up buttons in BuildGameSceneUI, so a larger size pushes
// the claw button further left without an overlap.
constexpr float IGPU_SIZE = 190.0f;

// Turns a name relative to the UI sprite folder into a full path: "Goals/Ice" becomes
// "Sprites/UI/Goals/Ice".
std::string UiSprite(const std::string& name) {
    return std::string(HudTemplates::SPRITE_FOLDER) + name;
}

// Goal icons that show board pieces take their pictures from the board's folder, not from
// SPRITE_FOLDER.
std::string BoardSprite(const std::string& name) {
    return "Sprites/Board/" + name;
}

engine::Sprite IconSprite(const std::string& path) {
    return engine::Sprite::FromTexture(path);
}

// Which picture each goal gets, first match first: the mask of every power-up before any
// single kind it holds.
std::vector<UIGoalDisplay::GoalIconInfo> GoalIconTable() {
    using Info = UIGoalDisplay::GoalIconInfo;
    // UIGoalDisplay::ShowGoal stops at the first entry that matches, so a new entry for a combined
    // mask belongs above the kinds it contains.
    return {
        Info::ForColor(DizColor::Red, IconSprite(BoardSprite("DizRed"))),
        Info::ForColor(DizColor::Green, IconSprite(BoardSprite("DizGreen"))),
        Info::ForColor(DizColor::Blue, IconSprite(BoardSprite("DizBlue"))),
        Info::ForColor(DizColor::Yellow, IconSprite(BoardSprite("DizYellow"))),
        Info::ForColor(DizColor::Purple, IconSprite(BoardSprite("DizPurple"))),
        Info::ForColor(DizColor::Cyan, IconSprite(BoardSprite("DizCyan"))),
        Info::ForBoardItemType(BoardItemType::ALL_POWERUPS, IconSprite(UiSprite("Goals/PowerUp"))),
        Info::ForBoardItemType(BoardItemType::IceTile, IconSprite(UiSprite("Goals/Ice"))),
        Info::ForBoardItemType(BoardItemType::ChainTile, IconSprite(UiSprite("Goals/Chain"))),
        Info::ForBoardItemType(BoardItemType::BlockTile, IconSprite(BoardSprite("Block1"))),
        Info::ForBoardItemType(BoardItemType::SoilSpace, IconSprite(UiSprite("Goals/Soil"))),
        Info::ForBoardItemType(BoardItemType::GrassSpace, IconSprite(UiSprite("Goals/Grass"))),
        Info::ForBoardItemType(BoardItemType::AnchorDiz, IconSprite(BoardSprite("Anchor"))),
        Info::ForBoardItemType(BoardItemType::TrappedGemstoneDiz,
                               IconSprite(BoardSprite("TrappedGemstone"))),
        Info::ForBoardItemType(BoardItemType::NestingDiz, IconSprite(BoardSprite("Nesting3"))),
        Info::ForBoardItemType(BoardItemType::MeteorDiz, IconSprite(BoardSprite("Meteor"))),
        Info::ForBoardItemType(BoardItemType::BlackholeDiz, IconSprite(BoardSprite("Blackhole"))),
        Info::ForBoardItemType(BoardItemType::AirplaneDiz, IconSprite(BoardSprite("Airplane"))),
        Info::ForBoardItemType(BoardItemType::DiscoballDiz, IconSprite(BoardSprite("Discoball"))),
        Info::ForBoardItemType(BoardItemType::BabyBombDiz, IconSprite(BoardSprite("BabyBomb"))),
    };
}

// Builds one goal: an icon at the top, with the countdown and the check mark sharing the space
// below it. UIGoalDisplay::SetValue later shows one of those two and hides the other.
void BuildGoalDisplay(engine::GameObject& root) {
    // This cast is valid because Register creates the template with a RectTransform as its root.
    RectTransform* rect = static_cast<RectTransform*>(root.GetTransform());
    rect->SetSizeDelta({GOAL_WIDTH, GOAL_HEIGHT});
    auto* display = root.AddComponent<UIGoalDisplay>();
    display->SetGoalIconInfos(GoalIconTable());

    // Hangs from the top edge by its pivot: 16 down and 124 tall, so it ends 140 below the top and
    // leaves 90 of the 230 units under it.
    RectTransform* icon = Rect("Icon", rect, {0.5f, 1.0f}, {0.5f, 1.0f}, {124.0f, 124.0f},
                               {0.0f, -16.0f}, {0.5f, 1.0f});
    engine::Image* iconImage = AddImage(icon, UiSprite("Goals/PowerUp"));
    iconImage->SetPreserveAspect(true);

    RectTransform* countHolder = Rect("CountDown", rect, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 86.0f},
                                      {0.0f, 6.0f}, {0.5f, 0.0f});
    engine::Text* count = AddText(countHolder, "0", 64, INK);

    // Stands 10 above the bottom and is 80 tall, so its top at 90 just meets the lower edge of the
    // icon.
    RectTransform* checkMark = Rect("CheckMark", rect, {0.5f, 0.0f}, {0.5f, 0.0f}, {80.0f, 80.0f},
                                    {0.0f, 10.0f}, {0.5f, 0.0f});
    AddImage(checkMark, UiSprite("CheckMark"));
    // Starts hidden, so a new display shows its countdown until SetValue finds the goal complete.
    checkMark->GetGameObject()->SetActive(false);

    display->SetParts(iconImage, count, countHolder->GetGameObject(), checkMark->GetGameObject());
}

void BuildGoalDivider(engine::GameObject& root) {
    RectTransform* rect = static_cast<RectTransform*>(root.GetTransform());
    // Shorter than the 230 of a goal display, so the line stops short of its neighbours' top and
    // bottom when centred in the row.
    rect->SetSizeDelta({4.0f, 150.0f});
    AddImage(rect, "", DIVIDER);
}

// What a tutorial step switches on to show a control through the tutorial's dimming;
// off until then.
engine::SpriteMask* AddTutorialMask(engine::GameObject& control) {
    auto* mask = control.AddComponent<engine::SpriteMask>();
    mask->SetEnabled(false);
    return mask;
}

// The level panel across the top of the screen.
LeftHud* BuildLevelPanel(RectTransform* canvasRoot) {
    // The pivot is on the top edge, so the offset moves that edge down by PANEL_TOP and the height
    // extends downwards from there.
    RectTransform* panel =
        Rect("LeftHud", canvasRoot, {0.0f, 1.0f}, {1.0f, 1.0f},
             {-2.0f * PANEL_MARGIN, PANEL_HEIGHT}, {0.0f, -PANEL_TOP}, {0.5f, 1.0f});
    AddRoundedPanel(panel, HudTemplates::PANEL_CORNER_RADIUS, PANEL, PANEL_EDGE, 5.0f);
    auto* hud = panel->GetGameObject()->AddComponent<LeftHud>();

    // Centred at x = 160 with a width of 320, so the text spans exactly the moves column.
    RectTransform* level = Rect("LevelText", panel, {0.0f, 1.0f}, {0.0f, 1.0f},
                                {MOVES_COLUMN, 64.0f}, {MOVES_COLUMN / 2.0f, -18.0f}, {0.5f, 1.0f});
    engine::Text* levelText = AddText(level, "level", 46, SOFT_INK);

    // Centred in the moves column, 118 above the panel's bottom: the 196 wide circle reaches from
    // 20 to 216, below the level text.
    RectTransform* badge = Rect("MovesBadge", panel, {0.0f, 0.0f}, {0.0f, 0.0f}, {196.0f, 196.0f},
                                {MOVES_COLUMN / 2.0f, 118.0f});
    AddImage(badge, "Sprites/Shapes/Circle", BADGE);
    RectTransform* ring = Fill("Ring", badge);
    AddImage(ring, UiSprite("Ring"), PANEL_EDGE);
    auto* moves = badge->GetGameObject()->AddComponent<UIMovesDisplay>();
    // Placed by fractions of the badge with a zero size delta, so the number and its caption scale
    // with the badge if its size changes.
    RectTransform* count = Rect("MovesCount", badge, {0.1f, 0.38f}, {0.9f, 0.9f}, {});
    engine::Text* movesText = AddText(count, "0", 84, INK);
    RectTransform* caption = Rect("MovesCaption", badge, {0.2f, 0.14f}, {0.8f, 0.36f}, {});
    AddText(caption, "moves", 28, SOFT_INK, engine::TextAnchor::MiddleCenter,
            engine::Text::FontStyle::Normal);
    moves->SetColors(INK, ALERT);
    moves->SetMovesCountdownText(movesText);

    // Stretched over the panel's height less 60, which leaves a gap of 30 above and below the
    // line.
    RectTransform* split =
        Rect("Divider", panel, {0.0f, 0.0f}, {0.0f, 1.0f}, {4.0f, -60.0f}, {MOVES_COLUMN, 0.0f});
    AddImage(split, "", DIVIDER);

    // Stretched, then narrowed by 344 and shifted right by 164. The left edge lands at 344 / 2 +
    // 164 = 336, which is 16 past the divider's centre, and the right edge at -172 + 164 = -8,
    // just inside the panel.
    RectTransform* row =
        Rect("Goals", panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {-(MOVES_COLUMN + 24.0f), 0.0f},
             {(MOVES_COLUMN + 8.0f) / 2.0f, 0.0f});
    HudGoals* goals = HudTemplates::AddGoalRow(row);

    // A child of the canvas and not of the panel, so it sits in the bottom left corner; LeftHud
    // only holds a handle to it.
    RectTransform* settingsRect = Rect(
        "SettingsButton", canvasRoot, {0.0f, 0.0f}, {0.0f, 0.0f}, {SETTINGS_SIZE, SETTINGS_SIZE},
        {BOTTOM_MARGIN + SETTINGS_SIZE / 2.0f, BOTTOM_MARGIN + SETTINGS_SIZE / 2.0f});
    engine::Image* settingsBack = AddImage(settingsRect, "Sprites/Shapes/Circle", PANEL);
    // AddImage turns raycasts off, so the back circle turns them on again to receive the button's
    // taps. The ring and icon above it stay off.
    settingsBack->SetRaycastTarget(true);
    AddImage(Fill("Edge", settingsRect), UiSprite("Ring"), PANEL_EDGE);
    AddImage(Fill("Icon", settingsRect, 26.0f), UiSprite("Icons/Settings"));
    settingsRect->GetGameObject()->AddComponent<engine::Button>();
    auto* settings = settingsRect->GetGameObject()->AddComponent<GameSettingsButton>();

    hud->SetParts(moves, goals, levelText, settings);
    // The mask goes on the panel object itself and starts disabled; HighlightForTutorial and
    // UnHighlightForTutorial switch it.
    hud->SetSpriteMaskForTutorial(AddTutorialMask(*panel->GetGameObject()));
    return hud;
}

// Builds one round power-up button in the bottom right corner. `rightOffset` is the gap from the
// canvas's right edge to the button's right edge, so 48 puts the centre at -48 - 95 = -143.
UIIgpuButton* BuildIgpuButton(RectTransform* canvasRoot, const std::string& name, IGPUType type,
                              const std::string& icon, float rightOffset) {
    RectTransform* rect = Rect(name, canvasRoot, {1.0f, 0.0f}, {1.0f, 0.0f}, {IGPU_SIZE, IGPU_SIZE},
                               {-rightOffset - IGPU_SIZE / 2.0f, BOTTOM_MARGIN + IGPU_SIZE / 2.0f});
    engine::Image* back = AddImage(rect, "Sprites/Shapes/Circle", PANEL);
    back->SetRaycastTarget(true);
    AddImage(Fill("Edge", rect), UiSprite("Ring"), PANEL_EDGE);
    // The negative inset makes the ring larger than the button: 190 + 2 * 18 = 226 units across.
    // It stays hidden until the button needs it.
    RectTransform* highlight = Fill("Highlight", rect, -18.0f);
    AddImage(highlight, UiSprite("HighlightRing"));
    highlight->GetGameObject()->SetActive(false);
    engine::Image* iconImage = AddImage(Fill("Icon", rect, 30.0f), UiSprite(icon));

    // Centred 14 units in from the button's top right corner, so part of the badge hangs over the
    // edge.
    RectTransform* badge =
        Rect("Amount", rect, {1.0f, 1.0f}, {1.0f, 1.0f}, {76.0f, 76.0f}, {-14.0f, -14.0f});
    // A radius of 38 is half of the 76 unit size, which turns the rounded panel into a circle. The
    // white fill and outline are only starting colours, as the label receives the stroke together
    // with its own set of colours.
    RoundedStroke* stroke = AddRoundedPanel(badge, 38.0f, Color::White(), Color::White(), 6.0f);
    engine::Text* amountText = AddText(Fill("Text", badge), "0", 40, Color::White());
    auto* amount = badge->GetGameObject()->AddComponent<AmountLabel>();
    amount->SetParts(amountText, stroke);
    amount->SetColors({Hex(0x43a047), Hex(0x1b5e20), Hex(0x90a4ae), Hex(0x546e7a)});

    rect->GetGameObject()->AddComponent<engine::Button>();
    auto* button = rect->GetGameObject()->AddComponent<UIIgpuButton>();
    button->SetIgpuType(type);
    button->SetParts(amount, highlight->GetGameObject(), iconImage,
                     AddTutorialMask(*rect->GetGameObject()));
    return button;
}

// Fills the root of the whole HUD. The canvas components go on first, then the controls, and the
// manager comes last because it needs the finished controls.
void BuildGameSceneUI(engine::GameObject& root) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    // Lets the canvas's graphics be hit by taps; only those marked as raycast targets take part.
    root.AddComponent<engine::GraphicRaycaster>();
    RectTransform* canvasRoot = static_cast<RectTransform*>(root.GetTransform());

    LeftHud* leftHud = BuildLevelPanel(canvasRoot);
    auto* igpus = root.AddComponent<HudIgpus>();
    // The laser gun button takes the corner. The claw button's offset adds one button width and a
    // gap of 36: 48 + 190 + 36 = 274 from the right edge.
    UIIgpuButton* laser = BuildIgpuButton(canvasRoot, "LaserGunButton", IGPUType::LaserGun,
                                          "Icons/LaserGun", BOTTOM_MARGIN);
    UIIgpuButton* claw = BuildIgpuButton(canvasRoot, "ClawButton", IGPUType::Claw, "Icons/Claw",
                                         BOTTOM_MARGIN + IGPU_SIZE + 36.0f);
    // Both parameters have the same type, so the compiler cannot catch a swap: the claw goes first
    // although it is built second.
    igpus->SetButtons(claw, laser);

    // Covers the canvas and is added after the HUD's own children; the manager receives it as its
    // blocker root.
    RectTransform* popupRoot = Fill("PopupRoot", canvasRoot);
    auto* manager = root.AddComponent<GameSceneUIManager>();
    manager->SetHud(leftHud, igpus);
    manager->SetBlockerRoot(popupRoot);
}

void BuildOverlay(engine::GameObject& root) {
    auto* sprite = root.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture("Sprites/Shapes/Square", 64.0f));
    // The alpha of 0.55 darkens what lies behind without hiding it.
    sprite->SetColor(Color(0.05f, 0.07f, 0.16f, 0.55f));
    // Large enough to cover any portrait screen around the board.
    root.GetTransform()->SetLocalScale({60.0f, 60.0f, 1.0f});
    // Must stay lower than the sorting orders the board uses, or the overlay would dim the board
    // too.
    sprite->SetSortingOrder(-100);
}

}  // namespace

HudGoals* HudTemplates::AddGoalRow(engine::RectTransform* row) {
    auto* layout = row->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetSpacing(18.0f);
    layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With size control and forced expansion off, goals and dividers keep the sizes their
    // templates set. Two goals with a divider between them take 160 + 18 + 4 + 18 + 160 = 360
    // units, centred in the row.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* goals = row->GetGameObject()->AddComponent<HudGoals>();
    // Only the paths are handed over, so both templates must be registered by the time the row
    // creates displays from them.
    goals->SetTemplates(GOAL_DISPLAY, GOAL_DIVIDER);
    return goals;
}

// Call this before anything loads a template by path.
void HudTemplates::Register() {
    // The three UI builders cast their root's transform to RectTransform, so they must be
    // registered with that type. The overlay lives in world space and makes do with a plain
    // transform.
    engine::Resources::RegisterTemplateWith<RectTransform>(GAME_SCENE_UI, BuildGameSceneUI);
    engine::Resources::RegisterTemplateWith<RectTransform>(GOAL_DISPLAY, BuildGoalDisplay);
    engine::Resources::RegisterTemplateWith<RectTransform>(GOAL_DIVIDER, BuildGoalDivider);
    engine::Resources::RegisterTemplate(OVERLAY_BEHIND_GAME_BOARD, BuildOverlay);
    PopupTemplates::Register();
    TutorialTemplates::Register();
}
