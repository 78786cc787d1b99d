/*
 * Maps a stage unlock to its stage number, one below the enum's own value from UnlockToStage1 on;
 * None, UnlockToStage0 and values outside the enum end at 0.
 */
#include "board/level/LevelTaskPair.h"

int LevelTaskPair::UnlockOperationToStageIdx(StageUnlockOperation operation) {
    switch (operation) {
        case StageUnlockOperation::UnlockToStage1:
            return 1;
        case StageUnlockOperation::UnlockToStage2:
            return 2;
        case StageUnlockOperation::UnlockToStage3:
            return 3;
        case StageUnlockOperation::UnlockToStage4:
            return 4;
        case StageUnlockOperation::None:
        case StageUnlockOperation::UnlockToStage0:
            break;
    }
    return 0;
}
