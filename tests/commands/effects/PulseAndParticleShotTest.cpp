/*
 * Checks two commands that build child commands and run them: a pulse that scales an object up and
 * back, and a shot that moves an object to a 2D target straight or along an arc. The tests execute
 * the command, cast its children to their concrete types to inspect easing, duration and path,
 * then step time and compare the object's transform. Completion and cancellation are read from the
 * event log. Both commands are also run without an object and must then complete instead of
 * hanging.
 */
#include <memory>

#include <gtest/gtest.h>

#include "commands/effects/GameObjectZestSplineTo.h"
#include "commands/effects/MoveParticleShot.h"
#include "commands/effects/PulseAnimationCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

using engine::EaseType;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

// Exact in binary, so durations such as 0.5 and 0.25 are whole numbers of frames: 4 and 2.
constexpr double FRAME = 0.125;

using solvane::testing::Near;

class PulseAndParticleShotTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        button = GameObject::Create("Button");
    }
    Vector3 Scale() const { return button->GetTransform()->LocalScale(); }

    GameObject* button = nullptr;
    EventLog log;
};

TEST_F(PulseAndParticleShotTest, ASingleCyclePulseScalesUpAndBackAndCompletes) {
    auto pulse =
        std::make_shared<PulseAnimationCommand>(button, 0.5f, 0.25f, Vector3(2, 2, 1), true);
    Watch(*pulse, log, "pulse");
    pulse->Execute();
    ASSERT_EQ(pulse->SubCommands().size(), 2u);
    auto* up = dynamic_cast<GameObjectZestScaleTo*>(pulse->SubCommands()[0].get());
    auto* down = dynamic_cast<GameObjectZestScaleTo*>(pulse->SubCommands()[1].get());
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->ZestTween()->GetEase(), EaseType::ExpoIn);
    EXPECT_EQ(down->ZestTween()->GetEase(), EaseType::QuadOut);
    // Drops the test's own reference, so the rest shows that a running pulse does not depend on
    // its caller to stay alive. The raw pointers up and down must not be read from here on.
    pulse.reset();
    app->StepFrames(4, FRAME);
    EXPECT_TRUE(Near(Scale(), Vector3(2, 2, 1)));
    // Frame 5 is halfway through the 0.25 s way down, so nothing may be logged yet; frame 6, at
    // 0.75 s, ends the pulse.
    Step(FRAME);
    EXPECT_EQ(log.Text(), "");
    Step(FRAME);
    EXPECT_EQ(log.TakeText(), "pulse:complete");
    EXPECT_TRUE(Near(Scale(), Vector3(1, 1, 1)));
}

TEST_F(PulseAndParticleShotTest, TheDefaultPulseBreathesWithoutEndUntilCancelled) {
    auto pulse = std::make_shared<PulseAnimationCommand>(button);
    Watch(*pulse, log, "pulse");
    pulse->Execute();
    // One child more than the single cycle has, whose two children are just the way up and the way
    // down.
    ASSERT_EQ(pulse->SubCommands().size(), 3u);
    auto* up = dynamic_cast<GameObjectZestScaleTo*>(pulse->SubCommands()[0].get());
    EXPECT_FLOAT_EQ(up->ZestTween()->Duration(), PulseAnimationCommand::DEFAULT_PULSE_IN_DURATION);
    EXPECT_EQ(up->ZestTween()->TargetValue(), Vector3(1.2f, 1.2f, 1));
    EXPECT_FLOAT_EQ(dynamic_cast<GameObjectZestScaleTo*>(pulse->SubCommands()[1].get())
                        ->ZestTween()
                        ->Duration(),
                    PulseAnimationCommand::DEFAULT_PULSE_OUT_DURATION);
    // Twenty cycles of 1.9 s: still pulsing, and holding one cycle of children.
    for (int cycle = 0; cycle < 20; ++cycle) {
        // The time is absolute and lies 0.01 s past the end of each cycle, so the child count is
        // read just after a new cycle has begun. A list that kept old children would pass 4 within
        // a few cycles.
        app->AdvanceTo(1.9 * (cycle + 1) + 0.01, 0.05);
        EXPECT_LE(pulse->SubCommands().size(), 4u) << cycle;
    }
    EXPECT_EQ(log.Text(), "");
    // Twenty cycles end at 38.0, so this is 0.8 s into the next one, with the object visibly
    // enlarged. Cancelling there must leave the scale as it stands rather than put it back to 1.
    app->AdvanceTo(38.8, 0.05);
    const Vector3 before = Scale();
    EXPECT_GT(before.x, 1.0f);
    pulse->Cancel();
    app->StepFrames(10, FRAME);
    EXPECT_EQ(log.TakeText(), "pulse:cancel");
    EXPECT_EQ(Scale(), before);
}

