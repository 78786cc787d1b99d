/*
 * Exercises a command that shakes an object's position, scale or rotation through a series of
 * short tweens around cached values. A finite shake ends with a setter that restores the cached
 * value; an endless one ends each cycle with an action that adds the next. The children are built
 * in Execute, so tests run the command first and then read the random targets from its children.
 * Bounds are checked rather than exact targets, and frames are stepped only where timing matters.
 */
#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "commands/effects/GameObjectZestShakeTo.h"
#include "commands/setters/GameObjectSetPosition.h"
#include "commands/setters/GameObjectSetRotation.h"
#include "commands/setters/GameObjectSetScale.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestRotateTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace kc = KeloDesignPatterns::Command;
using engine::EaseType;
using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

constexpr const char* NO_STEPS = "Tried to create a shake with a frequency of zero or less.";
// 1/16 s frames add up exactly.
constexpr double FRAME = 0.0625;

class GameObjectZestShakeToTest : public solvane::testing::EngineFixture {
protected:
    // The three attributes get clearly different values, so a shake that caches or restores the
    // wrong one shows up. The tests below repeat these numbers as the expected cached values.
    void SetUp() override {
        EngineFixture::SetUp();
        box = GameObject::Create("Box");
        box->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
        box->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
        box->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    }

    // The value tween of a tween-command child.
    template <typename TCommand>
    static const engine::Vector3Tween& TweenOf(const kc::CommandPtr& child) {
        // The cast also checks that the step was built with the tween command belonging to the
        // shaken attribute.
        auto* command = dynamic_cast<TCommand*>(child.get());
        EXPECT_NE(command, nullptr);
        // The reference points into the command's own tween, so it must not be used after that
        // child is gone.
        return *command->ZestTween();
    }

    GameObject* box = nullptr;
    EventLog log;
};

// 0.5 s at 20 steps per second gives 10 steps of 0.05 s, followed by one setter that restores the
// position.
TEST_F(GameObjectZestShakeToTest, APositionShakeJittersAroundTheCachedPositionAndRestoresIt) {
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(0.1f, 0.1f, 0), 0.5f, 20.0f,
                                                         ZestShakeAttribute::Position);
    EXPECT_EQ(shake->StepCount(), 10);
    // Moved after construction: the cached position is the one restored.
    box->GetTransform()->SetLocalPosition(Vector3(5, 5, 5));
    shake->Execute();
    const kc::CommandList& children = shake->SubCommands();
    ASSERT_EQ(children.size(), 11u);
    bool moved = false;
    for (std::size_t i = 0; i < 10; ++i) {
        const auto& tween = TweenOf<GameObjectZestMoveTo>(children[i]);
        EXPECT_NEAR(tween.Duration(), 0.05f, 1e-6f);
        // Measured from the position cached at construction. Jitter around the current (5, 5, 5)
        // would give offsets near 4 and fail the bounds.
        const Vector3 offset = tween.TargetValue() - Vector3(1, 2, 3);
        EXPECT_LE(std::fabs(offset.x), 0.1f + 1e-6f);
        EXPECT_LE(std::fabs(offset.y), 0.1f + 1e-6f);
        // A strength of 0 on an axis must leave it exactly at the cached value, hence no
        // tolerance.
        EXPECT_EQ(offset.z, 0.0f);
        moved = moved || offset.x != 0.0f || offset.y != 0.0f;
    }
    // Guards against a shake whose targets all equal the cached position, which would satisfy
    // every bound above.
    EXPECT_TRUE(moved);
    EXPECT_NE(dynamic_cast<GameObjectSetPosition*>(children[10].get()), nullptr);
}

