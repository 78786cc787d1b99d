/*
 * Checks when coroutines run on a host behaviour resume, and what ends them early. The small
 * routines below note the current frame number in a Marks record, and a test starts them, steps
 * frames and compares the numbers. StartRoutine runs the first stretch at once, up to the first
 * wait, and the frame loop does the rest. Deactivating or destroying the host's object,
 * StopAllRoutines and an exception end a routine; disabling the behaviour does not. The last test
 * covers Invoke, which delays a plain callback.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using namespace engine;

class Host : public Behaviour {};

// The routines write here through a pointer, so a record must outlive the routines that use it.
struct Marks {
    std::vector<long long> frames;
    void Mark() { frames.push_back(Time::FrameCount()); }
};

// Waits `steps` times but marks once more than that: 2 steps started in frame 0 mark frames 0, 1
// and 2.
Routine FrameByFrame(Marks* marks, int steps) {
    for (int i = 0; i < steps; ++i) {
        marks->Mark();
        co_await NextFrame{};
    }
    marks->Mark();
}

Routine AfterSeconds(Marks* marks, float seconds) {
    co_await WaitForSeconds{seconds};
    marks->Mark();
}

Routine AfterRealSeconds(Marks* marks, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    marks->Mark();
}

Routine Child(Marks* marks) {
    co_await NextFrame{};
    co_await NextFrame{};
    marks->Mark();
}

// Its own mark comes only after the child has finished, so two marks mean that both ran to the
// end.
Routine Parent(Marks* marks) {
    co_await Child(marks);
    marks->Mark();
}

// The wait puts the throw in a later frame, so it comes out of the frame loop and not out of
// StartRoutine.
Routine Throws(Marks* marks) {
    marks->Mark();
    co_await NextFrame{};
    throw InvalidOperationException("routine failed");
}

class RoutineTest : public solvane::testing::EngineFixture {
protected:
    Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndEachFrameWaitEndsNextFrame) {
    Marks marks;
    RoutineHandle handle = MakeHost()->StartRoutine(FrameByFrame(&marks, 2));
    EXPECT_EQ(marks.frames, (std::vector<long long>{0}));
    // One step more than the routine needs, to show that a finished routine leaves no further
    // mark.
    StepFrames(3);
    EXPECT_EQ(marks.frames, (std::vector<long long>{0, 1, 2}));
    EXPECT_TRUE(handle.IsDone());
}

TEST_F(RoutineTest, ScaledAndRealWaitsEndOnTheRightFrame) {
    struct Case {
        float seconds;
        float timeScale;
        bool real;
        long long frame;
    } cases[] = {
        {0.0f, 1.0f, false, 1},   // never in the frame it began
        {0.5f, 1.0f, false, 30},  // 30 frames of 1/60 s
        {0.5f, 0.5f, false, 60},  // half speed
        {0.5f, 0.0f, true, 30},   // real time ignores the time scale
    };
    for (const Case& c : cases) {
        Time::SetTimeScale(c.timeScale);
        Marks marks;
        // The frame count runs on from case to case, so the expected frame is counted from here.
        const long long start = Time::FrameCount();
        Host* host = MakeHost();
        host->StartRoutine(c.real ? AfterRealSeconds(&marks, c.seconds)
                                  : AfterSeconds(&marks, c.seconds));
        // More than the longest wait of 60 frames, so the routine is done before its record goes
        // out of scope.
        StepFrames(70);
        ASSERT_EQ(marks.frames.size(), 1u) << c.seconds << " s at scale " << c.timeScale;
        EXPECT_EQ(marks.frames[0] - start, c.frame) << c.seconds << " s at scale " << c.timeScale;
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    Marks destroyed;
    Marks deactivated;
    Host* first = MakeHost();
    Host* second = MakeHost();
    // The wait of 0.1 s takes about 6 frames of 1/60 s, so both hosts are stopped while their
    // routines still wait, and the 20 frames later on would be ample to finish.
    RoutineHandle a = first->StartRoutine(AfterSeconds(&destroyed, 0.1f));
    RoutineHandle b = second->StartRoutine(AfterSeconds(&deactivated, 0.1f));
    Object::Destroy(first->GetGameObject());
    second->GetGameObject()->SetActive(false);
    StepFrames(2);
    second->GetGameObject()->SetActive(true);
    StepFrames(20);
    EXPECT_TRUE(destroyed.frames.empty());
    EXPECT_TRUE(deactivated.frames.empty()) << "reactivating does not resume a stopped routine";
    EXPECT_TRUE(a.IsDone());
    EXPECT_TRUE(b.IsDone());
}

TEST_F(RoutineTest, DisablingTheBehaviourAloneKeepsItsRoutines) {
    Marks marks;
    Host* host = MakeHost();
    host->StartRoutine(AfterSeconds(&marks, 0.1f));
    host->SetEnabled(false);
    StepFrames(10);
    EXPECT_EQ(marks.frames.size(), 1u);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItOnTheSameHost) {
    Marks marks;
    Host* host = MakeHost();
    host->StartRoutine(Parent(&marks));
    StepFrames(4);
    ASSERT_EQ(marks.frames.size(), 2u);
    EXPECT_EQ(marks.frames[0], 2) << "the child's two frame waits";
    EXPECT_GE(marks.frames[1], marks.frames[0]);

    Marks stopped;
    Host* other = MakeHost();
    other->StartRoutine(Parent(&stopped));
    // By now the parent is waiting for the child, and the child for its first frame; neither has
    // marked anything.
    other->StopAllRoutines();
    StepFrames(4);
    EXPECT_TRUE(stopped.frames.empty()) << "stopping the host stops parent and child";
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Routine: routine failed");
    ScopedLogCapture capture;
    Marks failing;
    Marks healthy;
    Host* host = MakeHost();
    RoutineHandle handle = host->StartRoutine(Throws(&failing));
    host->StartRoutine(FrameByFrame(&healthy, 3));
    StepFrames(4);
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "routine failed"));
    // Three waits give four marks, one inside StartRoutine and one in each of three frames, so the
    // failure beside it cost this routine nothing.
    EXPECT_EQ(healthy.frames.size(), 4u);
}

TEST_F(RoutineTest, InactiveHostRefusesToStart) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error, "Coroutine couldn't be started because the game object 'host' is");
    ScopedLogCapture capture;
    Marks marks;
    Host* host = MakeHost();
    host->GetGameObject()->SetActive(false);
    // The refusal still returns a handle, one that is already done, and the body does not even
    // reach its first mark.
    RoutineHandle handle = host->StartRoutine(FrameByFrame(&marks, 1));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(marks.frames.empty());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, InvokeWaitsForItsDelayAndItsOwner) {
    int calls = 0;
    GameObject* owner = GameObject::Create("owner");
    app->Invoke([&] { ++calls; }, 0.0f);
    // Adds 10 where the other adds 1, so the total tells which callback ran.
    app->Invoke([&] { calls += 10; }, 0.1f, owner);
    EXPECT_EQ(calls, 0) << "never inside the call";
    Step();
    EXPECT_EQ(calls, 1);
    // Only one frame has passed of the 0.1 s delay, so the callback is still pending when its
    // owner goes.
    Object::DestroyImmediate(owner);
    StepFrames(10);
    EXPECT_EQ(calls, 1) << "a callback whose owner is gone never runs";
}

}  // namespace
