#pragma once

#include <optional>

#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "home/InventoryBundle.h"

class HomeSceneUIManager;
class TaskBar;
class TaskCard;
class WorldController;

// The celebration of a task won: the card (already out of the bar, under the home screen)
// rises to the screen's centre with a spin, shows its large face, flies off the bottom,
// the reward is granted (at once, or through the loot box and the reward cards), the
// world's diorama moves to its new stage and the card is filed among the done cards.
//
// The reward and the task's done mark are stored in one transaction, so a run cut short
// (the app killed) either granted and marked the task, and the card is not offered again,
// or did neither, and the whole celebration runs again on the next visit.
class TaskCompletionCommand : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr float RISE_DURATION = 0.77f;
    static constexpr float LARGE_DELAY = 0.8f;
    static constexpr float LARGE_SHOWN = 3.0f;
    static constexpr float FLY_OUT_DURATION = 0.7f;
    // Below the screen's bottom edge, measured from its centre.
    static constexpr float FLY_OUT_Y = -1500.0f;

    TaskCompletionCommand(TaskCard* taskCard, TaskBar* taskBar, WorldController* world,
                          HomeSceneUIManager* ui);

protected:
    void WillExecute() override;

private:
    KeloDesignPatterns::Command::CommandPtr Rise(bool lootBox);
    KeloDesignPatterns::Command::CommandPtr Spin(bool lootBox);
    KeloDesignPatterns::Command::CommandPtr FlyOut(bool waited);
    void AddReward(bool lootBox);
    // Grants the reward and marks the task done, in one store transaction.
    static void GrantAndComplete(const engine::Ref<HomeSceneUIManager>& ui,
                                 const engine::Ref<TaskCard>& card,
                                 const std::optional<Solvane::Inventory::InventoryBundle>& bundle);

    engine::Ref<TaskCard> _taskCardToComplete;
    engine::Ref<TaskBar> _taskBar;
    engine::Ref<WorldController> _world;
    engine::Ref<HomeSceneUIManager> _ui;
};
