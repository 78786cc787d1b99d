#pragma once

#include "board/level/GoalVariantType.h"
#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"

// One goal of a level: clear `Amount` items of a colour, or of a kind mask (davi, tiles or
// spaces; soil and grass goals count the spaces spreading turns). A plain value: each game
// works on its own copies (see GoalSet), so nothing a game does reaches the level content.
class GoalData {
public:
    // Amount 0, no variant, colour None, kind None.
    GoalData() = default;
    GoalData(int amount, GoalVariantType variant, DizColor dizColor, BoardItemType boardItemType)
        : _amount(amount),
          _goalVariantType(variant),
          _dizColor(dizColor),
          _boardItemType(boardItemType) {}

    static GoalData ViaColor(int amount, DizColor dizColor) {
        return {amount, GoalVariantType::ByColor, dizColor, BoardItemType::None};
    }
    static GoalData ViaBoardItemType(int amount, BoardItemType boardItemType) {
        return {amount, GoalVariantType::ByBoardItemType, DizColor::None, boardItemType};
    }

    int Amount() const { return _amount; }
    GoalVariantType GetGoalVariantType() const { return _goalVariantType; }
    DizColor GetColor() const { return _dizColor; }
    BoardItemType GetBoardItemType() const { return _boardItemType; }

    // Overwrites the amount: soil and grass goals are sized from the populated board.
    void SetAutoCalculatedGoalAmount(int newAmount) { _amount = newAmount; }

    // 1 when a cleared item of this kind and colour counts toward the goal, else 0: by kind
    // when the masks share a bit, by colour when both colours are set and share a bit.
    int GetGoalChangeFromClearedItem(BoardItemType clearedType, DizColor clearedColor) const;

    // Whether spreading sizes this goal: a kind goal whose mask holds soil, or grass.
    bool CountsSoilSpaces() const { return CountsKind(BoardItemType::SoilSpace); }
    bool CountsGrassSpaces() const { return CountsKind(BoardItemType::GrassSpace); }

    friend bool operator==(const GoalData&, const GoalData&) = default;

private:
    bool CountsKind(BoardItemType kind) const {
        return _goalVariantType == GoalVariantType::ByBoardItemType &&
               AreTypesCompatible(_boardItemType, kind);
    }

    int _amount = 0;
    GoalVariantType _goalVariantType{};
    DizColor _dizColor = DizColor::None;
    BoardItemType _boardItemType = BoardItemType::None;
};
