#pragma once

#include <array>
#include <memory>

#include "board/level/LevelScriptableObject.h"
#include "board/level/TaskData.h"
#include "foundation/text/EnumNames.h"

// One level of a world in play order, the task it completes (if any) and the diorama stage
// the world shows from this level on.
class LevelTaskPair {
public:
    enum class StageUnlockOperation : int {
        None = 0,
        UnlockToStage0 = 1,
        UnlockToStage1 = 2,
        UnlockToStage2 = 3,
        UnlockToStage3 = 4,
        UnlockToStage4 = 5,
    };

    LevelTaskPair(std::shared_ptr<const LevelScriptableObject> level,
                  std::shared_ptr<const TaskData> task,
                  StageUnlockOperation unlockOperation = StageUnlockOperation::None)
        : _level(std::move(level)),
          _task(std::move(task)),
          _stageUnlockOperation(unlockOperation) {}

    const std::shared_ptr<const LevelScriptableObject>& Level() const { return _level; }
    // Null when the level completes no task.
    const std::shared_ptr<const TaskData>& Task() const { return _task; }
    StageUnlockOperation UnlockOperation() const { return _stageUnlockOperation; }

    // UnlockToStage1 to UnlockToStage4 give 1 to 4; None and UnlockToStage0 give 0.
    static int UnlockOperationToStageIdx(StageUnlockOperation operation);

private:
    std::shared_ptr<const LevelScriptableObject> _level;
    std::shared_ptr<const TaskData> _task;
    StageUnlockOperation _stageUnlockOperation;
};

template <>
struct KeloUtilities::EnumNames<LevelTaskPair::StageUnlockOperation> {
    using T = LevelTaskPair::StageUnlockOperation;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::None, "None"},
        E{T::UnlockToStage0, "UnlockToStage0"},
        E{T::UnlockToStage1, "UnlockToStage1"},
        E{T::UnlockToStage2, "UnlockToStage2"},
        E{T::UnlockToStage3, "UnlockToStage3"},
        E{T::UnlockToStage4, "UnlockToStage4"},
    };
};
