#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/CommandQueue.h"
#include "commands/queue/WaitCommand.h"
#include "commands/queue/WaitFramesCommand.h"
#include "commands/queue/WaitUntilConditionMetCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace kc = KeloDesignPatterns::Command;
using engine::GameObject;
using engine::Vector3;

namespace {

class Host : public engine::Behaviour {};

// A tree whose owner drops it right after starting it: a serial of a wait, a
// parallel of a tween, a frame wait and a condition poll, then an action. Each
// node is watched weakly, so the test sees whether anything outlives its run;
// the address sanitizer's leak check (on in the test build) backs this up when
// the process ends.
class CommandLeakTest : public solvane::testing::EngineFixture {
protected:
    void StartDroppedTree(bool conditionEverTrue) {
        box = GameObject::Create("Box");
        host = GameObject::Create("Host")->AddComponent<Host>();
        auto parallel = std::make_shared<kc::ParallelCommand>(kc::CommandList{
            std::make_shared<GameObjectZestMoveTo>(box, Vector3(1, 0, 0), 0.5f),
            std::make_shared<kc::WaitFramesCommand>(10),
            std::make_shared<kc::WaitUntilConditionMetCommand>(
                [this, conditionEverTrue] { return conditionEverTrue && ++polls > 20; })});
        auto root = std::make_shared<kc::SerialCommand>(
            kc::CommandList{std::make_shared<kc::WaitCommand>(host, 0.25f), parallel,
                            std::make_shared<kc::SimpleCommand>([this] { ++finished; })});
        Track(root);
        for (const auto& child : root->SubCommands())
            Track(child);
        for (const auto& child : parallel->SubCommands())
            Track(child);
        root->CompleteEvent().Add([this](kc::Command&) { ++completed; });
        root->Execute();
    }

    void Track(const kc::CommandPtr& command) { nodes.push_back(command); }

    int Alive() const {
        int alive = 0;
        for (const auto& node : nodes)
            alive += node.expired() ? 0 : 1;
        return alive;
    }

    GameObject* box = nullptr;
    Host* host = nullptr;
    int polls = 0;
    int finished = 0;
    int completed = 0;
    std::vector<std::weak_ptr<kc::Command>> nodes;
};

TEST_F(CommandLeakTest, ATreeThatRunsToItsEndIsReleased) {
    StartDroppedTree(true);
    EXPECT_EQ(Alive(), 7);
    StepFrames(120);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(CommandLeakTest, ATreeStillWaitingWhenTheApplicationGoesIsReleased) {
    StartDroppedTree(false);
    StepFrames(30);
    EXPECT_EQ(Alive(), 7);
    app.reset();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(CommandLeakTest, ATreeWaitingOnADestroyedHostEndsAndIsReleased) {
    StartDroppedTree(true);
    engine::Object::DestroyImmediate(host->GetGameObject());
    StepFrames(120);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(CommandLeakTest, ACancelledTreeIsReleased) {
    StartDroppedTree(false);
    StepFrames(20);
    auto root = nodes.front().lock();
    ASSERT_NE(root, nullptr);
    root->Cancel();
    root.reset();
    StepFrames(2);
    EXPECT_EQ(Alive(), 0);
}

TEST_F(CommandLeakTest, AQueueDroppedWithWorkPendingLeavesNothingBehind) {
    {
        kc::CommandQueue queue;
        auto wait = std::make_shared<kc::WaitCommand>(1.0f);
        Track(wait);
        queue.AddCommand(wait);
        queue.AddCommand(std::make_shared<kc::WaitFramesCommand>(3));
        Track(queue.QueuedCommands().back());
        queue.StartProcessingCommands();
    }
    // The dropped waiting command goes with the queue; the running wait is kept
    // by its routine until its time is up.
    EXPECT_EQ(Alive(), 1);
    EXPECT_TRUE(nodes.back().expired());
    StepFrames(61);
    EXPECT_EQ(Alive(), 0);
}

}  // namespace
