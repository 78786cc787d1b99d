/*
 * Plays the celebration of one finished task as a series of steps built when the command starts.
 * The card rises and spins to the centre, shows its large face, gives its reward and returns to
 * the bar among the done cards. The reward step has two forms: a plain fly-out followed by the
 * grant, or a loot box cover that is handed the grant as a callback. Steps run long after they are
 * built, so they hold refs and test them again before use.
 */
#include "home/tasks/TaskCompletionCommand.h"

#include <memory>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestRotateTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/audio/AudioPlayer.h"
#include "home/IgpuInventoryBundleHelper.h"
#include "home/ProgressionController.h"
#include "home/screen/HomeSceneUIManager.h"
#include "home/screen/WorldController.h"
#include "home/tasks/TaskBar.h"
#include "home/tasks/TaskCard.h"

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;
using KeloDesignPatterns::Command::WaitCommand;
using KeloDesignPatterns::Command::WaitUntilConditionMetCommand;
using Solvane::Inventory::IgpuInventoryBundleHelper;
using Solvane::Inventory::InventoryBundle;

namespace {

// One step of the spin: the card's local Euler angles, reached in `duration`.
struct SpinStep {
    float yDegrees;
    float duration;
    engine::EaseType ease;
};

// The angles are absolute targets, not increments. The turn speeds up towards 180 and slows down
// towards 360, and the last step ends at 0, so the card is left facing forward. The six steps take
// 0.77 s together.
constexpr SpinStep SPIN[] = {
    {-30.0f, 0.16f, engine::EaseType::QuadOut}, {0.0f, 0.025f, engine::EaseType::Linear},
    {180.0f, 0.15f, engine::EaseType::QuadIn},  {360.0f, 0.15f, engine::EaseType::QuadOut},
    {30.0f, 0.025f, engine::EaseType::Linear},  {0.0f, 0.26f, engine::EaseType::BackOut},
};

// Wraps a function as a command, for places such as a CommandList that take commands and not bare
// functions.
CommandPtr Action(std::function<void()> action) {
    return std::make_shared<FrameworkSimpleCommand>(std::move(action));
}

}  // namespace

TaskCompletionCommand::TaskCompletionCommand(TaskCard* taskCard, TaskBar* taskBar,
                                             WorldController* world, HomeSceneUIManager* ui)
    : _taskCardToComplete(taskCard), _taskBar(taskBar), _world(world), _ui(ui) {}

void TaskCompletionCommand::WillExecute() {
    TaskCard* card = _taskCardToComplete.Get();
    // With the card or the screen gone no step is added. Rise, Spin, FlyOut and AddReward use the
    // card without testing it again and rely on this check.
    if (!card || !_ui.IsAlive())
        return;
    const bool lootBox = card->ShouldShowLootBox();
    // Local copies for the lambdas, which capture these refs instead of the command itself.
    engine::Ref<HomeSceneUIManager> ui = _ui;
    engine::Ref<TaskCard> cardRef = _taskCardToComplete;
    engine::Ref<TaskBar> bar = _taskBar;
    engine::Ref<WorldController> world = _world;

    AddAction([ui] {
        if (HomeSceneUIManager* screen = ui.Get())
            screen->SetCanvasSortingOrder(1);
    });
    AddCommand(Rise(lootBox));
    AddCommand(std::make_shared<WaitCommand>(LARGE_DELAY));
    AddAction([cardRef] {
        if (TaskCard* shown = cardRef.Get())
            shown->GoToAnimatorState(TaskCard::ANIMATOR_STATE_LARGE);
    });
    AddCommand(std::make_shared<WaitCommand>(LARGE_SHOWN));
    // Stands before the step that updates the saga and the page, so those wait until the card has
    // flown out or the loot box cover is done.
    AddReward(lootBox);
    AddAction([ui, cardRef, world] {
        HomeSceneUIManager* screen = ui.Get();
        if (!screen)
            return;
        if (ProgressionController* progression = screen->Context().progression)
            progression->UpdateSagaLevelAnimationTo();
        if (WorldController* page = world.Get())
            page->ShowCurrentStage();
        // Already stored with the reward; a no-op then, kept for a reward step that could
        // not run.
        if (TaskCard* shown = cardRef.Get())
            shown->CompleteTask();
        screen->ToggleOverlay(false);
    });
    // The order matters: the done look ends the large state, staging puts the card into the row of
    // done cards below the bar, and the small scale is set once it is there. The animated
    // re-arrange comes last and brings the card up from that starting place.
    AddAction([cardRef, bar] {
        TaskCard* shown = cardRef.Get();
        TaskBar* taskBar = bar.Get();
        if (!shown || !taskBar)
            return;
        shown->ShowAsCompleted(true);
        taskBar->StageCardToCompletedContainer(shown);
        shown->ScaleToSmall();
        taskBar->RearrangeAllCards(true);
    });
    // A step of its own, so the sorting order goes back to 0 even when the step before it returned
    // early because the card or the bar was gone.
    AddAction([ui] {
        if (HomeSceneUIManager* screen = ui.Get())
            screen->SetCanvasSortingOrder(0);
    });
}

