/*
 * Checks the delayed, conditional and waiting routines of CoroutineRunner and the helpers that
 * start them on a behaviour. Time moves only when a test steps frames of 1/60 s or advances to a
 * moment, so callbacks can be pinned to exact frame numbers. A routine runs on the host passed in
 * and ends with it, or on the persistent runner when no live host is given. Several tests step
 * well past the expected moment to show that a callback does not run twice.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "foundation/routines/CoroutineRunner.h"
#include "foundation/routines/MonoBehaviourExtensions.h"
#include "foundation/routines/UtilityRoutines.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::GameObject;
using engine::Time;
using KeloUtilities::CoroutineRunner;
using KeloUtilities::MonoBehaviourExtensions;
using KeloUtilities::UtilityRoutines;

// Adds nothing of its own: routines are started on a behaviour, and the tests need one they can
// destroy.
class Host : public engine::Behaviour {};

// Frames of 1/60 s: frame n ends at scaled time n/60.
class CoroutineRunnerTest : public solvane::testing::EngineFixture {
protected:
    CoroutineRunner& Runner() { return *CoroutineRunner::Instance(); }

    // The frame numbers in which `marks` was called.
    std::function<void()> Marker(std::vector<long long>* marks) {
        // Each call adds an entry, so comparing the whole vector checks both the frame and the
        // number of runs. The vector must outlive the routine that holds the pointer.
        return [marks] { marks->push_back(Time::FrameCount()); };
    }

    Host* MakeHost(const std::string& name = "host") {
        return GameObject::Create(name)->AddComponent<Host>();
    }
};

TEST_F(CoroutineRunnerTest, TheRunnerIsAPersistentSingletonObject) {
    GameObject* object = Runner().GetGameObject();
    EXPECT_EQ(object->Name(), "[singleton] KeloUtilities.CoroutineRunner");
    ASSERT_NE(object->Parent(), nullptr);
    EXPECT_EQ(object->Parent()->Name(), "SingletonHolder");
    // Living in the persistent scene is what lets the runner's routines continue through a scene
    // load.
    EXPECT_EQ(object->GetScene(), engine::SceneManager::PersistentScene());
}

TEST_F(CoroutineRunnerTest, ScaledDelayRunsInTheFrameItsTimeIsReachedAndNeverInTheCall) {
    struct Case {
        float delay;
        long long frame;
    };
    // Frames are counted from the call: 0.1 s is 6 frames and 0.5 s is 30. Zero and negative
    // delays still wait for the next frame.
    const Case cases[] = {{0.0f, 1}, {-1.0f, 1}, {1.0f / 60.0f, 1}, {0.1f, 6}, {0.5f, 30}};
    for (const Case& c : cases) {
        // The frame count runs on from case to case, so each expectation is relative to this
        // start.
        const long long start = Time::FrameCount();
        std::vector<long long> marks;
        Runner().DoAfterDelay(Marker(&marks), c.delay);
        EXPECT_TRUE(marks.empty()) << "delay " << c.delay;
        // Covers the longest delay of 30 frames and leaves ten more in which a second run would
        // show.
        StepFrames(40);
        EXPECT_EQ(marks, (std::vector<long long>{start + c.frame})) << "delay " << c.delay;
    }
}

TEST_F(CoroutineRunnerTest, ScaledDelayStartedDuringAFrameStillWaitsForTheNextOne) {
    std::vector<long long> marks;
    auto* host = MakeHost();
    // Makes the call from inside frame 2 instead of between frames. A zero delay must not be
    // served later in that same frame, so the mark is expected in frame 3.
    app->AddFrameSystem(engine::FrameStage::Pointer, [&, host] {
        if (Time::FrameCount() == 2)
            Runner().DoAfterDelay(Marker(&marks), 0.0f, host);
    });
    StepFrames(4);
    EXPECT_EQ(marks, (std::vector<long long>{3}));
}

TEST_F(CoroutineRunnerTest, ScaledDelayFollowsTheTimeScaleAndRealtimeDelayDoesNot) {
    std::vector<long long> scaled, realtime;
    Time::SetTimeScale(0.5f);
    // At half speed each frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames. The realtime
    // delay keeps to 30.
    Runner().DoAfterDelay(Marker(&scaled), 0.5f);
    Runner().DoAfterDelayRealtime(Marker(&realtime), 0.5f);
    StepFrames(70);
    EXPECT_EQ(scaled, (std::vector<long long>{60}));
    EXPECT_EQ(realtime, (std::vector<long long>{30}));
}

TEST_F(CoroutineRunnerTest, RealtimeDelayOfZeroRunsInsideTheCall) {
    // Unlike the scaled delay, the realtime one does not wait when its time is already up. No
    // frame is stepped here, so the mark can come only from the call itself.
    for (float delay : {0.0f, -0.5f}) {
        std::vector<long long> marks;
        Runner().DoAfterDelayRealtime(Marker(&marks), delay);
        EXPECT_EQ(marks, (std::vector<long long>{Time::FrameCount()}));
    }
}

TEST_F(CoroutineRunnerTest, AMissingActionIsSkipped) {
    // Calling an empty std::function throws, so each path has to test for it. The last call takes
    // the timeout path, again with an empty callback. 20 frames are a third of a second, past its
    // 0.1 s limit, and no routine may be left by then.
    Runner().DoAfterDelay({}, 0.0f);
    Runner().DoAfterDelayRealtime({}, 0.0f);
    Runner().DoAfterConditionBecomesTrue({}, [] { return true; });
    Runner().DoAfterConditionBecomesTrue(
        {}, [] { return false; }, 0.1f, {}, 0.05f);
    StepFrames(20);
    EXPECT_EQ(app->Routines().ActiveCount(), 0u);
}

TEST_F(CoroutineRunnerTest, ConditionThatAlreadyHoldsRunsTheActionInsideTheCall) {
    int tests = 0;
    std::vector<long long> marks;
    Runner().DoAfterConditionBecomesTrue(Marker(&marks), [&] {
        ++tests;
        return true;
    });
    // The first test is made in the call itself, and once it succeeds the predicate is not asked
    // again during the 60 frames below.
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(marks, (std::vector<long long>{0}));
    StepFrames(60);
    EXPECT_EQ(tests, 1);
}

TEST_F(CoroutineRunnerTest, ConditionTimesOutAfterItsLastTestAtOrPastTheTimeout) {
    std::vector<double> testedAt;
    int actions = 0, timeouts = 0;
    // The timeout is 1 s and the interval 0.5 s, so tests fall at 0, 0.5 and 1. The test at the
    // limit is still made, and only its failure triggers the timeout callback.
    Runner().DoAfterConditionBecomesTrue([&] { ++actions; },
                                         [&] {
                                             testedAt.push_back(Time::ElapsedTimeAsDouble());
                                             return false;
                                         },
                                         1.0f, [&] { ++timeouts; }, 0.5f);
    // Runs two seconds beyond the timeout, in which a further test or a second callback would be
    // counted.
    app->AdvanceTo(3.0);

    ASSERT_EQ(testedAt.size(), 3u);
    EXPECT_NEAR(testedAt[0], 0.0, 1e-9);
    EXPECT_NEAR(testedAt[1], 0.5, 1e-6);
    EXPECT_NEAR(testedAt[2], 1.0, 1e-6);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(actions, 0);
}

TEST_F(CoroutineRunnerTest, ConditionWithoutTimeoutIsTestedEveryIntervalForever) {
    int tests = 0, callbacks = 0;
    // A timeout of 0 means no limit. The action and the timeout callback raise the same counter,
    // so its 0 shows that neither ran.
    Runner().DoAfterConditionBecomesTrue([&] { ++callbacks; },
                                         [&] {
                                             ++tests;
                                             return false;
                                         },
                                         0.0f, [&] { ++callbacks; }, 0.5f);
    app->AdvanceTo(5.0);
    EXPECT_EQ(tests, 11);  // at 0, 0.5, ..., 5
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CoroutineRunnerTest, ConditionThatComesTrueRunsTheActionAtTheNextTest) {
    std::vector<double> ranAt;
    // The condition holds from just after 0.7 s but is looked at only every 0.5 s: it fails at 0.5
    // and succeeds at 1.0, which is when the action runs.
    Runner().DoAfterConditionBecomesTrue([&] { ranAt.push_back(Time::ElapsedTimeAsDouble()); },
                                         [] { return Time::ElapsedTimeAsDouble() > 0.7; }, 5.0f,
                                         [] { FAIL(); }, 0.5f);
    app->AdvanceTo(3.0);
    ASSERT_EQ(ranAt.size(), 1u);
    EXPECT_NEAR(ranAt[0], 1.0, 1e-6);
}

TEST_F(CoroutineRunnerTest, TheMadeRoutineTestsEveryTenthOfASecondByDefault) {
    int tests = 0;
    Host* host = MakeHost();
    // This call only makes the routine, and the host starts it. With the default interval of 0.1
    // s, one second holds the test at 0 and ten more.
    host->StartRoutine(CoroutineRunner::DoAfterConditionBecomesTrueCoroutine({}, [&] {
        ++tests;
        return false;
    }));
    app->AdvanceTo(1.0);
    EXPECT_EQ(tests, 11);
}

TEST_F(CoroutineRunnerTest, ThePredicateIsRequired) {
    // The refusal comes while the routine is being made, before anything starts it, so the error
    // reaches the caller rather than the scheduler. An empty action, by contrast, is accepted.
    EXPECT_THROW(CoroutineRunner::DoAfterConditionBecomesTrueCoroutine({}, {}),
                 engine::ArgumentNullException);
    EXPECT_THROW(Runner().DoAfterConditionBecomesTrue([] {}, {}), engine::ArgumentNullException);
}

TEST_F(CoroutineRunnerTest, ACallbackWhoseHostIsGoneNeverRuns) {
    struct Case {
        const char* name;
        std::function<void(Host*)> end;
    };
    const Case cases[] = {
        {"destroyed", [](Host* host) { engine::Object::Destroy(host->GetGameObject()); }},
        {"component destroyed", [](Host* host) { engine::Object::DestroyImmediate(host); }},
        {"deactivated, even if active again",
         [](Host* host) {
             // Deactivating stops the host's routines, and activating it again in the same frame
             // does not bring them back.
             host->GetGameObject()->SetActive(false);
             host->GetGameObject()->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        Host* host = MakeHost();
        // Time runs on between the cases, so the condition below is measured from here.
        const float start = Time::ElapsedTime();
        Runner().DoAfterDelay([&] { ++runs; }, 0.5f, host);
        Runner().DoAfterDelayRealtime([&] { ++runs; }, 0.5f, host);
        Runner().DoAfterConditionBecomesTrue([&] { ++runs; },
                                             [start] { return Time::ElapsedTime() > start + 0.3f; },
                                             0.0f, {}, 0.1f, host);
        // Ten frames are about 0.17 s, so neither the 0.5 s delays nor the 0.3 s condition is due
        // when the host is ended. The 60 frames afterwards pass both.
        StepFrames(10);
        c.end(host);
        StepFrames(60);
        EXPECT_EQ(runs, 0) << c.name;
    }
}

TEST_F(CoroutineRunnerTest, AHostThatIsAlreadyGoneLeavesTheRoutineToTheRunner) {
    // A Ref and not a plain pointer, because it is used again after its object has been destroyed.
    engine::Ref<engine::Behaviour> gone = MakeHost("gone");
    engine::Object::DestroyImmediate(gone->GetGameObject());
    std::vector<long long> marks;
    // The destroyed host counts as no host, so the callback runs on the runner instead of being
    // dropped.
    Runner().DoAfterDelay(Marker(&marks), 0.0f, gone);
    Step();
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(CoroutineRunnerTest, RoutinesOnTheRunnerOutliveTheScene) {
    std::vector<long long> marks;
    MakeHost();
    // No host is given, so the load below cannot end the routine, and its delay goes on counting:
    // frame 30 is the same as without a load.
    Runner().DoAfterDelay(Marker(&marks), 0.5f);
    engine::SceneManager::RegisterScene("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    StepFrames(30);
    EXPECT_EQ(marks, (std::vector<long long>{30}));
}

TEST_F(CoroutineRunnerTest, AThrowingCallbackEndsOnlyItsOwnRoutine) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Routine: callback failed");
    engine::ScopedLogCapture capture;
    std::vector<long long> marks;
    // Both callbacks are due in the same frame, with the throwing one started first, so the second
    // runs only if the exception is kept inside its own routine.
    Runner().DoAfterDelay([] { throw std::runtime_error("callback failed"); }, 0.0f);
    Runner().DoAfterDelay(Marker(&marks), 0.0f);
    StepFrames(2);
    EXPECT_EQ(marks, (std::vector<long long>{1}));
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Exception, "callback failed"));
    // The routine that threw must be removed as well, not left as active.
    EXPECT_EQ(app->Routines().ActiveCount(), 0u);
}

// Started between frames, it ends after count steps: Frames(2) is done once the second frame has
// run.
engine::Routine Frames(int count) {
    for (int i = 0; i < count; ++i)
        co_await engine::NextFrame{};
}

// The parameters are taken by value because the routine goes on after the call returns; a
// reference to a temporary handle would dangle by then.
engine::Routine AwaitThenMark(engine::RoutineHandle handle, std::vector<long long>* marks) {
    co_await handle;
    marks->push_back(Time::FrameCount());
}

TEST_F(CoroutineRunnerTest, WaitingForAllEndsAfterTheLongestAndSkipsEmptyHandles) {
    Host* host = MakeHost();
    engine::RoutineHandle shortOne = host->StartRoutine(Frames(2));
    engine::RoutineHandle longOne = host->StartRoutine(Frames(5));
    // The longest routine comes first and an empty handle stands in the middle, so neither the
    // order nor a gap may end the wait early.
    engine::RoutineHandle all =
        CoroutineRunner::WaitForAllToFinish({longOne, engine::RoutineHandle(), shortOne});
    std::vector<long long> marks;
    host->StartRoutine(AwaitThenMark(all, &marks));

    StepFrames(4);
    EXPECT_FALSE(all.IsDone());
    Step();
    EXPECT_TRUE(all.IsDone());
    // The waiting routine resumes in the very frame in which the longest one ends, not one later.
    EXPECT_EQ(marks, (std::vector<long long>{5}));
}

TEST_F(CoroutineRunnerTest, WaitingForNothingEndsInsideTheCall) {
    // No frame is stepped, so the handle must be done on return. A list holding only an empty
    // handle counts as nothing to wait for.
    EXPECT_TRUE(CoroutineRunner::WaitForAllToFinish({}).IsDone());
    EXPECT_TRUE(CoroutineRunner::WaitForAllToFinish({engine::RoutineHandle()}).IsDone());
}

TEST_F(CoroutineRunnerTest, WaitingForAllOnAHostStopsWithIt) {
    Host* waiter = MakeHost("waiter");
    // The awaited routine lives on a different host, so destroying the waiter leaves it running.
    engine::RoutineHandle longOne = MakeHost("worker")->StartRoutine(Frames(10));
    engine::RoutineHandle all = CoroutineRunner::WaitForAllToFinish(waiter, {longOne});
    StepFrames(2);
    engine::Object::Destroy(waiter->GetGameObject());
    StepFrames(2);
    // A handle is done when its routine was stopped, not just when it finished: the worker is only
    // in its fourth frame of ten.
    EXPECT_TRUE(all.IsDone());
    EXPECT_FALSE(longOne.IsDone());
}

TEST_F(CoroutineRunnerTest, RealTimeWaitIgnoresTheTimeScale) {
    // Scaled time stands still, so only real time can end the wait: 0.5 s is 30 frames, and after
    // 29 it must still be pending.
    Time::SetTimeScale(0.0f);
    engine::RoutineHandle wait = MakeHost()->StartRoutine(CoroutineRunner::WaitForRealTime(0.5f));
    StepFrames(29);
    EXPECT_FALSE(wait.IsDone());
    Step();
    EXPECT_TRUE(wait.IsDone());
}

TEST_F(CoroutineRunnerTest, SendMessageCallbackWaitsThreeFrames) {
    std::vector<long long> marks;
    MakeHost()->StartRoutine(UtilityRoutines::WaitForVireoSendMessageCallback(Marker(&marks)));
    // Two frames are too few; the two after them reach the third, where the mark is expected, and
    // one beyond.
    StepFrames(2);
    EXPECT_TRUE(marks.empty());
    StepFrames(2);
    EXPECT_EQ(marks, (std::vector<long long>{3}));
}

TEST_F(CoroutineRunnerTest, BehaviourExtensionsHostTheCallbackOnTheBehaviour) {
    int delayed = 0, conditional = 0;
    Host* kept = MakeHost("kept");
    Host* dropped = MakeHost("dropped");
    for (Host* host : {kept, dropped}) {
        MonoBehaviourExtensions::DoAfterDelay(
            host, [&] { ++delayed; }, 0.5f);
        MonoBehaviourExtensions::DoAfterConditionBecomesTrue(
            host, [&] { ++conditional; }, [] { return Time::ElapsedTime() > 0.2f; }, 0.0f);
    }
    // Lets one frame pass so that the routines of both hosts are under way when one host is
    // destroyed. The counts of 1 then come from the kept host alone.
    Step();
    engine::Object::Destroy(dropped->GetGameObject());
    StepFrames(40);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(conditional, 1);
}

class Extra : public engine::Behaviour {};

TEST_F(CoroutineRunnerTest, GetOrAddComponentAddsOnlyWhenMissing) {
    Host* host = MakeHost();
    Extra* added = MonoBehaviourExtensions::GetOrAddComponent<Extra>(host);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetGameObject(), host->GetGameObject());
    // The second call must return the same component, and the count below confirms that none was
    // added.
    EXPECT_EQ(MonoBehaviourExtensions::GetOrAddComponent<Extra>(host), added);
    EXPECT_EQ(host->GetGameObject()->ComponentCount(), 3u);  // transform, host, extra
}

}  // namespace
