/*
 * Exercises the commands that wrap a tween: moving, rotating, scaling, tinting, resizing
 * rectangles and animating named properties. Execute starts the tween, which reads its start value
 * then, and a waiting command completes when the tween ends, after its callback. A non-waiting
 * command completes inside Execute while the tween plays on. The tests step frames of 1/8 s so
 * that values partway can be worked out exactly. They also cover the ways a run can end early:
 * cancelling, a missing or destroyed target, a scene load and a callback that throws.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "commands/core/SerialCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestRotateQuaternionTo.h"
#include "commands/tween/GameObjectZestRotateTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "commands/tween/ObjectZestAnimateFloatProperty.h"
#include "commands/tween/ObjectZestAnimateIntProperty.h"
#include "commands/tween/ObjectZestAnimateVector3Property.h"
#include "commands/tween/RectTransformZestMorphTo.h"
#include "commands/tween/RectTransformZestMoveTo.h"
#include "commands/tween/RectTransformZestSizeTo.h"
#include "commands/tween/SpriteRendererZestColorTintTo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/Near.h"

namespace kc = KeloDesignPatterns::Command;
using engine::EaseType;
using engine::GameObject;
using engine::Vector3;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

using solvane::testing::ExpectThrows;

// Frames of 1/8 s add up exactly, so a tween's end falls on a known frame.
constexpr double FRAME = 0.125;

using solvane::testing::Near;

// A component with named properties of each value type, as a meter registers its fill.
class Gauge : public engine::Behaviour {
public:
    // The static flag makes the registration run once, when the first Gauge is built, however many
    // follow. The commands find the accessors by the registered string, which differs from the
    // field: "fillAmount" reaches `fill`, "volume" reaches `count` and "alpha" reaches `vector`.
    // Each name is also tied to its value type.
    Gauge() {
        static const bool registered = [] {
            engine::TweenProperties::Register<Gauge, float>(
                "fillAmount", "Gauge", [](const Gauge& g) { return g.fill; },
                [](Gauge& g, const float& value) { g.fill = value; });
            engine::TweenProperties::Register<Gauge, int>(
                "volume", "Gauge", [](const Gauge& g) { return g.count; },
                [](Gauge& g, const int& value) { g.count = value; });
            engine::TweenProperties::Register<Gauge, Vector3>(
                "alpha", "Gauge", [](const Gauge& g) { return g.vector; },
                [](Gauge& g, const Vector3& value) { g.vector = value; });
            return true;
        }();
        (void)registered;
    }
    float fill = 0;
    int count = 0;
    Vector3 vector;
};

// The box has no parent, so its local and world values are the same and tests may check either.
// Callbacks in the tests write to the same log as Watch, which is what lets them check the order
// of callback and completion.
class ZestCommandTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        box = GameObject::Create("Box");
    }
    Vector3 Position() const { return box->GetTransform()->Position(); }
    // Durations divide by 1/8 s: 0.25 s is two frames, 0.5 s is four, 1 s is eight.
    void Frames(int count) { app->StepFrames(count, FRAME); }

    GameObject* box = nullptr;
    EventLog log;
};

// The delay of 0.25 s and the duration of 0.5 s make six frames. After five, two have gone to the
// delay and three of four to the move, so the box is at 8 * 3/4 = 6. The flag just before the
// callback is the waiting one.
TEST_F(ZestCommandTest, AWaitingMoveCompletesAfterItsDelayAndDurationAfterItsCallback) {
    auto move =
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(8, 0, 0), 0.5f, EaseType::Linear, 0.25f,
                                               false, true, [&] { log.Add("callback"); });
    Watch(*move, log, "move");
    move->Execute();
    move.reset();
    Frames(5);
    EXPECT_TRUE(Near(Position(), Vector3(6, 0, 0)));
    EXPECT_EQ(log.TakeText(), "");
    Frames(1);
    EXPECT_TRUE(Near(Position(), Vector3(8, 0, 0)));
    EXPECT_EQ(log.TakeText(), "callback move:complete");
}

// Every value is changed between building and Execute. Halfway from the new starts gives 3 for the
// move (2 to 4), 2.5 for the scale (2 to 3), 0.75 for the fill (0.5 to 1), 8 for the count (6 to
// 10) and 6 for the vector (4 to 8). Starts read at building would show up at once: the count
// would go from 0 to 10 and stand at 5.
TEST_F(ZestCommandTest, TheStartValueIsReadAtExecuteNotWhenTheCommandIsBuilt) {
    auto gauge = box->AddComponent<Gauge>();
    auto move = std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 0.5f);
    auto scale = std::make_shared<GameObjectZestScaleTo>(box, Vector3(3, 3, 3), 0.5f);
    auto fill = std::make_shared<ObjectZestAnimateFloatProperty>(gauge, "fillAmount", 1.0f, 0.5f);
    auto count = std::make_shared<ObjectZestAnimateIntProperty>(gauge, "volume", 10, 0.5f);
    auto vector =
        std::make_shared<ObjectZestAnimateVector3Property>(gauge, "alpha", Vector3(0, 8, 0), 0.5f);
    box->GetTransform()->SetPosition(Vector3(2, 0, 0));
    box->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    gauge->fill = 0.5f;
    gauge->count = 6;
    gauge->vector = Vector3(0, 4, 0);
    Frames(3);
    EXPECT_TRUE(Near(Position(), Vector3(2, 0, 0)));  // nothing moves before Execute

    // The raw pointers only borrow; the local shared pointers keep the commands alive through the
    // frames below.
    for (auto* command : std::initializer_list<kc::Command*>{move.get(), scale.get(), fill.get(),
                                                             count.get(), vector.get()})
        command->Execute();
    Frames(2);
    EXPECT_TRUE(Near(Position(), Vector3(3, 0, 0)));
    EXPECT_TRUE(Near(box->GetTransform()->LocalScale(), Vector3(2.5f, 2.5f, 2.5f)));
    EXPECT_FLOAT_EQ(gauge->fill, 0.75f);
    EXPECT_EQ(gauge->count, 8);
    EXPECT_TRUE(Near(gauge->vector, Vector3(0, 6, 0)));
}

// With the waiting flag off, the serial runs through both children inside its own Execute. The
// move still takes its four frames, and its callback comes when the tween ends, long after the
// serial has completed.
TEST_F(ZestCommandTest, ANonWaitingCommandLetsItsSerialGoOnAtOnceAndStillCallsBack) {
    auto serial = std::make_shared<kc::SerialCommand>(kc::CommandList{
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 0.5f, EaseType::Linear, 0.0f,
                                               false, false, [&] { log.Add("callback"); }),
        std::make_shared<solvane::testing::InstantCommand>(log, "next")});
    Watch(*serial, log, "serial");
    serial->Execute();
    serial.reset();
    EXPECT_EQ(log.TakeText(), "next:exec serial:complete");
    Frames(4);
    EXPECT_TRUE(Near(Position(), Vector3(4, 0, 0)));
    EXPECT_EQ(log.TakeText(), "callback");
}

// Two of four frames bring the box to x = 2, and it stays there. Cancelling drops the callback as
// well as the completion.
TEST_F(ZestCommandTest, CancellingAWaitingCommandLeavesTheObjectWhereItStopped) {
    auto move =
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 0.5f, EaseType::Linear, 0.0f,
                                               false, true, [&] { log.Add("callback"); });
    Watch(*move, log, "move");
    move->Execute();
    Frames(2);
    move->Cancel();
    // The second call must be harmless: the log below holds a single cancel.
    move->Cancel();
    Frames(4);
    EXPECT_TRUE(Near(Position(), Vector3(2, 0, 0)));
    EXPECT_EQ(log.Text(), "move:cancel");
    EXPECT_EQ(move->ZestTween()->State(), engine::TweenState::Killed);
}

// The command is already complete, so Cancel raises no event, but it still reaches the tween. The
// box stops after one of four frames, at x = 1, and the callback is not called.
TEST_F(ZestCommandTest, CancellingANonWaitingCommandAfterItCompletedStillStopsItsTween) {
    auto move =
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 0.5f, EaseType::Linear, 0.0f,
                                               false, false, [&] { log.Add("callback"); });
    Watch(*move, log, "move");
    move->Execute();
    EXPECT_EQ(log.TakeText(), "move:complete");
    Frames(1);
    move->Cancel();
    Frames(4);
    EXPECT_TRUE(Near(Position(), Vector3(1, 0, 0)));
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ZestCommandTest, MoveFactoriesKeepOrZeroTheDepthAndLockedAxesKeepTheirValue) {
    box->GetTransform()->SetPosition(Vector3(0, 0, 5));
    // The command is dropped at the end of the statement, and its tween still has to run to the
    // end.
    GameObjectZestMoveTo::ViaVector2(box, engine::Vector2(2, 2), 0.25f)->Execute();
    Frames(2);
    // Without the last flag, the two-dimensional factory keeps the object's own z of 5; with it,
    // as in the next call, z goes to 0.
    EXPECT_TRUE(Near(Position(), Vector3(2, 2, 5)));
    GameObjectZestMoveTo::ViaVector2(box, engine::Vector2(1, 1), 0.25f, EaseType::Linear, 0.0f,
                                     true)
        ->Execute();
    Frames(2);
    EXPECT_TRUE(Near(box->GetTransform()->LocalPosition(), Vector3(1, 1, 0)));
    GameObjectZestMoveTo::ViaVector2AndZPos(box, engine::Vector2(3, 3), 7.0f, 0.25f)->Execute();
    Frames(2);
    EXPECT_TRUE(Near(Position(), Vector3(3, 3, 7)));

    // X and Z are locked, so from (3, 3, 7) towards (9, 9, 9) only y moves.
    std::make_shared<GameObjectZestMoveTo>(
        box, Vector3(9, 9, 9), 0.25f, EaseType::Linear, 0.0f, false, true, nullptr,
        engine::LockedVector3Axis::X | engine::LockedVector3Axis::Z)
        ->Execute();
    Frames(2);
    EXPECT_TRUE(Near(Position(), Vector3(3, 9, 7)));
}

TEST_F(ZestCommandTest, RotationsTurnToOrByTheirTarget) {
    box->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    // With both flags set, the target is an amount to turn by: 30 + 60 = 90 degrees. The two
    // commands after this one leave the flags out, and their 45 and 10 degrees are angles to turn
    // to.
    std::make_shared<GameObjectZestRotateTo>(box, Vector3(0, 0, 60), 0.25f, EaseType::Linear, 0.0f,
                                             true, true)
        ->Execute();
    Frames(2);
    // The tolerance allows for the angles being rebuilt from the stored rotation.
    EXPECT_NEAR(box->GetTransform()->LocalEulerAngles().z, 90.0f, 1e-3f);
    std::make_shared<GameObjectZestRotateTo>(box, Vector3(0, 0, 45), 0.25f)->Execute();
    Frames(2);
    EXPECT_NEAR(box->GetTransform()->EulerAngles().z, 45.0f, 1e-3f);
    std::make_shared<GameObjectZestRotateQuaternionTo>(box, engine::Quaternion::Euler(0, 0, 10),
                                                       0.25f)
        ->Execute();
    Frames(2);
    EXPECT_NEAR(box->GetTransform()->EulerAngles().z, 10.0f, 1e-3f);
}

TEST_F(ZestCommandTest, ARelativeTintIsWorkedOutWhenTheCommandIsBuilt) {
    auto* sprite = box->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    // The target is fixed here, from the colour at this moment: 0.5 + 0.25 = 0.75 red, the other
    // channels unchanged. Turning the sprite black afterwards changes only where the tween starts.
    // A sum made at Execute would have ended at 0.25 red instead.
    auto tint = std::make_shared<SpriteRendererZestColorTintTo>(
        sprite, engine::Color(0.25f, 0, 0, 0), 0.25f, EaseType::Linear, true);
    sprite->SetColor(engine::Color(0, 0, 0, 1));
    tint->Execute();
    Frames(2);
    EXPECT_TRUE(
        engine::Color::ApproximatelyEqual(sprite->GetColor(), engine::Color(0.75f, 0.5f, 0.5f, 1)));

    std::make_shared<SpriteRendererZestColorTintTo>(sprite, engine::Color(0, 1, 0, 1), 0.25f)
        ->Execute();
    Frames(2);
    EXPECT_TRUE(engine::Color::ApproximatelyEqual(sprite->GetColor(), engine::Color(0, 1, 0, 1)));

    // A relative tint must read the current colour while it is being built, so a target that has
    // none, such as a Transform, is refused by the constructor. The message gives the object's
    // name and type.
    if (const auto error = ExpectThrows<engine::ArgumentException>(
            [&] {
                SpriteRendererZestColorTintTo(box->GetTransform(), engine::Color(), 1.0f,
                                              EaseType::Linear, true);
            },
            "Trying to relatively tint")) {
        EXPECT_STREQ(error->what(),
                     "Trying to relatively tint: Box (Transform). Currently only support Images "
                     "and Sprite Renderers. Add new type if needed.");
    }
}

TEST_F(ZestCommandTest, ImagesAreTintedLikeSpriteRenderers) {
    GameObject* panel = GameObject::CreateWith<engine::RectTransform>("Panel");
    auto* image = panel->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    auto relative = std::make_shared<SpriteRendererZestColorTintTo>(
        image, engine::Color(0, 0.25f, 0, 0.5f), 0.25f, EaseType::Linear, true);
    // The relative sum can be read before Execute: 0.5 + 0.25 = 0.75 green, and 0.5 + 0.5 = 1
    // alpha.
    EXPECT_TRUE(engine::Color::ApproximatelyEqual(relative->TintColor(),
                                                  engine::Color(0.5f, 0.75f, 0.5f, 1)));
    relative->Execute();
    Frames(2);
    EXPECT_TRUE(
        engine::Color::ApproximatelyEqual(image->GetColor(), engine::Color(0.5f, 0.75f, 0.5f, 1)));
}

// Tells a rectangle's size delta from its actual size. The size command sets the delta, whereas
// the morph aims at the actual size. Under the 400 wide canvas a stretched panel needs a delta of
// 400 less than its width, so the morph's width of 200 means a delta of -200.
TEST_F(ZestCommandTest, RectangleCommandsMoveAndResizeAndTheMorphWaitsForBoth) {
    GameObject* canvas = GameObject::CreateWith<engine::RectTransform>("Canvas");
    // The cast relies on CreateWith having given the object a RectTransform as its transform.
    auto* root = static_cast<engine::RectTransform*>(canvas->GetTransform());
    root->SetSizeDelta(engine::Vector2(400, 400));
    GameObject* panel = GameObject::CreateWith<engine::RectTransform>("Panel", root);
    auto* rect = static_cast<engine::RectTransform*>(panel->GetTransform());
    rect->SetSizeDelta(engine::Vector2(100, 100));
    // Stretched horizontally: its actual width is the parent's plus its size delta.
    rect->SetAnchors(engine::Vector2(0, 0.5f), engine::Vector2(1, 0.5f));

    // Both commands run on the same rectangle at the same time; one changes the position, the
    // other the size delta, so they do not disturb each other.
    std::make_shared<RectTransformZestMoveTo>(rect, Vector3(10, 20, 0), 0.25f)->Execute();
    std::make_shared<RectTransformZestSizeTo>(rect, engine::Vector2(50, 60), 0.25f)->Execute();
    Frames(2);
    EXPECT_TRUE(Near(rect->AnchoredPosition3D(), Vector3(10, 20, 0)));
    EXPECT_TRUE(engine::Vector2::ApproximatelyEqual(rect->SizeDelta(), engine::Vector2(50, 60)));

    RectTransformZestMorphTo::RectTransformProperties target{engine::Vector2(200, 80),
                                                             Vector3(0, 0, 0)};
    // A delay of 0.25 s and a duration of 0.25 s make four frames, so three must log nothing.
    auto morph =
        std::make_shared<RectTransformZestMorphTo>(rect, target, 0.25f, EaseType::Linear, 0.25f);
    Watch(*morph, log, "morph");
    morph->Execute();
    // One sub-command for the position and one for the size; the morph completes once, when both
    // have ended.
    EXPECT_EQ(morph->SubCommands().size(), 2u);
    Frames(3);
    EXPECT_EQ(log.TakeText(), "");
    Frames(1);
    EXPECT_EQ(log.TakeText(), "morph:complete");
    EXPECT_TRUE(Near(rect->AnchoredPosition3D(), Vector3(0, 0, 0)));
    EXPECT_TRUE(engine::Vector2::ApproximatelyEqual(rect->Size(), engine::Vector2(200, 80), 1e-3f));

    // Unlike the morph, this writes the given size straight into the size delta, without allowing
    // for the stretched anchors, and takes effect at once.
    RectTransformZestMorphTo::RectTransformProperties::SetProperties(
        rect, {engine::Vector2(5, 6), Vector3(1, 2, 3)});
    EXPECT_TRUE(engine::Vector2::ApproximatelyEqual(rect->SizeDelta(), engine::Vector2(5, 6)));
    EXPECT_TRUE(Near(rect->AnchoredPosition3D(), Vector3(1, 2, 3)));
}

// A command with no target can be built. Execute then reports it in the log at Info level, calls
// back and completes without a frame being stepped, so a sequence holding it goes on.
TEST_F(ZestCommandTest, AMissingTargetIsLoggedAndTheCommandCallsBackAndCompletes) {
    engine::ScopedLogCapture capture;
    auto move =
        std::make_shared<GameObjectZestMoveTo>(nullptr, Vector3(1, 0, 0), 0.5f, EaseType::Linear,
                                               0.0f, false, false, [&] { log.Add("callback"); });
    EXPECT_TRUE(move->IsTargetNull());
    Watch(*move, log, "move");
    move->Execute();
    EXPECT_EQ(log.Text(), "callback move:complete");
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Info,
                          "[Zest Command Execution Failure] null is deleted and cannot tween."));
    // Property commands are stricter and throw while being built. "fillAmount" is registered for
    // Gauge, and the box is a GameObject.
    EXPECT_THROW(ObjectZestAnimateFloatProperty(box, "fillAmount", 1.0f, 0.5f),
                 engine::ArgumentException);
}

// The setting makes the manager stop tweens whose target is destroyed. In the frame after the
// destruction the log is still empty; one frame later the command ends as completed, callback
// first, and the serial goes on to its next child.
TEST_F(ZestCommandTest, ATweenKilledByTheWatchdogEndsItsCommandOnTheNextFrameWithItsCallback) {
    engine::TweenManager::Require().SetStopTweensOfDestroyedTargets(true);
    auto serial = std::make_shared<kc::SerialCommand>(kc::CommandList{
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 1.0f, EaseType::Linear, 0.0f,
                                               false, true, [&] { log.Add("callback"); }),
        std::make_shared<solvane::testing::InstantCommand>(log, "next")});
    Watch(*serial, log, "serial");
    // Observes the serial without keeping it alive. Once it has completed, nothing may hold on to
    // it, or each finished sequence would leak.
    std::weak_ptr<kc::Command> watch = serial;
    serial->Execute();
    serial.reset();
    Frames(1);
    engine::Object::DestroyImmediate(box);
    Frames(1);
    EXPECT_EQ(log.TakeText(), "");
    Frames(1);
    EXPECT_EQ(log.TakeText(), "callback next:exec serial:complete");
    EXPECT_TRUE(watch.expired());
}

// The target is gone before the first frame, yet the tween keeps its full length: three frames log
// nothing and the fourth brings the callback and the completion, just as with a living target.
TEST_F(ZestCommandTest, WithoutTheWatchdogATweenOfADestroyedTargetRunsItsTimeOut) {
    auto move =
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 0.5f, EaseType::Linear, 0.0f,
                                               false, true, [&] { log.Add("callback"); });
    Watch(*move, log, "move");
    move->Execute();
    engine::Object::DestroyImmediate(box);
    Frames(3);
    EXPECT_EQ(log.TakeText(), "");
    Frames(1);
    EXPECT_EQ(log.TakeText(), "callback move:complete");
}

// Here the manager is told to kill tweens when a scene loads, and an additive load counts too.
// Unlike a destroyed target, this ends the command as a cancel, without its callback.
TEST_F(ZestCommandTest, ATweenRemovedOnASceneLoadEndsItsCommandAsACancel) {
    engine::TweenManager::Require().SetKillTweensOnSceneLoad(true);
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    auto move =
        std::make_shared<GameObjectZestMoveTo>(box, Vector3(4, 0, 0), 1.0f, EaseType::Linear, 0.0f,
                                               false, true, [&] { log.Add("callback"); });
    Watch(*move, log, "move");
    move->Execute();
    // Only the run itself holds the command now, and the cancel must still reach the log.
    move.reset();
    engine::SceneManager::LoadScene("Next", engine::LoadSceneMode::Additive);
    Frames(2);
    EXPECT_EQ(log.Text(), "move:cancel");
}

// A tween plays once. A second Execute does not move anything again: it writes a warning and
// completes at once, so a reused command does not block its sequence.
TEST_F(ZestCommandTest, ACommandWhoseTweenHasPlayedCompletesAtOnceWhenExecutedAgain) {
    engine::ScopedLogCapture capture;
    auto scale = std::make_shared<GameObjectZestScaleTo>(box, Vector3(2, 2, 2), 0.25f);
    scale->Execute();
    Frames(2);
    // Watched only after the first run, so the log holds the events of the second one alone.
    Watch(*scale, log, "scale");
    scale->Execute();
    EXPECT_EQ(log.Text(), "scale:complete");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "has already played"));
}

// The exception must not escape into the frame loop or swallow the completion: it is logged, and
// the command completes on the same frame as usual.
TEST_F(ZestCommandTest, ACallbackThatThrowsIsLoggedAndTheCommandStillCompletes) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "ZestCommand callback: callback broke");
    engine::ScopedLogCapture capture;
    auto move = std::make_shared<GameObjectZestMoveTo>(
        box, Vector3(4, 0, 0), 0.25f, EaseType::Linear, 0.0f, false, true,
        [] { throw engine::InvalidOperationException("callback broke"); });
    Watch(*move, log, "move");
    move->Execute();
    Frames(2);
    EXPECT_EQ(log.Text(), "move:complete");
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "callback broke"));
}

}  // namespace

// TargetName builds its text on the first request and returns the same string object afterwards,
// which the comparison of addresses checks. The commands in the loop are not executed; a null
// target is named "null".
TEST_F(ZestCommandTest, TheTargetIsNamedOnlyWhenAskedAndAsItIsThen) {
    struct Case {
        const char* name;
        GameObject* target;
        std::string expected;
    };
    for (const Case& c : {Case{"a game object", box, "Box"}, Case{"no target", nullptr, "null"}}) {
        SCOPED_TRACE(c.name);
        GameObjectZestScaleTo scale(c.target, Vector3(2, 2, 2), 0.25f);
        EXPECT_EQ(scale.TargetName(), c.expected);
        // Asked again, the name built the first time is kept.
        EXPECT_EQ(&scale.TargetName(), &scale.TargetName());
    }
    // A warning names the target as it is when the warning is written.
    engine::ScopedLogCapture capture;
    auto scale = std::make_shared<GameObjectZestScaleTo>(box, Vector3(2, 2, 2), 0.25f);
    scale->Execute();
    Frames(2);
    // Renamed between the two runs. The warning from the second Execute has to say Crate, so the
    // name was not fixed when the command was built or first executed.
    box->SetName("Crate");
    scale->Execute();
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Warning, "The tween of Crate has already played."));
}

// A sprite class of its own that keeps its tint apart from the renderer's colour.
class ShadedSprite final : public engine::SpriteRenderer {
public:
    // Registers the colour of this class under its own type, once, with accessors that read and
    // write `shade`. The colour inherited from SpriteRenderer is left out of it, so a test can
    // tell which of the two a tint changed.
    ShadedSprite() {
        static const bool registered = [] {
            engine::TweenProperties::RegisterColor<ShadedSprite>(
                "ShadedSprite", [](const ShadedSprite& s) { return s.shade; },
                [](ShadedSprite& s, const engine::Color& c) { s.shade = c; });
            return true;
        }();
        (void)registered;
    }
    engine::Color shade = engine::Color(0, 0, 0, 1);
};

// Runs two tweens side by side on twin sprites, one made by the tint command and one by looking up
// the property "color", and demands the same state, start value and colour after every frame. The
// tint takes a direct route to the sprite, and this test holds it to the behaviour of the
// registered accessors.
TEST_F(ZestCommandTest, ATintOfASpriteMatchesTheColourTweenByNameFrameByFrame) {
    struct Case {
        const char* name;
        engine::Color color;
        float duration;
        EaseType ease;
        float delay;
        bool relative;
        int destroyAfterFrame;  // -1: never
    };
    // The cases vary easing, delay, relative targets, a zero duration and a lost target. The
    // longest lasts 0.25 + 0.75 = 1 s, which is exactly the eight frames stepped below, so a
    // longer case would need more frames.
    const Case cases[] = {
        {"linear", engine::Color(1, 0, 0, 0.5f), 0.5f, EaseType::Linear, 0.0f, false, -1},
        {"eased, after a delay", engine::Color(0, 1, 1, 0), 0.75f, EaseType::BackInOut, 0.25f,
         false, -1},
        {"relative", engine::Color(0.25f, -0.25f, 0.5f, 0), 0.5f, EaseType::QuartIn, 0.0f, true,
         -1},
        {"no duration", engine::Color(0, 0, 0, 0), 0.0f, EaseType::Linear, 0.125f, false, -1},
        {"target destroyed halfway", engine::Color(1, 1, 1, 1), 0.5f, EaseType::SineOut, 0.0f,
         false, 2},
    };
    engine::TweenManager::Require().SetStopTweensOfDestroyedTargets(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* direct = GameObject::Create("Direct");
        GameObject* byName = GameObject::Create("ByName");
        auto* sprite = direct->AddComponent<engine::SpriteRenderer>();
        auto* reference = byName->AddComponent<engine::SpriteRenderer>();
        for (auto* s : {sprite, reference})
            s->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1));

        // The relative flag comes before the delay here, unlike in the move command, where the
        // delay comes first.
        auto tint = std::make_shared<SpriteRendererZestColorTintTo>(sprite, c.color, c.duration,
                                                                    c.ease, c.relative, c.delay);
        // Has to be worked out before the colours are changed below, because the tint fixes its
        // relative target when it is built. From the starting red of 0.2, the relative case aims
        // at 0.2 + 0.25 = 0.45.
        const engine::Color to = c.relative ? reference->GetColor() + c.color : c.color;
        auto named = engine::Tweens::Property<engine::Color>(reference, "color", to, c.duration);
        named->SetDelay(c.delay);
        named->SetEase(c.ease);
        // The tint goes straight to the sprite, not through the registered accessors.
        EXPECT_EQ(dynamic_cast<engine::AccessorTween<engine::Color>*>(tint->ZestTween().get()),
                  nullptr);
        EXPECT_EQ(tint->ZestTween()->TargetTypeName(), named->TargetTypeName());
        EXPECT_EQ(tint->TargetName(), "Direct");

        // Both read their start when they start, not when built.
        for (auto* s : {sprite, reference})
            s->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 0.75f));
        tint->Execute();
        named->Play();
        for (int frame = 0; frame < 8; ++frame) {
            SCOPED_TRACE(frame);
            // Frames count from 0 here, so a value of 2 destroys both objects after two steps,
            // halfway through the 0.5 s.
            if (frame == c.destroyAfterFrame) {
                engine::Object::DestroyImmediate(direct);
                engine::Object::DestroyImmediate(byName);
            }
            Frames(1);
            const engine::Tween& ours = *tint->ZestTween();
            EXPECT_EQ(ours.State(), named->State());
            EXPECT_EQ(ours.WasTargetLost(), named->WasTargetLost());
            // From the destruction on, both sprite pointers refer to destroyed components and must
            // not be read; only the tweens' own state can still be compared.
            if (c.destroyAfterFrame >= 0 && frame >= c.destroyAfterFrame)
                continue;
            // Exact equality, not approximate: both routes have to do the same arithmetic.
            EXPECT_EQ(sprite->GetColor(), reference->GetColor());
            EXPECT_EQ(tint->ZestTween()->StartValue(), named->StartValue());
        }
        // Every case must have ended within the eight frames, the one with the destroyed target
        // included.
        EXPECT_TRUE(tint->ZestTween()->IsDone());
    }
}

// The direct route is only for a plain sprite renderer. For a class with a registered colour of
// its own, the tint has to go through that: `shade` runs from black to green, at 0.5 after one of
// two frames, while the renderer's colour stays grey.
TEST_F(ZestCommandTest, ASpriteClassWithAColourOfItsOwnIsTintedThroughIt) {
    auto* sprite = box->AddComponent<ShadedSprite>();
    sprite->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
    std::make_shared<SpriteRendererZestColorTintTo>(sprite, engine::Color(0, 1, 0, 1), 0.25f,
                                                    EaseType::Linear)
        ->Execute();
    Frames(1);
    EXPECT_TRUE(engine::Color::ApproximatelyEqual(sprite->shade, engine::Color(0, 0.5f, 0, 1)));
    Frames(1);
    EXPECT_EQ(sprite->shade, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(sprite->GetColor(), engine::Color(0.5f, 0.5f, 0.5f, 1));
}
