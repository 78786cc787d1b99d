/*
 * Binds a task and its level to a card, works out whether that task is done, and draws the
 * matching look. InitializeWithTaskData supplies the content and the scene context; RefreshVisuals
 * then turns the state into colours, faces and tick. The state is not kept in the card: it is
 * worked out on demand from the highest level won and the catalogue's stored ids. RegisterTemplate
 * builds the hierarchy of a card and hands its pieces over through SetParts, which has to happen
 * before any of them can be drawn.
 */
#include "home/tasks/TaskCard.h"

#include "board/level/LevelFormatException.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/game/LevelController.h"
#include "flow/hud/UIBuilder.h"
#include "home/ProgressionController.h"
#include "home/tasks/RewardBundleLoader.h"
#include "home/tasks/TaskCardCheckBox.h"
#include "home/tasks/TurnedCardView.h"

using Solvane::Inventory::InventoryBundle;

namespace {

// 182 * 3 = 546, so a card of this size shrinks to one third in the bar.
constexpr float LARGE_SIDE = TaskCard::SMALL_SIDE * 3.0f;
// The done look: the icon muted to a light grey, the accents grey.
const engine::Color GREYSCALE_TINT(0.62f, 0.62f, 0.66f, 0.85f);
const engine::Color RED(1.0f, 0.0f, 0.0f, 1.0f);

constexpr const char* FRAME_SPRITE = "Sprites/Tasks/CardFrame";
constexpr const char* FACE_SPRITE = "Sprites/Tasks/CardFace";
constexpr const char* BACK_SPRITE = "Sprites/Tasks/CardBack";
constexpr const char* CHECK_BOX_SPRITE = "Sprites/Tasks/CheckBox";
constexpr const char* TICK_SPRITE = "Sprites/Tasks/Tick";

}  // namespace

void TaskCard::SetParts(Parts parts) {
    _colorConfigs = std::move(parts.colorConfigs);
    // Cleared first, so that a second call replaces the accents instead of adding to them.
    _accentColoredGraphics.clear();
    for (engine::Graphic* graphic : parts.accentColoredGraphics)
        _accentColoredGraphics.emplace_back(graphic);
    _imageContent = parts.imageContent;
    _descriptionText = parts.descriptionText;
    _checkBox = parts.checkBox;
    _rootRectTransform = parts.rootRectTransform;
    _smallFace = parts.smallFace;
    _largeFace = parts.largeFace;
}

// Sets text, icon and number only. Accent colour, tick and grey look stay as they were until
// RefreshVisuals runs, so a card that is given another task needs that call too.
void TaskCard::InitializeWithTaskData(std::shared_ptr<const TaskData> taskData, int globalLevelNum,
                                      const SceneContext& context) {
    _taskData = std::move(taskData);
    _globalLevelNum = globalLevelNum;
    _context = context;
    // Without a task the level and context are still stored, but the texts and icon keep what they
    // showed before.
    if (!_taskData)
        return;
    if (engine::Text* text = _descriptionText.Get())
        text->SetText(_taskData->Description());
    if (engine::Image* image = _imageContent.Get())
        image->SetSprite(_taskData->ImageContent());
    if (TaskCardCheckBox* box = _checkBox.Get())
        box->SetNum(globalLevelNum);
}

// Without a task the id is just "_" and the level, such as "_3".
std::string TaskCard::UniqueTaskCardId() const {
    const std::string task = _taskData ? _taskData->UniqueId() : std::string();
    return task + "_" + std::to_string(_globalLevelNum);
}

// Without a progression the highest level counts as 0, so a card of level 1 or above can then be
// done only through the catalogue.
int TaskCard::MaxSagaLevelCompleted() const {
    return _context.progression ? _context.progression->MaxSagaLevelCompleted() : 0;
}

// With 7 as the highest level won, level 6 is done whatever the catalogue says, while level 7 is
// done only once its id is stored.
bool TaskCard::DidComplete() const {
    if (_globalLevelNum < MaxSagaLevelCompleted())
        return true;
    return _context.catalogue && _context.catalogue->IsTaskCompleted(UniqueTaskCardId());
}

