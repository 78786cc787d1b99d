/*
 * Decides whether one cleared item counts toward a goal, testing only the property that the goal's
 * variant selects.
 */
#include "board/level/GoalData.h"

int GoalData::GetGoalChangeFromClearedItem(BoardItemType clearedType, DizColor clearedColor) const {
    switch (_goalVariantType) {
        case GoalVariantType::ByBoardItemType:
            return AreTypesCompatible(_boardItemType, clearedType) ? 1 : 0;
        case GoalVariantType::ByColor:
            return AreDizColorsCompatible(_dizColor, clearedColor) ? 1 : 0;
    }
    // Variant 0 matches neither case and lands here.
    return 0;
}
