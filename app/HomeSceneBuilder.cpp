/*
 * Builds the home scene in code: a camera tinted by the theme, one diorama page for each world,
 * and a canvas with the pager, title, play button, task bar, overlay and popups. The helpers
 * create objects and return the component that others need, and Build joins them through Parts
 * values. Dragging happens on an invisible scroll view in the canvas, while the worlds are
 * ordinary scene objects handed to the same scroll controller. Creation order matters on the
 * canvas, since later siblings lie over earlier ones.
 */
#include "app/HomeSceneBuilder.h"

#include <string>
#include <vector>

#include "app/UiBuilder.h"
#include "commands/animation/NodeAnimationSet.h"
#include "commands/animation/NodeAnimator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/HomeSceneDelegate.h"
#include "flow/settings/ThemeController.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "flow/ui/UIBlockerTemplate.h"
#include "home/ProgressionController.h"
#include "home/leaderboard/LeaderboardPopup.h"
#include "home/screen/HomeSceneUIManager.h"
#include "home/screen/HomeScrollController.h"
#include "home/screen/HudWorldTitle.h"
#include "home/screen/PlayGameButton.h"
#include "home/screen/WorldController.h"
#include "home/tasks/TaskBar.h"
#include "home/tasks/TaskBarToolTip.h"
#include "home/tasks/TaskCard.h"
#include "home/tasks/TaskCardHorizontalLayoutGroup.h"
#include "home/world/ChapterWorldEffectTemplates.h"
#include "home/world/DioramaCam.h"
#include "home/world/WorldStageArtFlashReveal.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Where the diorama's centre sits: a little above the middle, leaving room for
// the title above and the play button below.
constexpr float DIORAMA_Y = -0.3f;
// A little smaller than the page, so the title and the button clear it.
constexpr float DIORAMA_SCALE = 0.94f;
constexpr const char* PLAY_BUTTON_SPRITE = "Sprites/Home/PlayButton";
constexpr const char* PLAY_BUTTON_INACTIVE_SPRITE = "Sprites/Home/PlayButtonInactive";
constexpr const char* LEADERBOARD_BUTTON_SPRITE = "Sprites/UI/Leaderboard/Trophy";

// Art(2, "Base") gives "Sprites/Worlds/World02_Base".
std::string Art(int world, const std::string& part) {
    return "Sprites/Worlds/World0" + std::to_string(world) + "_" + part;
}

// Tints the home camera's backdrop with the shown world's theme.
class ThemedBackdrop final : public engine::Behaviour {
protected:
    // The event reports only later changes, so the current theme is applied once by hand before
    // subscribing.
    void Awake() override {
        Apply(ThemeController::CurrentTheme());
        _handle =
            ThemeController::OnThemeChanged().Add([this](SolvaneTheme theme) { Apply(theme); });
    }
    // The handler captures this, so it must be gone before the component is; otherwise the next
    // theme change would call into a destroyed object.
    void OnDestroy() override { ThemeController::OnThemeChanged().Remove(_handle); }

private:
    void Apply(SolvaneTheme theme) {
        // The camera is looked up on the backdrop's own object, so both components must share one.
        // Without a camera the theme change is ignored.
        if (auto* camera = GetComponent<engine::Camera>())
            camera->SetBackgroundColor(ThemeController::GetInfoForTheme(theme).uiBackgroundColour);
    }

    engine::EventHandle _handle = 0;
};

void AddCamera() {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    object->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    const float aspect = static_cast<float>(engine::Screen::Width()) /
                         static_cast<float>(std::max(1, engine::Screen::Height()));
    // Orthographic size is half the visible height, so the height follows the screen's shape and
    // the width stays at VIEW_WORLD_WIDTH. On a 1080 by 1920 screen the aspect is 0.5625 and the
    // height comes to about 1.78 times that width.
    camera->SetOrthographicSize(HomeSceneBuilder::VIEW_WORLD_WIDTH / aspect * 0.5f);
    object->AddComponent<ThemedBackdrop>();
    // Still on a desktop, which has no gyroscope.
    object->AddComponent<DioramaCam>();
}