// At the highest level won this is the exact opposite of DidComplete: with 7 won, card 7 can be
// celebrated until CompleteTask stores its id. Without a catalogue nothing can be stored, so the
// card keeps counting as open.
bool TaskCard::CanCompleteNow() const {
    if (_globalLevelNum != MaxSagaLevelCompleted())
        return false;
    return !_context.catalogue || !_context.catalogue->IsTaskCompleted(UniqueTaskCardId());
}

bool TaskCard::ShouldShowLootBox() const {
    return _taskData && _taskData->ShouldShowRewardsInALootBox();
}

std::optional<InventoryBundle> TaskCard::RewardInventoryBundle() const {
    if (!_taskData || !_taskData->RewardInventoryBundle())
        return std::nullopt;
    try {
        // Only a format error is turned into "no reward"; an exception of another type passes on
        // to the caller.
        return RewardBundleLoader::Load(*_taskData->RewardInventoryBundle());
    } catch (const LevelFormatException& refused) {
        engine::Log::Error("The reward of task '" + _taskData->UniqueId() +
                           "' is not granted: " + refused.what());
        return std::nullopt;
    }
}

std::string TaskCard::TaskDescription() const {
    return _taskData ? _taskData->Description() : std::string();
}

void TaskCard::CompleteTask() {
    if (_context.catalogue)
        _context.catalogue->CompleteTask(UniqueTaskCardId());
}

void TaskCard::RefreshVisuals() {
    if (!_taskData)
        return;
    // The tag's colour has to come first: ShowAsCompleted paints the accents grey for a done task
    // but leaves them alone for an open one. In the other order a done card would get its colour
    // back.
    TintAllGraphics(_taskData->ColorTag());
    ShowAsCompleted(DidComplete());
}

// Both outcomes lead to a small state, so this also ends the large look after a celebration.
// Passing false does not bring back the accent colours; RefreshVisuals does that.
void TaskCard::ShowAsCompleted(bool isComplete) {
    GoToAnimatorState(isComplete ? ANIMATOR_STATE_SMALL_CHECKED : ANIMATOR_STATE_SMALL_UNCHECKED);
    _greyscale = isComplete;
    if (engine::Image* image = _imageContent.Get())
        image->SetColor(isComplete ? GREYSCALE_TINT : engine::Color::White());
    if (isComplete)
        TintAllGraphics(TaskData::AccentColor::Grey);
}

void TaskCard::TintAllGraphics(TaskData::AccentColor tag) {
    const engine::Color color = GetRealColor(tag);
    for (const auto& graphic : _accentColoredGraphics) {
        if (engine::Graphic* shown = graphic.Get())
            shown->SetColor(color);
    }
}

// Looks through the list in order, so of two entries with the same tag the earlier one counts.
engine::Color TaskCard::GetRealColor(TaskData::AccentColor tag) const {
    for (const ColorConfig& config : _colorConfigs) {
        if (config.colorTag == tag)
            return config.realColor;
    }
    return RED;
}

// Any state other than Large shows the small face, and only SmallChecked shows the tick. Going to
// Large therefore takes the tick away and uncovers the level's number.
void TaskCard::GoToAnimatorState(const std::string& state) {
    _animatorState = state;
    const bool large = state == ANIMATOR_STATE_LARGE;
    if (engine::GameObject* face = _largeFace.Get())
        face->SetActive(large);
    if (engine::GameObject* face = _smallFace.Get())
        face->SetActive(!large);
    if (TaskCardCheckBox* box = _checkBox.Get())
        box->SetChecked(state == ANIMATOR_STATE_SMALL_CHECKED);
}

void TaskCard::ScaleToSmall() {
    const float scale = ScaleFactor();
    GetTransform()->SetLocalScale({scale, scale, scale});
}

// The root's own size when it is known, otherwise the 546 square that the template is built with.
engine::Vector2 TaskCard::LargeSize() const {
    const engine::RectTransform* root = _rootRectTransform.Get();
    return root ? root->GetRect().Size() : engine::Vector2(LARGE_SIDE, LARGE_SIDE);
}