TEST_F(GameObjectZestShakeToTest, AFiniteShakeLastsItsDurationAndEndsOnTheCachedValue) {
    struct Case {
        ZestShakeAttribute attribute;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        Vector3 (*read)(const engine::Transform&);
        Vector3 cached;
    };
    const Case cases[] = {
        {ZestShakeAttribute::Position, [](const engine::Transform& t) { return t.LocalPosition(); },
         Vector3(1, 2, 3)},
        {ZestShakeAttribute::Scale, [](const engine::Transform& t) { return t.LocalScale(); },
         Vector3(2, 2, 2)},
        {ZestShakeAttribute::Rotation,
         [](const engine::Transform& t) { return t.LocalEulerAngles(); }, Vector3(0, 0, 30)},
    };
    for (const Case& c : cases) {
        log.TakeText();
        // 8 steps of 1/16 s, each after a delay of 1/16 s: one second in all.
        auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(0.5f, 0.5f, 5), 0.5f,
                                                             16.0f, c.attribute, EaseType::Linear,
                                                             true, false, 0.0625f);
        Watch(*shake, log, "shake");
        shake->Execute();
        // Gives up the test's only reference, so the running shake must stay alive by other means
        // until it completes.
        shake.reset();
        // The full second is 16 frames: after 15 nothing may have been reported, and the next one
        // must bring the completion. Each pass leaves the box on its cached value, so the next
        // shake starts from the same state.
        app->StepFrames(15, FRAME);
        EXPECT_EQ(log.Text(), "") << static_cast<int>(c.attribute);
        app->StepFrames(1, FRAME);
        EXPECT_EQ(log.TakeText(), "shake:complete") << static_cast<int>(c.attribute);
        EXPECT_TRUE(Vector3::ApproximatelyEqual(c.read(*box->GetTransform()), c.cached, 1e-4f))
            << static_cast<int>(c.attribute);
    }
}

TEST_F(GameObjectZestShakeToTest, ScaleAndRotationStepsTargetTheirOwnAttribute) {
    // 0.25 s at 16 steps per second makes 4 steps, so index 4 holds the restoring setter. With
    // equal strengths and the default uniform mode, one random factor serves all axes and the
    // three components must match exactly.
    auto uniform = std::make_shared<GameObjectZestShakeTo>(box, Vector3(0.5f, 0.5f, 0.5f), 0.25f,
                                                           16.0f, ZestShakeAttribute::Scale);
    uniform->Execute();
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 target =
            TweenOf<GameObjectZestScaleTo>(uniform->SubCommands()[i]).TargetValue();
        EXPECT_EQ(target.x, target.y);
        EXPECT_EQ(target.x, target.z);
    }
    EXPECT_NE(dynamic_cast<GameObjectSetScale*>(uniform->SubCommands()[4].get()), nullptr);
    // Cancelled before the next shake is built, so that two shakes do not drive the box at the
    // same time.
    uniform->Cancel();

    // The false argument turns uniform mode off, which gives each axis its own random value. One
    // differing step out of four is enough, so a chance match in a single step does no harm.
    auto loose =
        std::make_shared<GameObjectZestShakeTo>(box, Vector3(0.5f, 0.5f, 0.5f), 0.25f, 16.0f,
                                                ZestShakeAttribute::Scale, EaseType::Linear, false);
    loose->Execute();
    bool differs = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 target =
            TweenOf<GameObjectZestScaleTo>(loose->SubCommands()[i]).TargetValue();
        differs = differs || target.x != target.y || target.y != target.z;
    }
    EXPECT_TRUE(differs);
    loose->Cancel();

    auto turn = std::make_shared<GameObjectZestShakeTo>(box, Vector3(0, 0, 10), 0.25f, 16.0f,
                                                        ZestShakeAttribute::Rotation);
    turn->Execute();
    const Vector3 target = TweenOf<GameObjectZestRotateTo>(turn->SubCommands()[0]).TargetValue();
    // The target lies between 20 and 40 degrees around the cached 30, far enough from 0 and 360
    // that no wrapping disturbs the comparison.
    EXPECT_NEAR(target.z, 30.0f, 10.0f + 1e-4f);
    EXPECT_EQ(target.x, 0.0f);
    EXPECT_NE(dynamic_cast<GameObjectSetRotation*>(turn->SubCommands()[4].get()), nullptr);
    turn->Cancel();
}