// A stage shows the world's ground and every piece built up to it.
GameObject* AddStage(int world, int stage, engine::Transform* page) {
    GameObject* object = GameObject::Create("Stage" + std::to_string(stage), page);
    // Hidden until its page shows it, so only the shown stage flashes in.
    object->SetActive(false);
    // Pieces are children of the stage object, so switching the stage on or off switches its whole
    // picture.
    auto addPiece = [&](const std::string& part, int order) {
        GameObject* piece = GameObject::Create(part, object->GetTransform());
        auto* sprite = piece->AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(
            Art(world, part), HomeSceneBuilder::DIORAMA_PIXELS_PER_UNIT));
        sprite->SetSortingOrder(order);
    };
    addPiece("Base", 0);
    // Each piece is sorted one step above the one before it. Stage 2 gets Base at order 0, then
    // Stage0, Stage1 and Stage2 at 1, 2 and 3, so newer pieces are drawn over older ones.
    for (int built = 0; built <= stage; ++built)
        addPiece("Stage" + std::to_string(built), built + 1);
    object->AddComponent<WorldStageArtFlashReveal>();
    return object;
}

// Creates one page for each world, left to right, and returns the controllers in the same order:
// world 1 is at index 0. A count of 0 gives an empty list.
std::vector<WorldController*> AddWorlds(engine::Transform* worlds, const SceneContext& context,
                                        int worldCount) {
    std::vector<WorldController*> controllers;
    for (int world = 1; world <= worldCount; ++world) {
        GameObject* page = GameObject::Create("World" + std::to_string(world), worlds);
        // Worlds count from 1 but positions from 0: world 1 stands at x 0 and world 3 two page
        // widths to the right.
        page->GetTransform()->SetLocalPosition(
            {HomeScrollController::PAGE_WORLD_WIDTH * static_cast<float>(world - 1), DIORAMA_Y,
             0.0f});
        page->GetTransform()->SetLocalScale({DIORAMA_SCALE, DIORAMA_SCALE, 1.0f});
        auto* controller = page->AddComponent<WorldController>(world, context);
        std::vector<GameObject*> stages;
        // Stages are added in rising order, so a stage's index in the list is its number. Every
        // stage object is built up front, though each starts inactive.
        for (int stage = 0; stage < HomeSceneBuilder::STAGE_COUNT; ++stage)
            stages.push_back(AddStage(world, stage, page->GetTransform()));
        controller->SetStageGameObjects(stages);
        controllers.push_back(controller);
    }
    return controllers;
}

