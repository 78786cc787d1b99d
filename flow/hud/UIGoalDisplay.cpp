/*
 * Shows one goal as an icon with either the remaining count or a check mark. ShowGoal picks the
 * icon from the table given to the display, and SetValue switches between count and check mark.
 * DecrementValue goes through SetValue too, so both ways of changing the number share the same
 * completion logic.
 */
#include "flow/hud/UIGoalDisplay.h"

#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/audio/AudioPlayer.h"
#include "foundation/text/EnumUtils.h"

using KeloUtilities::EnumUtils;

bool UIGoalDisplay::GoalIconInfo::IsForGoalData(const GoalData& goalData) const {
    // Colour and item type are separate kinds of goal, so an entry of the other kind is ruled out
    // before its value is compared.
    if (goalData.GetGoalVariantType() != _goalVariantType)
        return false;
    switch (_goalVariantType) {
        case GoalVariantType::ByBoardItemType:
            return EnumUtils::Has(goalData.GetBoardItemType(), _boardItemType);
        case GoalVariantType::ByColor:
            return EnumUtils::Has(goalData.GetColor(), _color);
    }
    // Reached only if the variant holds a value outside the two cases.
    return false;
}

void UIGoalDisplay::SetParts(engine::Image* iconImage, engine::Text* countDownText,
                             engine::GameObject* countDownTextHolder,
                             engine::GameObject* checkMarkHolder) {
    _iconImage = iconImage;
    _countDownText = countDownText;
    _countDownTextHolder = countDownTextHolder;
    _checkMarkHolder = checkMarkHolder;
}

void UIGoalDisplay::ShowGoal(const GoalData& goalData) {
    for (const GoalIconInfo& info : _goalIconInfos) {
        if (!info.IsForGoalData(goalData))
            continue;
        if (engine::Image* icon = _iconImage.Get())
            icon->SetSprite(info.GoalIconSprite());
        return;
    }
    // No entry matched: the icon keeps its earlier sprite and the log names the goal that needs a
    // table entry.
    engine::Log::Warning("Dont know how to show icon for goal type. BoardItemType: " +
                         EnumUtils::ToString(goalData.GetBoardItemType()) +
                         " Color: " + EnumUtils::ToString(goalData.GetColor()));
}

void UIGoalDisplay::SetValue(int remainingProgress) {
    // Stored as given, even below zero, because DecrementValue subtracts from it next time.
    _currentValue = remainingProgress;
    const bool complete = remainingProgress <= 0;
    // The sound plays only on the step into completion: going from 2 to 0 plays it, and a further
    // step to -1 does not. A value above zero clears the flag, so a later completion plays it
    // again.
    if (complete && !_completed) {
        if (AudioPlayer* audio = AudioPlayer::Instance())
            audio->PlaySFX(AudioPlayer::SFX_IDs::Goal_Complete);
    }
    _completed = complete;
    if (engine::GameObject* checkMark = _checkMarkHolder.Get())
        checkMark->SetActive(complete);
    if (engine::GameObject* countDown = _countDownTextHolder.Get())
        countDown->SetActive(!complete);
    // A completed goal keeps its old text, which is out of sight because the holder was just
    // switched off.
    if (!complete) {
        if (engine::Text* text = _countDownText.Get())
            text->SetText(std::to_string(remainingProgress));
    }
}

void UIGoalDisplay::DecrementValue(int valueToDecrementBy) {
    // Thrown before anything changes, so the display keeps its value.
    if (valueToDecrementBy <= 0)
        throw engine::ArgumentOutOfRangeException(
            "valueToDecrementBy", "Tried to decrement goal display with a zero or negative value");
    // Taking 3 from 2 gives -1, which SetValue treats as complete, just like 0.
    SetValue(_currentValue - valueToDecrementBy);
}

bool UIGoalDisplay::ShowsCheckMark() const {
    const engine::GameObject* checkMark = _checkMarkHolder.Get();
    // False when there is no check mark object.
    return checkMark && checkMark->ActiveSelf();
}