TEST_F(GameObjectZestShakeToTest, ADecayingShakeShrinksEveryStepBy066) {
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(1, 1, 1), 1.0f, 12.0f,
                                                         ZestShakeAttribute::Position,
                                                         EaseType::Linear, true, true);
    shake->Execute();
    for (std::size_t i = 0; i < 12; ++i) {
        const Vector3 offset =
            TweenOf<GameObjectZestMoveTo>(shake->SubCommands()[i]).TargetValue() - Vector3(1, 2, 3);
        // The limit for step i is 0.66 to the power i: 1 for the first step, 0.66 for the second,
        // 0.4356 for the third and about 0.01 for the last. The small addend absorbs rounding.
        const float bound = std::pow(0.66f, static_cast<float>(i)) + 1e-5f;
        EXPECT_LE(std::fabs(offset.x), bound) << i;
        EXPECT_LE(std::fabs(offset.y), bound) << i;
        EXPECT_LE(std::fabs(offset.z), bound) << i;
    }
    shake->Cancel();
}

TEST_F(GameObjectZestShakeToTest, AMagnitudeCurveScalesTheStepsAndASingleStepReadsItsStart) {
    // A curve that is 0 at the start: with one step, the step stands still.
    const engine::AnimationCurve rising = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // 0.0625 s at 16 steps per second is a single step. Spreading steps over the curve divides by
    // the step count minus one, which is 0 here, so the lone step has to read the curve's start.
    auto single = std::make_shared<GameObjectZestShakeTo>(
        box, Vector3(1, 1, 1), 0.0625f, 16.0f, ZestShakeAttribute::Position, EaseType::Linear, true,
        false, 0.0f, rising);
    ASSERT_EQ(single->StepCount(), 1);
    single->Execute();
    EXPECT_EQ(TweenOf<GameObjectZestMoveTo>(single->SubCommands()[0]).TargetValue(),
              Vector3(1, 2, 3));
    single->Cancel();

    // 0.5 s at 8 steps per second makes 4 steps, which read the rising curve at 0, 1/3, 2/3 and 1.
    // The first therefore stands still, and step i may stray by at most i/3.
    auto many = std::make_shared<GameObjectZestShakeTo>(
        box, Vector3(1, 1, 1), 0.5f, 8.0f, ZestShakeAttribute::Position, EaseType::Linear, true,
        false, 0.0f, rising);
    many->Execute();
    EXPECT_EQ(TweenOf<GameObjectZestMoveTo>(many->SubCommands()[0]).TargetValue(),
              Vector3(1, 2, 3));
    for (std::size_t i = 1; i < 4; ++i) {
        const Vector3 offset =
            TweenOf<GameObjectZestMoveTo>(many->SubCommands()[i]).TargetValue() - Vector3(1, 2, 3);
        EXPECT_LE(std::fabs(offset.x), static_cast<float>(i) / 3.0f + 1e-5f) << i;
    }
    many->Cancel();
}

TEST_F(GameObjectZestShakeToTest, AShakeWithoutStepsLogsAndOnlyRestores) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "Tried to create a shake with a frequency of zero or less. Please up");
    engine::ScopedLogCapture capture;
    box->GetTransform()->SetLocalPosition(Vector3(1, 2, 3));
    // 0.04 s at 20 steps per second is 0.8 of a step, which counts as none.
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(1, 1, 1), 0.04f, 20.0f,
                                                         ZestShakeAttribute::Position);
    // Moved away after the position was cached, so the final check can tell a real restore from a
    // box that was left alone.
    box->GetTransform()->SetLocalPosition(Vector3(9, 9, 9));
    Watch(*shake, log, "shake");
    shake->Execute();
    EXPECT_TRUE(capture->Contains(LogLevel::Error, NO_STEPS));
    // With no tween to wait for, the shake completes inside Execute without a frame being stepped.
    EXPECT_EQ(log.TakeText(), "shake:complete");
    EXPECT_EQ(box->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
}

// With no steps a cycle takes no time, so adding cycle after cycle would never return from
// Execute. The shake has to log once and complete instead, leaving no children behind, not even a
// restoring setter.
TEST_F(GameObjectZestShakeToTest, AnEndlessShakeWithoutStepsLogsAndEndsInsteadOfSpinning) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "Tried to create a shake with a frequency of zero or less. Please up");
    engine::ScopedLogCapture capture;
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(1, 1, 1), 0.0f, 20.0f,
                                                         ZestShakeAttribute::Position);
    shake->shouldLoopForever = true;
    Watch(*shake, log, "shake");
    shake->Execute();
    EXPECT_EQ(log.TakeText(), "shake:complete");
    EXPECT_EQ(capture->Count(LogLevel::Error), 1u);
    EXPECT_TRUE(shake->SubCommands().empty());
}

