/*
 * Each test records a fall as a list of steps and plays it on a bare game object, one engine frame
 * at a time. The main test builds the same steps twice, once as a tree of general commands and
 * once as the single fall command, and steps both on a shared clock so that any drift shows on the
 * frame where it begins. The other two interrupt a fall, by cancelling it or by destroying its
 * target, and check how it ends. Listeners are attached before Execute so that an early end is not
 * missed.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "presentation/BoardItemVisualFallCommand.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;
using solvane::testing::Near;

// One leg of a path, in the order AddStep takes its arguments. The delay is waited out before the
// leg starts, and the target is an absolute position, not an offset from the leg before.
struct FallStep {
    float spawnDelay;
    Vector3 target;
    float duration;
    bool regrows;
};

class BoardItemVisualFallCommandTest : public solvane::testing::EngineFixture {
protected:
    // The same path as a tree of the general commands: a serial of a wait and
    // a move tween (with the growth beside it) per step.
    static CommandPtr AsCommandTree(GameObject* object, const std::vector<FallStep>& steps) {
        auto serial = std::make_shared<SerialCommand>();
        for (const FallStep& step : steps) {
            // A leg without a delay adds no wait at all, so its move follows directly on the one
            // before.
            if (step.spawnDelay > 0)
                serial->AddCommand(std::make_shared<WaitCommand>(step.spawnDelay));
            auto move = std::make_shared<GameObjectZestMoveTo>(object, step.target, step.duration);
            if (step.regrows) {
                // Growth and move share one duration and run in parallel, so the serial goes on to
                // the next leg when both are over. A path with two growing legs, like the new diz,
                // starts a second scale tween towards full size on its second leg.
                auto motion = std::make_shared<ParallelCommand>();
                motion->AddCommand(std::make_shared<GameObjectZestScaleTo>(
                    object, Vector3::One(), step.duration, engine::EaseType::BackOut));
                motion->AddCommand(move);
                serial->AddCommand(motion);
            } else {
                serial->AddCommand(move);
            }
        }
        return serial;
    }

    // Takes the same list as AsCommandTree, so a case describes its path once and both players get
    // identical numbers.
    static std::shared_ptr<BoardItemVisualFallCommand> AsFall(GameObject* object,
                                                              const std::vector<FallStep>& steps) {
        auto fall = std::make_shared<BoardItemVisualFallCommand>(object->GetTransform());
        for (const FallStep& step : steps)
            fall->AddStep(step.spawnDelay, step.target, step.duration, step.regrows);
        return fall;
    }

    // The scale applies to x and y only; z stays 1, which matches the full size the growth ends
    // at.
    static GameObject* MakeDiz(const char* name, const Vector3& at, float scale) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        object->GetTransform()->SetLocalScale({scale, scale, 1});
        return object;
    }
};

// The recorded path plays frame for frame as the command tree it replaces:
// the same positions and scales on every frame, and the same frame to end.
TEST_F(BoardItemVisualFallCommandTest, PlaysLikeTheCommandTreeItReplaces) {
    struct Case {
        const char* name;
        float startScale;
        std::vector<FallStep> steps;
    };
    // The cases cover a lone leg, several legs in a row, a delay before the first leg with growth,
    // and a delay between two legs. The longest path takes 0.28 + 0.14 + 0.098 = 0.518 s.
    const Case cases[] = {
        {"one step", 1.0f, {{0, {0, 3, 0}, 0.14f, false}}},
        {"shortening steps",
         1.0f,
         {{0, {0, 3, 0}, 0.14f, false},
          {0, {0, 2, 0}, 0.098f, false},
          {0, {0, 1, 0}, 0.0686f, false}}},
        {"a new diz: delayed, growing in",
         0.2f,
         {{0.28f, {0, 3, 0}, 0.14f, true}, {0, {0, 2, 0}, 0.098f, true}}},
        {"a slide aside, then a delay mid-path",
         1.0f,
         {{0, {1, 3, 0}, 0.14f, false}, {0.14f, {1, 2, 0}, 0.098f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* reference = MakeDiz("reference", {0, 4, 0}, c.startScale);
        GameObject* recorded = MakeDiz("recorded", {0, 4, 0}, c.startScale);
        CommandPtr tree = AsCommandTree(reference, c.steps);
        auto fall = AsFall(recorded, c.steps);
        bool treeDone = false;
        bool fallDone = false;
        tree->CompleteEvent().Add([&](auto&) { treeDone = true; });
        fall->CompleteEvent().Add([&](auto&) { fallDone = true; });
        // Both start before the first frame is stepped, so they see the same frame times
        // throughout.
        tree->Execute();
        fall->Execute();
        for (int frame = 0; frame < 90; ++frame) {
            SCOPED_TRACE(frame);
            // The first comparison comes before any Step, so it also covers what Execute itself
            // does to the position and scale. ASSERT stops the test at the first differing frame
            // instead of repeating the failure for the rest.
            ASSERT_TRUE(
                Near(recorded->GetTransform()->Position(), reference->GetTransform()->Position()));
            ASSERT_TRUE(Near(recorded->GetTransform()->LocalScale(),
                             reference->GetTransform()->LocalScale()));
            ASSERT_EQ(fallDone, treeDone);
            Step();
        }
        // The loop would also pass if neither side ever ended, since it only compares the two
        // flags. This shows that the fall did finish within the 90 frames.
        EXPECT_TRUE(fallDone);
        EXPECT_TRUE(Near(recorded->GetTransform()->Position(), c.steps.back().target));
        engine::Object::DestroyImmediate(reference);
        engine::Object::DestroyImmediate(recorded);
    }
}

TEST_F(BoardItemVisualFallCommandTest, CancelStopsWhereItStandsWithoutCompleting) {
    GameObject* diz = MakeDiz("diz", {0, 4, 0}, 1.0f);
    // The second leg matters here: a cancel that stopped only the current tween would let the
    // visual travel on to y = 2.
    auto fall = AsFall(diz, {{0, {0, 3, 0}, 0.14f, false}, {0, {0, 2, 0}, 0.14f, false}});
    bool completed = false;
    bool cancelled = false;
    fall->CompleteEvent().Add([&](auto&) { completed = true; });
    fall->CanceledEvent().Add([&](auto&) { cancelled = true; });
    fall->Execute();
    StepFrames(3);
    const float stoppedAt = diz->GetTransform()->Position().y;
    // Proves that the fall was under way. Without it the final comparison would also hold for a
    // visual that never moved.
    EXPECT_LT(stoppedAt, 4.0f);
    fall->Cancel();
    StepFrames(30);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(diz->GetTransform()->Position().y, stoppedAt);
}

// A visual destroyed mid-fall ends the fall (nothing waits on it forever) and
// the rest of the path touches nothing.
TEST_F(BoardItemVisualFallCommandTest, ATargetDestroyedMidFallEndsIt) {
    // The fall has to end whether or not the tween manager itself stops the tweens of destroyed
    // targets, so both settings are played.
    for (bool watchdog : {false, true}) {
        SCOPED_TRACE(watchdog ? "watchdog on" : "watchdog off");
        engine::TweenManager::Require().SetStopTweensOfDestroyedTargets(watchdog);
        GameObject* diz = MakeDiz("diz", {0, 4, 0}, 1.0f);
        // The second leg has a delay of its own, so the path still holds a wait and a move when
        // its target goes.
        auto fall = AsFall(diz, {{0, {0, 3, 0}, 0.14f, false}, {0.1f, {0, 2, 0}, 0.14f, false}});
        bool ended = false;
        // Completing and cancelling both count as an end here; the test leaves open which of them
        // is raised.
        fall->CompleteEvent().Add([&](auto&) { ended = true; });
        fall->CanceledEvent().Add([&](auto&) { ended = true; });
        fall->Execute();
        StepFrames(2);
        engine::Object::Destroy(diz);
        StepFrames(60);
        EXPECT_TRUE(ended);
    }
}

}  // namespace
