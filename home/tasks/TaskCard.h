#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/level/TaskData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "flow/scenes/SceneContext.h"
#include "home/InventoryBundle.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class TaskCardCheckBox;

// One task of the shown world in the task bar: its icon, text and level, open or ticked.
// Small in the bar (SMALL_SIDE square), full size while it is celebrated. Pooled under
// PREFAB_PATH; the task bar hands it its task and the saga's state.
class TaskCard : public engine::Behaviour {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/Home/TaskCard";
    static constexpr const char* ANIMATOR_STATE_LARGE = "Large";
    static constexpr const char* ANIMATOR_STATE_SMALL_CHECKED = "SmallChecked";
    static constexpr const char* ANIMATOR_STATE_SMALL_UNCHECKED = "SmallUnchecked";
    static constexpr float SMALL_SIDE = 182.0f;

    struct ColorConfig {
        TaskData::AccentColor colorTag = TaskData::AccentColor::Grey;
        engine::Color realColor;
    };

    struct Parts {
        std::vector<ColorConfig> colorConfigs;
        std::vector<engine::Graphic*> accentColoredGraphics;
        engine::Image* imageContent = nullptr;
        engine::Text* descriptionText = nullptr;
        TaskCardCheckBox* checkBox = nullptr;
        engine::RectTransform* rootRectTransform = nullptr;
        // The looks of the animator states: the small face in the bar, the large one while
        // the card is celebrated.
        engine::GameObject* smallFace = nullptr;
        engine::GameObject* largeFace = nullptr;
    };
    void SetParts(Parts parts);

    // The card's template under PREFAB_PATH (registered once).
    static void RegisterTemplate();

    void InitializeWithTaskData(std::shared_ptr<const TaskData> taskData, int globalLevelNum,
                                const SceneContext& context);

    // The task's authored id, "_" and the level: the same on every run, so the stored list
    // of done tasks keeps matching it ("task_first_steps_3").
    std::string UniqueTaskCardId() const;
    // The level lies below the highest won, or the card has been celebrated.
    bool DidComplete() const;
    // Its level is the highest won and it has not been celebrated yet.
    bool CanCompleteNow() const;
    bool ShouldShowLootBox() const;
    // The task's reward, read from its content file; none without a task, without a
    // reward, or when the reward's file is refused (logged as an error: the card is then
    // celebrated without a grant).
    std::optional<Solvane::Inventory::InventoryBundle> RewardInventoryBundle() const;
    std::string TaskDescription() const;
    int GlobalLevelNumber() const { return _globalLevelNum; }
    const std::shared_ptr<const TaskData>& Task() const { return _taskData; }

    // Stores the card's id as done (once).
    void CompleteTask();

    void RefreshVisuals();
    void ShowAsCompleted(bool isComplete);
    void TintAllGraphics(TaskData::AccentColor tag);
    // The first configured colour of the tag; pure red when none is configured.
    engine::Color GetRealColor(TaskData::AccentColor tag) const;
    void GoToAnimatorState(const std::string& state);
    const std::string& AnimatorState() const { return _animatorState; }
    // Whether the icon shows in its muted, done look.
    bool ShowsGreyscale() const { return _greyscale; }

    void ScaleToSmall();
    engine::Vector2 LargeSize() const;
    static engine::Vector2 SmallSize() { return {SMALL_SIDE, SMALL_SIDE}; }
    float ScaleFactor() const;

protected:
    void Start() override { RefreshVisuals(); }

private:
    int MaxSagaLevelCompleted() const;

    std::vector<ColorConfig> _colorConfigs;
    std::vector<engine::Ref<engine::Graphic>> _accentColoredGraphics;
    engine::Ref<engine::Image> _imageContent;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<TaskCardCheckBox> _checkBox;
    engine::Ref<engine::RectTransform> _rootRectTransform;
    engine::Ref<engine::GameObject> _smallFace;
    engine::Ref<engine::GameObject> _largeFace;
    std::shared_ptr<const TaskData> _taskData;
    int _globalLevelNum = 0;
    SceneContext _context;
    std::string _animatorState;
    bool _greyscale = false;
};