// Taken from the width alone and used for every axis: 182 / 546 gives 1/3. A width of zero or less
// gives 1, which avoids the division by zero.
float TaskCard::ScaleFactor() const {
    const float width = LargeSize().x;
    return width > 0.0f ? SMALL_SIDE / width : 1.0f;
}

void TaskCard::RegisterTemplate() {
    // Makes repeated calls harmless: the template under this path is built into the registry once.
    if (engine::Resources::HasTemplate(PREFAB_PATH))
        return;
    engine::Resources::RegisterTemplateWith<engine::RectTransform>(
        PREFAB_PATH, [](engine::GameObject& root) {
            using namespace UIBuilder;
            engine::RectTransform* rect = AsRect(root);
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({LARGE_SIDE, LARGE_SIDE});
            auto* card = root.AddComponent<TaskCard>();
            Parts parts;
            parts.rootRectTransform = rect;
            // A tag that is missing from this list is drawn in red by GetRealColor.
            parts.colorConfigs = {
                {TaskData::AccentColor::Grey, Hex(0x9ea7b8)},
                {TaskData::AccentColor::Purple, Hex(0x8e5bd8)},
                {TaskData::AccentColor::Yellow, Hex(0xf5b921)},
                {TaskData::AccentColor::Orange, Hex(0xf27d2a)},
                {TaskData::AccentColor::Blue, Hex(0x2f8ff0)},
            };

            // The card turns as a whole; its faces are drawn flat (TurnedCardView).
            engine::RectTransform* turn = Fill("Turn", rect);
            engine::RectTransform* front = Fill("Front", turn);
            // Frame and check box are the two accented graphics, so they change colour together;
            // the face and icon beside them do not.
            parts.accentColoredGraphics.push_back(AddImage(Fill("Frame", front), FRAME_SPRITE));
            AddImage(Fill("Face", front, 26.0f), FACE_SPRITE);
            parts.imageContent = AddImage(Fill("Icon", front, 60.0f), "");
            parts.imageContent->SetPreserveAspect(true);

            // The small face has no content of its own. Frame, icon and check box hang under Front
            // and so stay visible in both states, while the description hangs under LargeFace and
            // shows only in the large one.
            engine::RectTransform* small = Fill("SmallFace", front);
            engine::RectTransform* large = Fill("LargeFace", front);
            engine::RectTransform* label = Rect("Description", large, {0.0f, 0.0f}, {1.0f, 0.0f},
                                                {-80.0f, 150.0f}, {0.0f, 70.0f}, {0.5f, 0.0f});
            AddRoundedRect(label, 30.0f, Hex(0xffffff, 0.92f));
            parts.descriptionText = AddText(Fill("Text", label, 8.0f), "", 44, Hex(0x2b3a67));
            parts.smallFace = small->GetGameObject();
            parts.largeFace = large->GetGameObject();

            engine::RectTransform* boxRect =
                Box("CheckBox", front, {1.0f, 0.0f}, {190.0f, 190.0f}, {-88.0f, 88.0f});
            parts.accentColoredGraphics.push_back(AddImage(boxRect, CHECK_BOX_SPRITE));
            engine::Text* number = AddText(Fill("Num", boxRect, 30.0f), "", 84, Hex(0xffffff));
            // Added after the number, so that it is drawn over it when it is switched on.
            engine::RectTransform* tick = Fill("Tick", boxRect, -10.0f);
            AddImage(tick, TICK_SPRITE);
            auto* box = boxRect->GetGameObject()->AddComponent<TaskCardCheckBox>();
            box->SetParts(number, tick->GetGameObject());
            tick->GetGameObject()->SetActive(false);
            parts.checkBox = box;

            engine::RectTransform* back = Fill("Back", turn);
            AddImage(back, BACK_SPRITE);
            back->GetGameObject()->SetActive(false);
            turn->GetGameObject()->AddComponent<TurnedCardView>()->SetFaces(front->GetGameObject(),
                                                                            back->GetGameObject());

            // The parts go in before the state is set, because GoToAnimatorState reaches the faces
            // and the box through them. They are moved, so nothing may read them afterwards.
            card->SetParts(std::move(parts));
            card->GoToAnimatorState(ANIMATOR_STATE_SMALL_UNCHECKED);
        });
}