TEST_F(PulseAndParticleShotTest, APulseWithoutItsObjectEnds) {
    auto pulse = std::make_shared<PulseAnimationCommand>(nullptr);
    Watch(*pulse, log, "pulse");
    pulse->Execute();
    EXPECT_EQ(log.TakeText(), "pulse:complete");

    // No single-cycle flag is passed, so this pulse would repeat without end. Losing its object is
    // what lets it complete within the 0.75 s stepped below.
    auto later = std::make_shared<PulseAnimationCommand>(button, 0.25f, 0.25f, Vector3(2, 2, 2));
    Watch(*later, log, "later");
    later->Execute();
    engine::Object::DestroyImmediate(button);
    app->StepFrames(6, FRAME);
    EXPECT_EQ(log.TakeText(), "later:complete");
}

TEST_F(PulseAndParticleShotTest, AStraightShotActivatesTheParticlesAndKeepsTheirDepth) {
    // The target is a Vector2 and carries no depth; the -2 set here has to come through to the
    // final position.
    button->GetTransform()->SetPosition(Vector3(0, 0, -2));
    button->SetActive(false);
    auto shot = std::make_shared<MoveParticleShot>(button, Vector2(3, 4), 0.5f);
    Watch(*shot, log, "shot");
    shot->Execute();
    EXPECT_TRUE(button->ActiveSelf());
    ASSERT_EQ(shot->SubCommands().size(), 1u);
    EXPECT_NE(dynamic_cast<GameObjectZestMoveTo*>(shot->SubCommands()[0].get()), nullptr);
    app->StepFrames(4, FRAME);
    EXPECT_EQ(log.TakeText(), "shot:complete");
    EXPECT_TRUE(Near(button->GetTransform()->Position(), Vector3(3, 4, -2)));
}

TEST_F(PulseAndParticleShotTest, AnArcedShotDrawsItsBendAndMagnitude) {
    button->GetTransform()->SetPosition(Vector3(1, 1, 0));
    // The test draws the numbers itself, then seeds again with 99 so that the command draws the
    // same ones. This holds only while the command draws in this order: x of the bend, y of the
    // bend, magnitude.
    engine::Random::InitState(99);
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    const float magnitude = engine::Random::Range(0.5f, 2.5f);
    engine::Random::InitState(99);
    auto shot =
        std::make_shared<MoveParticleShot>(button, Vector2(3, 4), 0.5f, EaseType::SineIn, true);
    shot->Execute();
    auto* arc = dynamic_cast<GameObjectZestSplineTo*>(shot->SubCommands()[0].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Path().p3, Vector3(3, 4, 0));
    // The bend applies to the start alone: p2 coincides with the end point, so the arc runs out
    // straight into its target.
    EXPECT_EQ(arc->Path().p2, Vector3(3, 4, 0));
    EXPECT_TRUE(
        Near(arc->Path().p1, Vector3(1, 1, 0) + Vector3(r1, r2, 0).Normalized() * magnitude));
    EXPECT_EQ(arc->ZestTween()->GetEase(), EaseType::SineIn);
    app->StepFrames(4, FRAME);
    EXPECT_TRUE(Near(button->GetTransform()->Position(), Vector3(3, 4, 0)));

    auto gone = std::make_shared<MoveParticleShot>(nullptr, Vector2(3, 4), 0.5f);
    Watch(*gone, log, "gone");
    gone->Execute();
    EXPECT_EQ(log.TakeText(), "gone:complete");
}

}  // namespace
