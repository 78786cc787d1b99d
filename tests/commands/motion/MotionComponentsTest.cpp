/*
 * Checks components that move, turn, scale or recolour their own object frame by frame once added.
 * Most tests add a component, step a number of frames of fixed length and compare the transform or
 * colour with a value worked out from the elapsed time. The arc component is different: it builds
 * a spline command when it starts, and the test inspects that command. The colour tests use a
 * derived fixture and rely on the game clock starting at zero, because flashes take their phase
 * from game time and not from their own start.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "commands/effects/GameObjectZestSplineTo.h"
#include "commands/motion/OscillatePosition.h"
#include "commands/motion/OscillateScale.h"
#include "commands/motion/RenderPingPongColorAnimator.h"
#include "commands/motion/RotateViaMovement2D.h"
#include "commands/motion/SimpleRotator.h"
#include "commands/motion/SplineToComponent.h"
#include "commands/motion/WiggleComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/Near.h"

using engine::Color;
using engine::EaseType;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Exact in binary, so frame counts turn into times without rounding: 4 frames are 0.5 s and 8 are
// 1 s.
constexpr double FRAME = 0.125;

using solvane::testing::Near;

class MotionComponentsTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        box = GameObject::Create("Box");
        // A start away from the origin shows whether motion is added to the start position or
        // replaces it.
        box->GetTransform()->SetLocalPosition(Vector3(1, 1, 0));
    }
    void Frames(int count) { app->StepFrames(count, FRAME); }

    GameObject* box = nullptr;
};

TEST_F(MotionComponentsTest, OscillatorsFollowARaisedCosineFromTheirStart) {
    // The offset is the vector times (1 - cos(2πt/T)) / 2. With T = 2 it is half the vector at t =
    // 0.5, the whole at t = 1 and nothing again at t = 2, which gives y = 1.5, 2 and 1.
    box->AddComponent<OscillatePosition>(Vector3(0, 1, 0), 2.0f, true);
    Frames(4);
    EXPECT_TRUE(Near(box->GetTransform()->LocalPosition(), Vector3(1, 1.5f, 0)));
    Frames(4);
    EXPECT_TRUE(Near(box->GetTransform()->LocalPosition(), Vector3(1, 2, 0)));
    Frames(8);
    EXPECT_TRUE(Near(box->GetTransform()->LocalPosition(), Vector3(1, 1, 0)));

    GameObject* target = GameObject::Create("Target");
    target->GetTransform()->SetLocalPosition(Vector3(2, 0, 0));
    // With false the vector is the far end of the swing and not an offset: after half a period x
    // has gone from 2 to 4, where an offset would have led to 6. The scale below works the same
    // way, from 1 to 1.2.
    target->AddComponent<OscillatePosition>(Vector3(4, 0, 0), 1.0f, false);
    target->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    target->AddComponent<OscillateScale>(Vector3(1.2f, 1.2f, 1), 1.0f);
    Frames(4);
    EXPECT_TRUE(Near(target->GetTransform()->LocalPosition(), Vector3(4, 0, 0)));
    EXPECT_TRUE(Near(target->GetTransform()->LocalScale(), Vector3(1.2f, 1.2f, 1)));

    // No cycle time: the object holds still rather than reading 0/0.
    GameObject* still = GameObject::Create("Still");
    still->AddComponent<OscillatePosition>(Vector3(0, 1, 0), 0.0f);
    Frames(2);
    EXPECT_EQ(still->GetTransform()->LocalPosition(), Vector3());
}

TEST_F(MotionComponentsTest, ARotatorTurnsByDegreesPerFrameWhateverTheFrameRate) {
    // Sixty frames last 2 s at the first rate and 0.5 s at the second, yet both must give 60
    // degrees: the default is one degree around z per frame, with no scaling by frame time.
    for (double frame : {1.0 / 30.0, 1.0 / 120.0}) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->AddComponent<SimpleRotator>();
        app->StepFrames(60, frame);
        EXPECT_TRUE(Quaternion::ApproximatelyEqual(wheel->GetTransform()->LocalRotation(),
                                                   Quaternion::Euler(0, 0, 60), 1e-4f))
            << frame;
        engine::Object::DestroyImmediate(wheel);
    }
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<SimpleRotator>(3.0f, SimpleRotator::RotationAxis::XAxis);
    // An axis value outside the enumeration turns nothing, so after 10 frames the rotation is the
    // 3 x 10 = 30 degrees around x from the first rotator alone.
    spinner->AddComponent<SimpleRotator>(1.0f, static_cast<SimpleRotator::RotationAxis>(7));
    Frames(10);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(spinner->GetTransform()->LocalRotation(),
                                               Quaternion::Euler(30, 0, 0), 1e-4f));
}

TEST_F(MotionComponentsTest, AMovingObjectTurnsAQuarterOfTheWayTowardItsDirectionEachFrame) {
    // Replaces the fixture's (1, 1, 0), so that the first frame finds the object at the origin.
    box->GetTransform()->SetPosition(Vector3(0, 0, 0));
    auto* turner = box->AddComponent<RotateViaMovement2D>();
    Frames(1);
    // Standing at the origin: nothing measured yet.
    EXPECT_EQ(box->GetTransform()->Rotation(), Quaternion::Identity());
    // Movement along +y corresponds to 90 degrees around z, movement along +x to no rotation.
    const Quaternion up = Quaternion::AngleAxis(90, Vector3(0, 0, 1));
    Quaternion expected = Quaternion::Identity();
    for (int frame = 1; frame <= 3; ++frame) {
        box->GetTransform()->SetPosition(Vector3(0, static_cast<float>(frame), 0));
        Frames(1);
        // Each step starts from the previous result, so the rotation closes in on the target
        // without reaching it: about 0.75 x 0.75 x 0.75, or 42 percent, of the way is left after
        // three frames.
        expected = Quaternion::Lerp(expected, up, 0.25f);
        EXPECT_TRUE(Quaternion::ApproximatelyEqual(box->GetTransform()->Rotation(), expected))
            << frame;
    }
    // The object stands still here. Without movement there is no direction to turn to, so the
    // rotation stays where it was instead of going on toward 90 degrees.
    Frames(3);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(box->GetTransform()->Rotation(), expected));
    turner->isRotationEnabled = false;
    // A move along +x would pull the rotation back toward zero if the component were still
    // enabled.
    box->GetTransform()->SetPosition(Vector3(5, 3, 0));
    Frames(1);
    EXPECT_TRUE(Quaternion::ApproximatelyEqual(box->GetTransform()->Rotation(), expected));
}

TEST_F(MotionComponentsTest, AWiggleShakesOnceOrWithoutEndAndOneWithoutStepsEnds) {
    // Declared at the top for the error that the wiggle without steps logs at the end of the test.
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "Tried to create a shake with a frequency of zero or less. Please up");
    WiggleComponent::Settings once;
    once.magnitudeVector = Vector3(0.5f, 0.5f, 0);
    once.duration = 0.5f;
    once.frequencyPerSecond = 8.0f;
    box->AddComponent<WiggleComponent>(once);
    Frames(1);
    EXPECT_NE(box->GetTransform()->LocalPosition(), Vector3(1, 1, 0));
    // Nine frames in total are 1.125 s, well past the 0.5 s duration. The comparison is exact: the
    // shake has to put the start position back and not merely die down near it.
    Frames(8);
    EXPECT_EQ(box->GetTransform()->LocalPosition(), Vector3(1, 1, 0));

    GameObject* endless = GameObject::Create("Endless");
    WiggleComponent::Settings forever = once;
    forever.loopForever = true;
    forever.shakeAttribute = ZestShakeAttribute::Scale;
    endless->AddComponent<WiggleComponent>(forever);
    // Five seconds, ten times the duration of one shake, so the scale can differ from 1 only if
    // the shake was started again.
    Frames(40);
    EXPECT_NE(endless->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    // Destroyed in the middle of a shake. The frames that follow give a loop still running the
    // chance to touch its lost object.
    engine::Object::DestroyImmediate(endless);
    Frames(8);

    // Opened only now, so that it holds what the last wiggle logs and nothing from the earlier
    // ones.
    engine::ScopedLogCapture capture;
    GameObject* idle = GameObject::Create("Idle");
    WiggleComponent::Settings none = forever;
    // Eight shakes a second over zero seconds come to no steps. The error is logged, the scale is
    // left alone, and loopForever, copied from the previous settings, does not keep it going.
    none.duration = 0.0f;
    idle->AddComponent<WiggleComponent>(none);
    Frames(1);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "Tried to create a shake"));
    EXPECT_EQ(idle->GetTransform()->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(MotionComponentsTest, AnArcComponentFliesItsObjectWhenItStarts) {
    box->GetTransform()->SetPosition(Vector3(0, 0, 0));
    auto* arc = box->AddComponent<SplineToComponent>();
    // The fields are set after AddComponent but before the first frame. The component reads them
    // when it starts, so values set after that frame would come too late for the command.
    arc->targetVector = Vector3(4, 0, 0);
    arc->duration = 1.0f;
    arc->delay = 0.25f;
    arc->basicCurve = BasicSplineToCurveIndexes::BothUp;
    Frames(1);
    auto* command = dynamic_cast<GameObjectZestSplineTo*>(arc->splineTo.get());
    ASSERT_NE(command, nullptr);
    // The component's default magnitude is 5, twice the 2.5 that the command uses when it is built
    // without one.
    EXPECT_EQ(command->Path().p1, Vector3(0, 5, 0));
    EXPECT_EQ(command->ZestTween()->GetEase(), EaseType::SineInOut);
    // With the frame above this makes 1.375 s, enough for the delay of 0.25 and the duration of 1.
    Frames(10);
    EXPECT_TRUE(Near(box->GetTransform()->Position(), Vector3(4, 0, 0)));

    GameObject* free = GameObject::Create("Free");
    auto* axes = free->AddComponent<SplineToComponent>();
    axes->targetVector = Vector3(2, 0, 0);
    // No preset is chosen here, so the axes count directly. The end axis is left unset, which is
    // why p2 falls on the end point.
    axes->startCurvatureAxis = Vector3(0, -1, 0);
    Frames(1);
    auto* bent = dynamic_cast<GameObjectZestSplineTo*>(axes->splineTo.get());
    ASSERT_NE(bent, nullptr);
    EXPECT_EQ(bent->Path().p1, Vector3(0, -5, 0));
    EXPECT_EQ(bent->Path().p2, Vector3(2, 0, 0));
}

// Adds coloured cells to the motion fixture. The animators are kept in the order in which MakeCell
// made them, so animators[0] belongs to the first cell of a test.
class PingPongTest : public MotionComponentsTest {
protected:
    engine::SpriteRenderer* MakeCell(const char* name, float duration, bool hidden = false) {
        GameObject* cell = GameObject::Create(name);
        auto* sprite = cell->AddComponent<engine::SpriteRenderer>();
        // Blue to white changes red and green alone, so in these tests both channels read directly
        // as the progress of the sweep.
        sprite->SetColor(Color(0, 0, 1, 1));
        animators.push_back(cell->AddComponent<RenderPingPongColorAnimator>(
            Color(1, 1, 1, 1), duration, EaseType::Linear, hidden));
        return sprite;
    }
    std::vector<RenderPingPongColorAnimator*> animators;
};

TEST_F(PingPongTest, FlashesSweepInStepWithTheGameClockAndSnapBack) {
    engine::SpriteRenderer* early = MakeCell("Early", 1.0f);
    animators[0]->StartFlash();
    Frames(2);
    // Started a quarter of a second after the first cell. With a phase of its own it would read
    // 0.25 below instead of 0.5.
    engine::SpriteRenderer* late = MakeCell("Late", 1.0f);
    animators[1]->StartFlash();
    Frames(2);
    // Game time 0.5: both halfway from blue to white, whenever they started.
    EXPECT_TRUE(Near(early->GetColor(), Color(0.5f, 0.5f, 1, 1)));
    EXPECT_TRUE(Near(late->GetColor(), Color(0.5f, 0.5f, 1, 1)));
    Frames(6);
    // Game time 1.25: on the way back.
    EXPECT_TRUE(Near(early->GetColor(), Color(0.75f, 0.75f, 1, 1)));

    // A second start while flashing changes nothing.
    animators[0]->StartFlash();
    // Game time 1.375 lies 0.375 into the way back, so the sweep stands at 1 - 0.375 = 0.625. A
    // restart would have broken this line.
    Frames(1);
    EXPECT_TRUE(Near(early->GetColor(), Color(0.625f, 0.625f, 1, 1)));
    animators[0]->StopFlash(true);
    EXPECT_EQ(early->GetColor(), Color(0, 0, 1, 1));
    // Two more frames show that the flash has really ended and does not paint over the restored
    // colour.
    Frames(2);
    EXPECT_EQ(early->GetColor(), Color(0, 0, 1, 1));
    EXPECT_FALSE(animators[0]->IsFlashing());
}

TEST_F(PingPongTest, AHiddenStartRisesFromTransparentOverTheFirstSweep) {
    engine::SpriteRenderer* cell = MakeCell("Hint", 0.5f, true);
    animators[0]->StartFlash();
    EXPECT_TRUE(Near(cell->GetColor(), Color(0, 0, 1, 0)));
    // The first frame still shows progress 0, so the rise runs one frame behind the game clock:
    // after 2 frames it is at 0.125 / 0.5 = 0.25, and after 4 at 0.75.
    Frames(1);
    EXPECT_TRUE(Near(cell->GetColor(), Color(0, 0, 1, 0)));
    Frames(1);
    EXPECT_TRUE(Near(cell->GetColor(), Color(0.25f, 0.25f, 1, 0.25f)));
    Frames(2);
    EXPECT_TRUE(Near(cell->GetColor(), Color(0.75f, 0.75f, 1, 0.75f)));
    // Then the shared ping-pong: game time 0.625 is on the way back.
    Frames(1);
    // 0.625 / 0.5 = 1.25 sweeps, so the ping-pong stands at 0.75. Alpha is now 1, as both end
    // colours are opaque and the rise no longer applies.
    EXPECT_TRUE(Near(cell->GetColor(), Color(0.75f, 0.75f, 1, 1)));
}

TEST_F(PingPongTest, StoppingWithoutSnapFadesBackWithinASecond) {
    engine::SpriteRenderer* cell = MakeCell("Hint", 1.0f);
    animators[0]->StartFlash();
    Frames(4);
    const Color shown = cell->GetColor();
    animators[0]->StopFlash(false);
    EXPECT_TRUE(animators[0]->IsResetting());
    Frames(4);
    // Half a second into a fade of one second: shown is (0.5, 0.5, 1), so the colour is halfway to
    // blue, at (0.25, 0.25, 1).
    EXPECT_TRUE(Near(cell->GetColor(), Color::Lerp(Color(0, 0, 1, 1), shown, 0.5f)));
    // Flashing again mid-fade keeps the colour from before the first flash.
    animators[0]->StartFlash();
    // Had the restart stored the colour it found, the snap would bring back the pale mid-fade blue
    // and the object would drift from its true colour with each interrupted fade.
    animators[0]->StopFlash(true);
    EXPECT_EQ(cell->GetColor(), Color(0, 0, 1, 1));
    animators[0]->StartFlash();
    Frames(2);
    animators[0]->StopFlash(false);
    // Eight frames are the whole second of the fade, after which the colour must be exactly the
    // start colour and resetting must be over.
    Frames(8);
    EXPECT_EQ(cell->GetColor(), Color(0, 0, 1, 1));
    EXPECT_FALSE(animators[0]->IsResetting());
}

// Pooled objects are stopped as they are put away, most of them before they ever flash.
TEST_F(PingPongTest, StoppingAnAnimatorThatNeverFlashedKeepsItsColour) {
    for (bool snap : {true, false}) {
        SCOPED_TRACE(snap ? "snap" : "fade");
        engine::SpriteRenderer* cell = MakeCell("Idle", 1.0f);
        // No flash has stored a colour yet, so a stop must not write one back, whether it snaps or
        // fades. back() is the cell made in this round of the loop.
        animators.back()->StopFlash(snap);
        Frames(3);
        EXPECT_EQ(cell->GetColor(), Color(0, 0, 1, 1));
        EXPECT_FALSE(animators.back()->IsResetting());
        // And its first flash starts from that colour.
        animators.back()->StartFlash();
        animators.back()->StopFlash(true);
        EXPECT_EQ(cell->GetColor(), Color(0, 0, 1, 1));
    }
}

TEST_F(PingPongTest, AFlashWithoutDurationKeepsItsColourAndNeverANumberlessOne) {
    // Both the sweep and the hidden rise divide by the duration. With zero, neither may run: the
    // colour stays blue and, although hidden is set, opaque.
    engine::SpriteRenderer* cell = MakeCell("Flat", 0.0f, true);
    animators[0]->StartFlash();
    for (int frame = 0; frame < 4; ++frame) {
        Frames(1);
        EXPECT_TRUE(Near(cell->GetColor(), Color(0, 0, 1, 1))) << frame;
    }
    animators[0]->StopFlash(false);
    // Longer than the one-second fade, so the reset has to finish here as well.
    Frames(9);
    EXPECT_TRUE(Near(cell->GetColor(), Color(0, 0, 1, 1)));
    EXPECT_FALSE(animators[0]->IsResetting());
}

TEST_F(PingPongTest, AUiGraphicIsTheColoursFirstChoice) {
    GameObject* icon = GameObject::Create("Icon");
    auto* image = icon->AddComponent<engine::Image>();
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
    image->SetColor(Color(0, 0, 0, 1));
    auto* flash = icon->AddComponent<RenderPingPongColorAnimator>(Color(1, 1, 1, 1), 1.0f);
    flash->StartFlash();
    Frames(2);
    EXPECT_TRUE(Near(image->GetColor(), Color(0.25f, 0.25f, 0.25f, 1)));
    // With both components on one object, just the image is recoloured; the sprite keeps its
    // default white.
    EXPECT_EQ(sprite->GetColor(), Color::White());
}

}  // namespace
