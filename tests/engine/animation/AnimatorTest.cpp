/*
 * Runs the animator against hand-built clips and controllers and checks states, clip times and
 * logged events frame by frame. Each test builds a controller, passes it to Make, then alternates
 * parameter changes with Step or StepFrames and compares the outcome. Clip events and clip ends go
 * into one shared log as text prefixed with the frame number, so a single vector comparison checks
 * order and timing together. Parameter changes take effect in a later update, so a step has to
 * come between setting one and expecting the new state.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/IAnimationEventReceiver.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorTransition;
using engine::GameObject;
using engine::Vector4;
using Mode = AnimatorCondition::Mode;
using Log = std::vector<std::string>;

// Writes "frame:name" for every event it hears.
class EventLog : public engine::Behaviour, public engine::IAnimationEventReceiver {
public:
    explicit EventLog(Log& log) : _log(log) {}
    void OnAnimationEvent(const std::string& name) override {
        _log.push_back(std::to_string(engine::Time::FrameCount()) + ":" + name);
    }

private:
    Log& _log;
};

// Length is in seconds. Clips do not loop unless asked, so by default they end once and hold their
// last values.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

// Frames are 1/60 s; the first Step is frame 1, so frame n ends at n/60 s of
// animation for a state entered before it.
class AnimatorTest : public solvane::testing::EngineFixture {
protected:
    // Builds the animated object and returns its animator, already in the controller's first
    // state. EventLog is added before the Animator because an event at time 0 is raised as the
    // state is entered, before any step; a receiver added later would miss it. Clip ends are
    // logged from here on, with "end " before the state's name to tell them from events.
    Animator* Make(std::shared_ptr<const AnimatorController> controller) {
        object = GameObject::Create("Animated");
        object->AddComponent<EventLog>(log);
        Animator* animator = object->AddComponent<Animator>(std::move(controller));
        animator->ClipEnded().Add([this](const std::string& state) {
            log.push_back(std::to_string(engine::Time::FrameCount()) + ":end " + state);
        });
        return animator;
    }

    GameObject* object = nullptr;
    Log log;
};

TEST_F(AnimatorTest, AClipRaisesItsEventsAtTheFramesTheyFallIn) {
    auto reveal = Clip("Reveal", 1.0f);
    reveal->AddEvent(0.0f, "Begin").AddEvent(0.25f, "Quarter").AddEvent(0.5f, "Half");
    reveal->AddEvent(1.0f, "OnRevealAnimationComplete");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Reveal", reveal);
    Make(controller);
    EXPECT_EQ(log, Log{"0:Begin"}) << "the start's event comes with the state";

    // 14/60 is about 0.233 s, short of the event at 0.25 s; one more frame makes 15/60 = 0.25 s
    // exactly, so an event falls in the frame that reaches its time.
    app->StepFrames(14);
    EXPECT_EQ(log.size(), 1u) << "14/60 s is before a quarter";
    app->StepFrames(1);
    EXPECT_EQ(log.back(), "15:Quarter");
    // This brings the total to 14 + 1 + 45 = 60 frames, the full second. The event at the clip's
    // last instant must be logged before the clip's end, though both happen in frame 60.
    app->StepFrames(45);
    EXPECT_EQ(log, (Log{"0:Begin", "15:Quarter", "30:Half", "60:OnRevealAnimationComplete",
                        "60:end Reveal"}));
}

TEST_F(AnimatorTest, ClipTracksMoveTheObjectAndItsChildren) {
    auto clip = Clip("Slide", 1.0f);
    // An empty path targets the animated object itself; "Icon" in the next track names a child.
    // Key times are in seconds from the clip's start.
    clip->AddTrack({"",
                    AnimatedProperty::LocalPosition,
                    {{0.0f, Vector4(0, 0, 0, 0)}, {1.0f, Vector4(100, 0, 0, 0)}}});
    clip->AddTrack({"Icon",
                    AnimatedProperty::LocalScale,
                    {{0.5f, Vector4(1, 1, 1, 0)}, {1.0f, Vector4(2, 2, 2, 0)}}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Slide", clip);
    Animator* animator = Make(controller);
    // The child is created after the state was entered, so this also checks that a track reaches a
    // child that was not there when the clip began.
    GameObject* icon = GameObject::Create("Icon", object->GetTransform());

    app->StepFrames(15);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 25.0f, 0.01f);
    EXPECT_EQ(icon->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1))
        << "before its first key";
    // Frame 45 is 0.75 s, halfway between Icon's keys at 0.5 s and 1.0 s, so its scale is halfway
    // from 1 to 2.
    app->StepFrames(30);
    EXPECT_NEAR(icon->GetTransform()->LocalScale().x, 1.5f, 0.01f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-3f);
    // Frame 75 is 1.25 s, past the one-second clip. The position must stay at its last key rather
    // than run on to 125 or return to 0.
    app->StepFrames(30);
    EXPECT_EQ(object->GetTransform()->LocalPosition().x, 100.0f) << "held at the end";
}

TEST_F(AnimatorTest, TriggersAndBoolsMoveBetweenStates) {
    auto controller = std::make_shared<AnimatorController>();
    // In a transition, an empty source name means any state. The first flag makes it wait for the
    // end of the clip; the second, set to false for "Complete", keeps it from re-entering the
    // state it leads to.
    controller->AddParameter("Highlighted", AnimatorParameterType::Trigger)
        .AddParameter("Reset", AnimatorParameterType::Trigger)
        .AddParameter("IsComplete", AnimatorParameterType::Bool)
        .AddState("Normal")
        .AddState("Highlight", Clip("Glow", 0.5f, true))
        .AddState("Complete", Clip("Done", 1.0f))
        .AddTransition({"Normal", "Highlight", {{"Highlighted", Mode::If}}, false})
        .AddTransition({"", "Complete", {{"IsComplete", Mode::If}}, false, false})
        .AddTransition({"", "Normal", {{"Reset", Mode::If}}, false});
    Animator* animator = Make(controller);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Normal"));

    animator->SetTrigger("Highlighted");
    EXPECT_TRUE(animator->IsInState("Normal")) << "transitions are tried after the update";
    Step();
    EXPECT_TRUE(animator->IsInState("Highlight"));
    EXPECT_FALSE(animator->GetBool("Highlighted")) << "the trigger was used up";

    // A looping clip ends each round and goes on.
    app->StepFrames(60);
    EXPECT_EQ(std::count(log.begin(), log.end(), "31:end Highlight"), 1);
    EXPECT_TRUE(animator->IsInState("Highlight"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f, 0.05f);

    animator->SetBool("IsComplete", true);
    Step();
    EXPECT_TRUE(animator->IsInState("Complete"));
    // The bool is still true here, so a transition allowed to lead to itself would fire again and
    // put the time back to 0. One frame of a one-second clip gives 1/60.
    Step();
    EXPECT_TRUE(animator->IsInState("Complete"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f / 60.0f, 1e-4f)
        << "not restarted by its bool: the transition may not lead to itself";

    // A trigger's transition from any state also leads back into the state
    // it is in, and uses the trigger up there, so it does not linger.
    animator->SetBool("IsComplete", false);
    animator->SetTrigger("Reset");
    Step();
    EXPECT_TRUE(animator->IsInState("Normal"));
    animator->SetTrigger("Reset");
    Step();
    EXPECT_FALSE(animator->GetBool("Reset"));
    EXPECT_TRUE(animator->IsInState("Normal"));
}

TEST_F(AnimatorTest, ExitTimeTransitionsFollowTheEndOfTheClip) {
    auto controller = std::make_shared<AnimatorController>();
    // The transitions out of Reveal and Hide have no conditions and depend on the clip's end
    // alone, while Wait needs both its trigger and the end of a round. Done has no clip, so it
    // adds no end to the log.
    controller->AddParameter("CanHide", AnimatorParameterType::Trigger)
        .AddState("Reveal", Clip("Reveal", 0.5f))
        .AddState("Wait", Clip("Wait", 0.25f, true))
        .AddState("Hide", Clip("Hide", 0.5f))
        .AddState("Done")
        .AddTransition({"Reveal", "Wait", {}, true})
        .AddTransition({"Wait", "Hide", {{"CanHide", Mode::If}}, true})
        .AddTransition({"Hide", "Done", {}, true});
    Animator* animator = Make(controller);

    app->StepFrames(30);
    EXPECT_TRUE(animator->IsInState("Wait")) << "right when the reveal ended";
    animator->SetTrigger("CanHide");
    // The trigger is set after frame 30 and has to stay pending through frame 44. Wait's 15-frame
    // round ends in frame 45, and only then is the trigger acted on.
    app->StepFrames(14);
    EXPECT_TRUE(animator->IsInState("Wait")) << "the wait finishes its round first";
    app->StepFrames(1);
    EXPECT_TRUE(animator->IsInState("Hide"));
    app->StepFrames(30);
    EXPECT_TRUE(animator->IsInState("Done"));
    // Each state starts in the frame its predecessor ended, with no frame lost between them: 30,
    // then 30 + 15 = 45, then 45 + 30 = 75.
    EXPECT_EQ(log, (Log{"30:end Reveal", "45:end Wait", "75:end Hide"}));
}

// Clip playback must not depend on tweens that a scene load may kill. The load comes after frame
// 1, in the middle of the clip, and the event must still arrive once, in frame 30, neither dropped
// nor late.
TEST_F(AnimatorTest, ClipsSurviveASceneLoadThatPurgesTweens) {
    engine::TweenManager::Require().SetKillTweensOnSceneLoad(true);
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    auto reveal = Clip("Reveal", 0.5f);
    reveal->AddEvent(0.5f, "Revealed");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Reveal", reveal);
    // The animated object stays in the first scene, which the additive load
    // does not unload but whose tweens it purges.
    Make(controller);

    Step();
    engine::SceneManager::LoadScene("Other", engine::LoadSceneMode::Additive);
    app->StepFrames(40);
    EXPECT_EQ(std::count(log.begin(), log.end(), "30:Revealed"), 1);
}

TEST_F(AnimatorTest, DisablingStopsTheClipAndEnablingStartsAfresh) {
    auto controller = std::make_shared<AnimatorController>();
    // Defaults are given as numbers, for bools too: 1.0f means true.
    controller->AddParameter("IsActive", AnimatorParameterType::Bool, 1.0f)
        .AddState("Idle", Clip("Idle", 1.0f))
        .AddState("Off")
        .AddTransition({"Idle", "Off", {{"IsActive", Mode::IfNot}}, false});
    Animator* animator = Make(controller);
    EXPECT_TRUE(animator->GetBool("IsActive")) << "parameters start at their defaults";

    app->StepFrames(10);
    // No step may come between these two calls. With the bool false, an update would take the
    // transition to Off, and the check for Idle below would fail.
    animator->SetBool("IsActive", false);
    object->SetActive(false);
    // 10 + 60 frames would carry the one-second clip past its end in frame 60, so an empty log
    // shows that its time stood still.
    app->StepFrames(60);
    EXPECT_TRUE(animator->IsInState("Idle")) << "nothing runs while off";
    EXPECT_TRUE(log.empty()) << "the stopped clip never ends";

    object->SetActive(true);
    // The bool was false when the object went off. Enabling restores the default as well as the
    // clip's start; otherwise the next update would leave Idle for Off.
    EXPECT_TRUE(animator->GetBool("IsActive")) << "back at its default";
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, UnknownNamesAreReportedOnceAndIgnored) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("open", AnimatorParameterType::Trigger).AddState("Closed");
    Animator* animator = Make(controller);
    engine::ScopedLogCapture capture;
    // Names are case-sensitive, so "Open" is not the trigger "open". The three warnings expected
    // are one for both "Open" calls, one for setting a trigger as a bool and one for the missing
    // state.
    animator->SetTrigger("Open");
    animator->SetTrigger("Open");
    animator->SetBool("open", true);
    animator->Play("Missing");
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "'Open' does not exist"));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "'open' is of another kind"));
    EXPECT_TRUE(animator->IsInState("Closed"));

    // Mistakes in building a controller throw, unlike unknown names at run time, which are logged
    // and leave the state as it was. The second transition has neither a condition nor an exit
    // time to hold it back.
    EXPECT_THROW(controller->AddTransition({"Closed", "Nowhere", {}, true}),
                 engine::ArgumentException);
    EXPECT_THROW(controller->AddTransition({"Closed", "Closed", {}, false}),
                 engine::ArgumentException);
}

}  // namespace