// Overlay, move, growth and spin start together. The scale goes to 1, the full size, from the
// small scale used in the bar.
CommandPtr TaskCompletionCommand::Rise(bool lootBox) {
    engine::GameObject* object = _taskCardToComplete->GetGameObject();
    // Read while the steps are built and passed on as the z of the target, whose x and y are the
    // centre.
    const float depth = object->GetTransform()->Position().z;
    engine::Ref<HomeSceneUIManager> ui = _ui;
    return std::make_shared<ParallelCommand>(CommandList{
        Action([ui] {
            if (HomeSceneUIManager* screen = ui.Get())
                screen->ToggleOverlay(true);
        }),
        std::make_shared<GameObjectZestMoveTo>(object, engine::Vector3(0.0f, 0.0f, depth),
                                               RISE_DURATION, engine::EaseType::QuadInOut, 0.0f,
                                               true, true),
        std::make_shared<GameObjectZestScaleTo>(object, engine::Vector3(1.0f, 1.0f, 1.0f),
                                                RISE_DURATION, engine::EaseType::QuadOut),
        Spin(lootBox),
    });
}

CommandPtr TaskCompletionCommand::Spin(bool lootBox) {
    engine::GameObject* object = _taskCardToComplete->GetGameObject();
    auto spin = std::make_shared<SerialCommand>();
    // The sound is the first entry of the series, so it starts with the first turn; without an
    // audio player the spin runs silently.
    spin->AddAction([lootBox] {
        if (AudioPlayer* audio = AudioPlayer::Instance())
            audio->PlaySFX(lootBox ? AudioPlayer::SFX_IDs::RewardCard_LootBoxReveal
                                   : AudioPlayer::SFX_IDs::RewardCard_BasicReveal);
    });
    for (const SpinStep& step : SPIN) {
        spin->AddCommand(std::make_shared<GameObjectZestRotateTo>(
            object, engine::Vector3(0.0f, step.yDegrees, 0.0f), step.duration, step.ease, 0.0f,
            true, false, true));
    }
    return spin;
}

// The flag says whether the end of the flight is waited for: true when the grant follows it, false
// when the loot box cover opens while the card is still leaving.
CommandPtr TaskCompletionCommand::FlyOut(bool waited) {
    // From the screen's centre: the card is under the home screen's canvas.
    return std::make_shared<GameObjectZestMoveTo>(
        _taskCardToComplete->GetGameObject(), engine::Vector3(0.0f, FLY_OUT_Y, 0.0f),
        FLY_OUT_DURATION, engine::EaseType::QuadIn, 0.0f, true, waited);
}

void TaskCompletionCommand::AddReward(bool lootBox) {
    // The reward is read once, here, and copied into the callbacks, so the cover shows the same
    // bundle that is granted.
    const std::optional<InventoryBundle> bundle = _taskCardToComplete->RewardInventoryBundle();
    engine::Ref<HomeSceneUIManager> ui = _ui;
    engine::Ref<TaskCard> card = _taskCardToComplete;
    auto grant = [ui, card, bundle] { GrantAndComplete(ui, card, bundle); };
    if (!lootBox) {
        AddCommand(FlyOut(true));
        AddAction(grant);
        return;
    }
    CommandPtr flyOut = FlyOut(false);
    // Executed from inside an action, so the series goes straight on to the cover. The lambda's
    // copy of the pointer keeps the tween command alive.
    AddAction([flyOut] { flyOut->Execute(); });
    // Without a reward the cover still opens, with an empty bundle. The grant keeps the optional
    // itself, so it adds nothing to the inventory but still marks the task as done.
    AddAction([ui, bundle, grant] {
        if (HomeSceneUIManager* screen = ui.Get())
            screen->OpenLootBoxCover(bundle.value_or(InventoryBundle()), grant);
    });
    // A destroyed screen ends the wait too, since its cover could never report that it is done.
    // The test comes first, so the ref is not followed when it is dead.
    AddCommand(std::make_shared<WaitUntilConditionMetCommand>(
        [ui] { return !ui.IsAlive() || ui->IsCurrentLootBoxCoverDone(); }));
}

void TaskCompletionCommand::GrantAndComplete(const engine::Ref<HomeSceneUIManager>& ui,
                                             const engine::Ref<TaskCard>& taskCard,
                                             const std::optional<InventoryBundle>& bundle) {
    HomeSceneUIManager* screen = ui.Get();
    TaskCard* card = taskCard.Get();
    // Both or nothing: if either is gone, no reward is given and the task is not marked here.
    if (!screen || !card)
        return;
    // Lives until the function returns and so spans both the grant and the done mark. Stored
    // apart, a stop between the two could leave the reward given and the task still open, to be
    // celebrated and rewarded again.
    engine::PlayerPrefs::Batch oneTransaction;
    if (bundle && screen->Context().inventory)
        IgpuInventoryBundleHelper::IncrementAll(*screen->Context().inventory, *bundle);
    // Runs without a bundle or an inventory as well; otherwise a task with no reward would stay
    // open and CanCompleteNow would offer it again.
    card->CompleteTask();
}
