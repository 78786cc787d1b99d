#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HomeSceneBuilder.h"
#include "board/level/LevelCollection.h"
#include "board/level/LevelData.h"
#include "board/level/LevelScriptableObject.h"
#include "board/level/TaskData.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/LevelController.h"
#include "flow/scenes/HomeSceneDelegate.h"
#include "home/IgpuInventory.h"
#include "home/ProgressionController.h"
#include "home/screen/HomeSceneUIManager.h"
#include "home/tasks/TaskBar.h"
#include "home/tasks/TaskCard.h"
#include "home/tasks/TaskCardHorizontalLayoutGroup.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace solvane::testing {

// The home screen over a small saga of its own: world 1 of twelve levels with tasks where
// the test puts them, world 2 of three levels without. The saga's state lives in the
// preference store, so a test can "restart" by making the saga's objects anew over it.
class TaskFixture : public EngineFixture {
protected:
    static constexpr int WORLD_1_LEVELS = 12;
    static constexpr const char* CLAW_ICON = "Sprites/Tasks/RewardClaw";

    struct TaskOn {
        int level;
        TaskData::Fields fields;
    };

    static TaskData::Fields PlainTask(const std::string& id) {
        return TaskData::Fields{.id = id, .name = "Do " + id};
    }
    static TaskData::Fields RewardTask(const std::string& id, const std::string& bundle,
                                       bool lootBox) {
        TaskData::Fields fields = PlainTask(id);
        fields.inventoryBundle = bundle;
        fields.shouldShowLootBox = lootBox;
        return fields;
    }

    void TearDown() override {
        // The scene goes first: its cards hold the saga's objects.
        app.reset();
        Forget();
        _relaunchedStore.reset();
        EngineFixture::TearDown();
    }

    // The saga's objects made anew over what is stored, as on a new run.
    void MakeSaga(const std::vector<TaskOn>& tasks) {
        _tasks = tasks;
        Forget();
        std::vector<LevelTaskPair> pairs;
        for (int level = 1; level <= WORLD_1_LEVELS; ++level) {
            std::shared_ptr<const TaskData> task;
            for (const TaskOn& on : tasks) {
                if (on.level == level)
                    task = std::make_shared<const TaskData>(on.fields);
            }
            pairs.emplace_back(Level("w1_" + std::to_string(level)), task);
        }
        std::vector<LevelTaskPair> second;
        for (int level = 1; level <= 3; ++level)
            second.emplace_back(Level("w2_" + std::to_string(level)), nullptr);
        std::vector<std::shared_ptr<const LevelCollection>> worlds{
            std::make_shared<const LevelCollection>("world_1", "One", "", SolvaneTheme::World_01,
                                                    std::move(pairs)),
            std::make_shared<const LevelCollection>("world_2", "Two", "", SolvaneTheme::World_02,
                                                    std::move(second))};
        catalogue = std::make_unique<LevelController>(std::move(worlds));
        progression = std::make_unique<ProgressionController>(*catalogue);
        inventory = std::make_unique<IgpuInventory>();
    }
    void Restart() { MakeSaga(_tasks); }

    // The process ends where it stands: no further frame runs, nothing is saved on the way
    // out; then a new one starts over the store `store` (a second connection to the same
    // file sees what a new process would).
    void KillAndRelaunch(std::shared_ptr<engine::IPrefsStore> store) {
        app.reset();
        Forget();
        _relaunchedStore = std::make_unique<engine::ScopedPrefsStore>(std::move(store));
        StartApplication();
        Restart();
    }

    void SetWon(int maxSagaLevelCompleted, int animatedTo) {
        progression->SetMaxSagaLevelCompleted(maxSagaLevelCompleted);
        progression->SetMaxSagaLevelAnimatedTo(animatedTo);
    }

    // The home scene, built and through its first frames.
    void OpenHome() {
        const SceneContext context{catalogue.get(), progression.get(), inventory.get()};
        engine::SceneManager::RegisterScene("TaskHome", [context](engine::Scene& scene) {
            HomeSceneBuilder::Build(scene, context);
        });
        engine::SceneManager::LoadScene("TaskHome");
        StepFrames(2);
        home = HomeSceneDelegate::Instance() ? HomeSceneDelegate::Instance()->UIManager() : nullptr;
        bar = engine::Object::FindObjectOfType<TaskBar>();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(bar, nullptr);
    }

    // The levels of the cards of a row, front first.
    static std::vector<int> Levels(const TaskCardHorizontalLayoutGroup* row) {
        std::vector<int> levels;
        for (const TaskCard* card : row->Cards())
            levels.push_back(card->GlobalLevelNumber());
        return levels;
    }
    TaskCard* CardOf(int level) const {
        for (TaskCardHorizontalLayoutGroup* row : {bar->FrontContainer(), bar->BackContainer()}) {
            for (TaskCard* card : row->Cards())
                if (card->GlobalLevelNumber() == level)
                    return card;
        }
        return nullptr;
    }

    void StepFor(double seconds) {
        const double until = engine::Time::ElapsedTimeAsDouble() + seconds;
        while (engine::Time::ElapsedTimeAsDouble() < until - 1e-9)
            Step();
    }
    void Tap() {
        const engine::Vector2 at{100.0f, 100.0f};
        engine::PointerInput::Require().QueueDown(engine::PointerInput::FIRST_TOUCH_ID, at);
        Step();
        engine::PointerInput::Require().QueueUp(engine::PointerInput::FIRST_TOUCH_ID, at);
        Step();
    }
    int Claws() { return inventory->GetIgpuNum(IGPUType::Claw); }

    ScopedResourceRoots roots;
    engine::ScopedPrefsStore prefs;
    std::unique_ptr<LevelController> catalogue;
    std::unique_ptr<ProgressionController> progression;
    std::unique_ptr<IgpuInventory> inventory;
    HomeSceneUIManager* home = nullptr;
    TaskBar* bar = nullptr;

private:
    static std::shared_ptr<const LevelScriptableObject> Level(const std::string& name) {
        LevelData data;
        data.SetMoves(10);
        return std::make_shared<const LevelScriptableObject>(name, std::move(data));
    }
    void Forget() {
        inventory.reset();
        progression.reset();
        catalogue.reset();
    }

    std::vector<TaskOn> _tasks;
    std::unique_ptr<engine::ScopedPrefsStore> _relaunchedStore;
};

}  // namespace solvane::testing
