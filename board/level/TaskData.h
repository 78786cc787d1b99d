#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "foundation/text/EnumNames.h"

// A task of the home screen's task bar, completed by winning the level it is paired with.
// Its id is authored in the task file and never changes, so the completed-task records
// stored on the device keep matching it from run to run.
class TaskData {
public:
    enum class AccentColor : int {
        Grey = -1,
        Purple = 1,
        Yellow = 2,
        Orange = 3,
        Blue = 4,
    };

    struct Fields {
        std::string id;
        std::string name;  // "<br>" marks a line break
        engine::Sprite icon;
        AccentColor accentColor = AccentColor::Grey;
        // The resource path of the reward's inventory bundle, if the task has a reward.
        std::optional<std::string> inventoryBundle;
        bool shouldShowLootBox = false;
        engine::Sprite iconForGameWon;
        std::string textForGameWon;  // "<br>" marks a line break
    };

    explicit TaskData(Fields fields) : _fields(std::move(fields)) {}

    // The stable authored id.
    const std::string& UniqueId() const { return _fields.id; }
    // The task's text with every "<br>" turned into a line break.
    std::string Description() const;
    const engine::Sprite& ImageContent() const { return _fields.icon; }
    AccentColor ColorTag() const { return _fields.accentColor; }
    const std::optional<std::string>& RewardInventoryBundle() const {
        return _fields.inventoryBundle;
    }
    // Only a task with a reward can show it through a loot box.
    bool ShouldShowRewardsInALootBox() const {
        return _fields.inventoryBundle.has_value() && _fields.shouldShowLootBox;
    }
    const engine::Sprite& IconForGameWon() const { return _fields.iconForGameWon; }
    std::string TextForGameWon() const;

    // Every "<br>" of `text` replaced by a newline.
    static std::string ReplaceLineBreaks(const std::string& text);

private:
    Fields _fields;
};

template <>
struct KeloUtilities::EnumNames<TaskData::AccentColor> {
    using T = TaskData::AccentColor;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::Grey, "Grey"},     E{T::Purple, "Purple"}, E{T::Yellow, "Yellow"},
        E{T::Orange, "Orange"}, E{T::Blue, "Blue"},
    };
};
