#pragma once

#include <optional>
#include <vector>

#include "board/level/GoalData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// One goal of the HUD's goal row: the goal's icon with the count still to clear, or a
// check mark once nothing is left.
class UIGoalDisplay : public engine::Behaviour {
public:
    // One row of the template's icon table: the goals it draws and its picture.
    class GoalIconInfo {
    public:
        GoalIconInfo(GoalVariantType goalVariantType, DizColor color, BoardItemType boardItemType,
                     engine::Sprite goalIconSprite)
            : _goalVariantType(goalVariantType),
              _color(color),
              _boardItemType(boardItemType),
              _goalIconSprite(std::move(goalIconSprite)) {}
        static GoalIconInfo ForColor(DizColor color, engine::Sprite sprite) {
            return {GoalVariantType::ByColor, color, BoardItemType::None, std::move(sprite)};
        }
        static GoalIconInfo ForBoardItemType(BoardItemType type, engine::Sprite sprite) {
            return {GoalVariantType::ByBoardItemType, DizColor::None, type, std::move(sprite)};
        }

        // Same variant, and the goal's kind mask (or colour) holds every flag of this
        // row's; other variants never match.
        bool IsForGoalData(const GoalData& goalData) const;
        const engine::Sprite& GoalIconSprite() const { return _goalIconSprite; }

    private:
        GoalVariantType _goalVariantType;
        DizColor _color;
        BoardItemType _boardItemType;
        engine::Sprite _goalIconSprite;
    };

    // The template's parts.
    void SetGoalIconInfos(std::vector<GoalIconInfo> infos) { _goalIconInfos = std::move(infos); }
    void SetParts(engine::Image* iconImage, engine::Text* countDownText,
                  engine::GameObject* countDownTextHolder, engine::GameObject* checkMarkHolder);

    // The icon of the first table row made for the goal; without one the template's icon
    // stays and the engine warns.
    void ShowGoal(const GoalData& goalData);
    // The count still to clear; 0 or less shows the check mark, and the goal-complete
    // sound plays as the check mark appears (not again while it stays).
    void SetValue(int remainingProgress);
    // A flying goal item arrived. engine::ArgumentOutOfRangeException "Tried to decrement
    // goal display with a zero or negative value" for a count of 0 or less.
    void DecrementValue(int valueToDecrementBy);

    int CurrentValue() const { return _currentValue; }
    bool ShowsCheckMark() const;
    engine::Image* IconImage() const { return _iconImage.Get(); }
    engine::Text* CountDownText() const { return _countDownText.Get(); }

private:
    std::vector<GoalIconInfo> _goalIconInfos;
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _countDownText;
    engine::Ref<engine::GameObject> _countDownTextHolder;
    engine::Ref<engine::GameObject> _checkMarkHolder;
    int _currentValue = 0;
    bool _completed = false;
};