// Builds the drag surface for the worlds. Its content is a row of empty slots, one for each page,
// that gives the scroll view something to move; the controller receives this content together with
// the real worlds, which are not children of the canvas.
HomeScrollController* AddPager(RectTransform* root, engine::Transform* worlds, int pageCount) {
    RectTransform* view = UiBuilder::FillRect("WorldPager", root);
    // Invisible, but it takes the drags.
    UiBuilder::AddImage(view, Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* scroll = view->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    // As wide as all pages together at the reference resolution: three pages make three reference
    // widths. The pivot on the left edge keeps the first page at the start, and the vertical
    // anchors stretch the content to the view's height.
    RectTransform* content = UiBuilder::MakeRect(
        "EmptyContent", view, {0.0f, 0.0f}, {0.0f, 1.0f},
        {UiBuilder::REFERENCE_RESOLUTION.x * static_cast<float>(pageCount), 0.0f}, {0.0f, 0.0f},
        {0.0f, 0.5f});
    // The group sets the slots' sizes but doesn't stretch them to use up spare width, so a slot's
    // width is left to its LayoutElement. That is why the slots below can be made with a zero
    // size.
    auto* layout = content->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->SetChildForceExpandWidth(false);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    scroll->SetContent(content);
    HomeScrollController::Parts parts;
    for (int page = 0; page < pageCount; ++page) {
        RectTransform* slot =
            UiBuilder::MakeRect("Page" + std::to_string(page), content, {0, 0}, {0, 1}, {0, 0});
        // Collected in page order, so an index in this list matches the page's position in the
        // row.
        parts.pageLayoutElements.push_back(
            slot->GetGameObject()->AddComponent<engine::LayoutElement>());
    }
    auto* snap = view->GetGameObject()->AddComponent<engine::ScrollSnap>();
    parts.scrollRect = scroll;
    parts.snapControl = snap;
    parts.emptyScrollableContent = content;
    parts.realScrollableContent = worlds;
    auto* controller = view->GetGameObject()->AddComponent<HomeScrollController>();
    controller->SetParts(parts);
    return controller;
}

// Makes the title panel along the top edge, with the chapter line above the larger world title.
// Both texts start empty; HudWorldTitle gets them along with the catalogue and the panel's
// animator, so the wording is its job and not the builder's.
HudWorldTitle* AddTitle(RectTransform* root, const SceneContext& context) {
    RectTransform* panel = UiBuilder::MakeRect("WorldTitle", root, {0.0f, 1.0f}, {1.0f, 1.0f},
                                               {0.0f, 300.0f}, {0.0f, -180.0f});
    auto* animate = panel->GetGameObject()->AddComponent<NodeAnimateInOut>();
    RectTransform* chapter = UiBuilder::MakeRect("Chapter", panel, {0.0f, 0.5f}, {1.0f, 0.5f},
                                                 {0.0f, 70.0f}, {0.0f, 80.0f});
    engine::Text* chapterText =
        UiBuilder::AddText(chapter, "", 54, Color(1.0f, 1.0f, 1.0f, 0.85f), true);
    RectTransform* title = UiBuilder::MakeRect("Title", panel, {0.0f, 0.5f}, {1.0f, 0.5f},
                                               {0.0f, 130.0f}, {0.0f, -20.0f});
    engine::Text* titleText = UiBuilder::AddText(title, "", 104, Color::White(), true);
    auto* component = panel->GetGameObject()->AddComponent<HudWorldTitle>();
    component->SetParts(titleText, chapterText, animate, context.catalogue);
    return component;
}

// The holder carries the show and hide animation, while its child, the face, carries the picture
// and the press. PlayGameButton sits on the face but is given the holder's animator, so the whole
// button moves as one.
PlayGameButton* AddPlayButton(RectTransform* root, const SceneContext& context) {
    RectTransform* holder = UiBuilder::MakeRect("PlayButtonHolder", root, {0.5f, 0.0f},
                                                {0.5f, 0.0f}, {560.0f, 200.0f}, {0.0f, 200.0f});
    auto* animate = holder->GetGameObject()->AddComponent<NodeAnimateInOut>();
    RectTransform* face = UiBuilder::FillRect("PlayButton", holder);
    engine::Image* background = UiBuilder::AddImage(face, Color::White(), PLAY_BUTTON_SPRITE);
    face->GetGameObject()->AddComponent<engine::Button>();

    // The level to play is the one after the highest completed: with 12 completed the label reads
    // "Level 13". Without a progression it is level 1. The number is read once, while the scene is
    // being built.
    const int level = context.progression ? context.progression->MaxSagaLevelCompleted() + 1 : 1;
    RectTransform* copy = UiBuilder::FillRect("ActiveLevelCopy", face);
    RectTransform* play = UiBuilder::MakeRect("Play", copy, {0.0f, 0.5f}, {1.0f, 0.5f},
                                              {0.0f, 100.0f}, {0.0f, 22.0f});
    UiBuilder::AddText(play, "Play", 84, Color::White(), true);
    RectTransform* number = UiBuilder::MakeRect("Level", copy, {0.0f, 0.5f}, {1.0f, 0.5f},
                                                {0.0f, 60.0f}, {0.0f, -52.0f});
    UiBuilder::AddText(number, "Level " + std::to_string(level), 46, Color(1, 1, 1, 0.9f));
    // Fills the same face as the level copy, so the two would overlap if both were shown. Each is
    // therefore a separate object, and PlayGameButton receives both.
    RectTransform* prompt = UiBuilder::FillRect("InactivePromptCopy", face);
    UiBuilder::AddText(prompt, "More levels soon!", 50, Color::White(), true);

    auto* button = face->GetGameObject()->AddComponent<PlayGameButton>(context);
    button->SetAutoLock(true);
    PlayGameButton::Parts parts;
    parts.inactiveButtonSprite = engine::Sprite::FromTexture(PLAY_BUTTON_INACTIVE_SPRITE);
    parts.activeLevelCopy = copy->GetGameObject();
    parts.inactivePromptCopy = prompt->GetGameObject();
    parts.buttonBackgound = background;
    parts.nodeAnimateInOut = animate;
    button->SetParts(std::move(parts));
    return button;
}

// An animator on `object` for a shipped pose set; none (the element then shows and hides
// at once) when the set cannot be read.
void AddPoses(NodeAnimateInOut* animate, engine::GameObject* object, const char* poses) {
    try {
        // The pose set is loaded before the component is added, so a failed load leaves neither a
        // half-made animator on the object nor an entry in the group.
        animate->AnimatorGroup().animators.emplace_back(
            object->AddComponent<NodeAnimator>(NodeAnimationSet::Load(poses), "Out"));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Home animation '") + poses + "' unusable: " + e.what());
    }
}

// Adds one row of cards to the bar, vertically centred and one small card high. The left argument
// is the distance from the bar's left edge, so rows can be set side by side.
TaskCardHorizontalLayoutGroup* AddTaskRow(RectTransform* bar, const std::string& name, float left,
                                          float width,
                                          TaskCardHorizontalLayoutGroup::DistributionStyle style) {
    // Cards are placed from the row's left edge: its pivot.
    RectTransform* rect =
        UiBuilder::MakeRect(name, bar, {0.0f, 0.5f}, {0.0f, 0.5f}, {width, TaskCard::SMALL_SIDE},
                            {left, 0.0f}, {0.0f, 0.5f});
    auto* row = rect->GetGameObject()->AddComponent<TaskCardHorizontalLayoutGroup>();
    row->SetDistributionStyle(style);
    return row;
}

// The task bar above the play button: the done cards piled on the left, the open ones
// spread over the rest; a press shows the tool tip of the first open task.
TaskBar* AddTaskBar(RectTransform* root, const SceneContext& context,
                    engine::Transform* celebrationParent) {
    using Style = TaskCardHorizontalLayoutGroup::DistributionStyle;
    RectTransform* holder = UiBuilder::MakeRect("TaskBar", root, {0.5f, 0.0f}, {0.5f, 0.0f},
                                                {HomeSceneBuilder::TASK_BAR_WIDTH, 230.0f},
                                                {0.0f, HomeSceneBuilder::TASK_BAR_Y});
    // Shown and hidden at once, like the title and the play button.
    auto* animate = holder->GetGameObject()->AddComponent<NodeAnimateInOut>();
    // Invisible, but it takes the press.
    UiBuilder::AddImage(holder, Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* press = holder->GetGameObject()->AddComponent<engine::Button>();
    // The two rows meet at 380: the done row covers 0 to 380 and the open row takes the rest of
    // TASK_BAR_WIDTH. The 380 appears in both calls and has to change in all of them together, or
    // the rows will overlap or leave a gap.
    TaskCardHorizontalLayoutGroup* back =
        AddTaskRow(holder, "DoneRow", 0.0f, 380.0f, Style::FixedDist);
    back->SetFixedDist(44.0f);
    TaskCardHorizontalLayoutGroup* front = AddTaskRow(
        holder, "OpenRow", 380.0f, HomeSceneBuilder::TASK_BAR_WIDTH - 380.0f, Style::Evenly);

    // Hangs from the bar's top centre and is a child of the bar's holder, so it moves and hides
    // with the bar.
    RectTransform* tipRect = UiBuilder::MakeRect("ToolTip", holder, {0.5f, 1.0f}, {0.5f, 1.0f},
                                                 {760.0f, 190.0f}, {0.0f, 120.0f});
    auto* group = tipRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // Lets presses pass through the tip to whatever lies under it.
    group->SetBlocksRaycasts(false);
    UiBuilder::AddImage(tipRect, Color::White(), HomeSceneBuilder::TOOL_TIP_SPRITE);
    // With anchors at both sides the width is relative to the parent: -60 leaves 700 of the tip's
    // 760 units, a margin for the text.
    RectTransform* title = UiBuilder::MakeRect("Title", tipRect, {0.0f, 0.5f}, {1.0f, 0.5f},
                                               {-60.0f, 90.0f}, {0.0f, 30.0f});
    RectTransform* requirement = UiBuilder::MakeRect("Requirement", tipRect, {0.0f, 0.5f},
                                                     {1.0f, 0.5f}, {-60.0f, 60.0f}, {0.0f, -45.0f});
    auto* tip = tipRect->GetGameObject()->AddComponent<TaskBarToolTip>();
    TaskBarToolTip::Parts tipParts;
    tipParts.canvasGroup = group;
    tipParts.toolTipTitle = UiBuilder::AddText(title, "", 40, Color(0.17f, 0.23f, 0.4f), true);
    tipParts.toolTipRequirementText =
        UiBuilder::AddText(requirement, "", 36, Color(0.36f, 0.42f, 0.6f));
    // The tip is given the open row and not the done one, since it describes a task still to be
    // finished.
    tipParts.activeCards = front;
    tip->SetParts(tipParts);
    // The press handler holds a Ref and not a plain pointer, so a press after the tip is gone does
    // nothing.
    engine::Ref<TaskBarToolTip> tipRef(tip);
    press->OnClick().Add([tipRef] {
        if (TaskBarToolTip* shown = tipRef.Get())
            shown->OnTaskBarPress();
    });

    // Added once both rows exist, because its parts point at them. The celebration parent comes
    // from the caller and lies outside the bar, so a card placed there is no longer bound to the
    // bar's layout.
    auto* bar = holder->GetGameObject()->AddComponent<TaskBar>(context);
    TaskBar::Parts parts;
    parts.frontContainer = front;
    parts.backContainer = back;
    parts.nodeAnimateInOut = animate;
    parts.celebrationParent = celebrationParent;
    bar->SetParts(parts);
    return bar;
}

// The dimming overlay behind a celebrated task card; hidden until then.
NodeAnimateInOut* AddOverlay(RectTransform* root) {
    RectTransform* rect = UiBuilder::FillRect("TaskOverlay", root);
    engine::Image* dim = UiBuilder::AddImage(rect, Color(0.05f, 0.07f, 0.2f, 0.0f));
    // While active, the overlay takes the presses meant for the elements beneath it, even where it
    // is fully transparent.
    dim->SetRaycastTarget(true);
    auto* animate = rect->GetGameObject()->AddComponent<NodeAnimateInOut>();
    AddPoses(animate, rect->GetGameObject(), HomeSceneBuilder::OVERLAY_ANIMATION);
    // It starts with zero alpha, so if it were left active it would block the whole screen without
    // being seen.
    rect->GetGameObject()->SetActive(false);
    return animate;
}

// A round button in the top right corner that opens the leaderboard through
// the home screen's popup queue.
void AddLeaderboardButton(RectTransform* root, HomeSceneUIManager* manager) {
    // Registered before any click can queue the popup, which is built from this template by its
    // resource path.
    LeaderboardPopup::RegisterTemplate();
    RectTransform* rect = UiBuilder::MakeRect("LeaderboardButton", root, {1.0f, 1.0f}, {1.0f, 1.0f},
                                              {110.0f, 110.0f}, {-75.0f, -75.0f});
    engine::Image* icon = UiBuilder::AddImage(rect, Color::White(), LEADERBOARD_BUTTON_SPRITE);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(icon);
    // Made once and captured by the handler, so every click queues from the same template.
    auto popup = UIBlockerTemplate::FromResource(LeaderboardPopup::PREFAB_PATH);
    engine::Ref<HomeSceneUIManager> target(manager);
    button->OnClick().Add([target, popup] {
        HomeSceneUIManager* shown = target.Get();
        // Pressing again while a leaderboard is still queued adds no second one. The Ref check
        // comes first, so the queue is not touched once the manager is gone.
        if (shown && !shown->HasQueuedElementOfType<LeaderboardPopup>())
            shown->BlockerQueue().QueueBlockerFromPrefab(popup);
    });
}

}  // namespace

// Creates everything before wiring it: the manager's parts need the pager, title, button, bar,
// overlay and world controllers, and the leaderboard button needs the manager. Changing the order
// of the canvas helpers also changes what covers what.
void HomeSceneBuilder::Build(engine::Scene&, const SceneContext& context) {
    ChapterWorldEffectTemplates::Register();
    AddCamera();
    GameObject* root = GameObject::Create("HomeSceneDelegate");
    auto* sceneRoot = root->AddComponent<HomeSceneDelegate>();

    // Without a catalogue there are no worlds: the pager gets no pages and the controller list
    // stays empty, but the rest of the scene is still built.
    const int worldCount = context.catalogue ? context.catalogue->MaxWorldNumber() : 0;
    GameObject* worlds = GameObject::Create("Worlds");
    std::vector<WorldController*> controllers =
        AddWorlds(worlds->GetTransform(), context, worldCount);

    engine::Canvas* canvas = UiBuilder::MakeOverlayCanvas("HomeCanvas", 0);
    RectTransform* screen = canvas->GetRectTransform();
    // First on the canvas, so its full-screen drag surface lies under the title, the buttons and
    // the task bar and doesn't take their presses.
    HomeScrollController* pager = AddPager(screen, worlds->GetTransform(), worldCount);
    HudWorldTitle* title = AddTitle(screen, context);
    PlayGameButton* play = AddPlayButton(screen, context);
    // The screen is passed a second time as the celebration parent, so a celebrated card can be
    // placed above the overlay, which is also a child of the screen.
    TaskBar* taskBar = AddTaskBar(screen, context, screen);
    // Over everything but the celebrated card, which is put on top when it rises.
    NodeAnimateInOut* overlay = AddOverlay(screen);
    RectTransform* popups = UiBuilder::FillRect("Popups", screen);

    auto* manager = canvas->GetGameObject()->AddComponent<HomeSceneUIManager>(context);
    // Popups are placed under this rect, which keeps them together as one sibling that can be
    // moved over the other elements.
    manager->SetBlockerRoot(popups);
    HomeSceneUIManager::Parts parts;
    parts.canvas = canvas;
    parts.playButton = play;
    parts.worldTitle = title;
    parts.scrollController = pager;
    parts.taskBar = taskBar;
    parts.overlay = overlay;
    parts.worldControllers = controllers;
    manager->SetParts(parts);
    AddLeaderboardButton(screen, manager);
    popups->SetAsLastSibling();  // popups cover the button
    // Comes last, so the root is handed a manager that already has its parts and its popup root.
    sceneRoot->SetUIManager(manager);
}