TEST_F(GameObjectZestShakeToTest, AnEndlessShakeRepeatsWithBoundedChildrenUntilCancelled) {
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(0.5f, 0.5f, 0), 0.25f, 16.0f,
                                                         ZestShakeAttribute::Position);
    shake->shouldLoopForever = true;
    Watch(*shake, log, "shake");
    shake->Execute();
    // Each cycle: 4 steps and the action that adds the next cycle.
    EXPECT_EQ(shake->SubCommands().size(), 5u);
    // Forty cycles of 4 frames each. Finished children must be dropped as new ones are added; if
    // they piled up, the list would grow by 5 per cycle and pass the limit of 6 at once.
    for (int cycle = 0; cycle < 40; ++cycle) {
        app->StepFrames(4, FRAME);
        EXPECT_LE(shake->SubCommands().size(), 6u) << cycle;
    }
    EXPECT_EQ(log.Text(), "");
    // One frame into a new cycle, so the cancel hits a step that is under way.
    app->StepFrames(1, FRAME);
    const Vector3 before = box->GetTransform()->LocalPosition();
    shake->Cancel();
    // Half a second more, enough for two further cycles had anything survived the cancel.
    app->StepFrames(8, FRAME);
    EXPECT_EQ(log.TakeText(), "shake:cancel");
    // Left where it stood: no restoring step ran.
    EXPECT_EQ(box->GetTransform()->LocalPosition(), before);
}

// The box is destroyed halfway through the first cycle. The loop must notice that its target is
// gone and complete, rather than add cycles for ever or report a cancel.
TEST_F(GameObjectZestShakeToTest, AnEndlessShakeOfAnObjectThatGoesEnds) {
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(0.5f, 0.5f, 0), 0.25f, 16.0f,
                                                         ZestShakeAttribute::Position);
    shake->shouldLoopForever = true;
    Watch(*shake, log, "shake");
    shake->Execute();
    app->StepFrames(2, FRAME);
    engine::Object::DestroyImmediate(box);
    app->StepFrames(8, FRAME);
    EXPECT_EQ(log.TakeText(), "shake:complete");

    // A target that is null from the start ends the same way, already within Execute.
    auto gone = std::make_shared<GameObjectZestShakeTo>(nullptr, Vector3(1, 1, 1), 1.0f, 10.0f,
                                                        ZestShakeAttribute::Scale);
    Watch(*gone, log, "gone");
    gone->Execute();
    EXPECT_EQ(log.TakeText(), "gone:complete");
}

TEST_F(GameObjectZestShakeToTest, TheCachedValuesCanBeReplacedAndRestoredAtOnce) {
    auto shake = std::make_shared<GameObjectZestShakeTo>(box, Vector3(1, 1, 1), 0.25f, 16.0f,
                                                         ZestShakeAttribute::Position);
    shake->SetOriginalCachedPositions(Vector3(7, 7, 7), Vector3(3, 3, 3), Vector3(0, 0, 90));
    // Writes position, scale and rotation together, although the shake itself was built for the
    // position only.
    shake->ResetToOriginalCachedPositions();
    EXPECT_EQ(box->GetTransform()->LocalPosition(), Vector3(7, 7, 7));
    EXPECT_EQ(box->GetTransform()->LocalScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(Vector3::ApproximatelyEqual(box->GetTransform()->LocalEulerAngles(),
                                            Vector3(0, 0, 90), 1e-3f));

    auto loop = shake->LoopShakeViaCachedValues(Vector3(-4, 0, 0), Vector3::One(), Vector3());
    EXPECT_TRUE(loop->shouldLoopForever);
    loop->Execute();
    const Vector3 target = TweenOf<GameObjectZestMoveTo>(loop->SubCommands()[0]).TargetValue();
    // The box stands at x = 7 by now, so a target between -5 and -3 proves that the loop jitters
    // around the newly given position, with the strength of 1 set at construction.
    EXPECT_NEAR(target.x, -4.0f, 1.0f + 1e-5f);
    loop->Cancel();
}

}  // namespace
