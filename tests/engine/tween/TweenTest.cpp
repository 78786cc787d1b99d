/*
 * Follows a single tween through its life: built, played, perhaps delayed, running, then completed
 * or killed. Frames of 1/64 s let most tests name the exact frame on which something happens. The
 * start value is taken when movement begins, the end value is written exactly, and the completion
 * handler runs at most once. The handler and what it holds are let go as soon as they can no
 * longer be needed, which several tests observe through weak pointers. A tween that has ended
 * cannot be played again.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/ExpectLog.h"

namespace engine::testing {
namespace {

class TweenTest : public TweenFixture {
protected:
    // A linear move of x from 0 to 8 over one second (64 frames).
    std::shared_ptr<TransformTween> LinearMove(float duration = 1.0f) {
        // The distance stays 8 whatever the duration, so a shorter tween moves faster.
        auto tween = Tweens::MoveLocal(transform, {8, 0, 0}, duration);
        tween->SetEase(EaseType::Linear);
        return tween;
    }
    float X() const { return transform->LocalPosition().x; }
};

TEST_F(TweenTest, MovesOverItsDurationAndEndsExactlyOnTheTarget) {
    auto tween = LinearMove();
    int completions = 0;
    Tween* seen = nullptr;
    tween->SetOnComplete([&](Tween& ended) {
        ++completions;
        seen = &ended;
    });
    tween->Play();
    EXPECT_EQ(X(), 0.0f) << "nothing moves before the first frame";

    Frames(16);
    EXPECT_FLOAT_EQ(X(), 2.0f);
    // Brings the total to 63 frames, one short of the duration, to show that the tween does not
    // end early.
    Frames(47);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(completions, 0);
    Frames(1);
    // Compared exactly, unlike the points on the way: the last step must write the end value
    // itself and not an interpolated one.
    EXPECT_EQ(X(), 8.0f);
    EXPECT_EQ(completions, 1);
    // The handler receives the very tween that ended, not a copy.
    EXPECT_EQ(seen, tween.get());
    EXPECT_EQ(tween->State(), TweenState::Completed);
    EXPECT_EQ(manager->PlayingCount(), 0u);

    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, FrameTimesThatDoNotAddUpExactlyStillEndOnTheLastFrame) {
    // 1/60 s is inexact in binary: sixty of them add up to just under 1 s.
    struct Case {
        float duration;
        float delay;
        int frames;
    } cases[] = {{1.0f, 0.0f, 60}, {0.5f, 0.0f, 30}, {0.5f, 0.5f, 60}, {0.1f, 0.0f, 6}};
    for (const Case& c : cases) {
        transform->SetLocalPosition({0, 0, 0});
        auto tween = LinearMove(c.duration);
        tween->SetDelay(c.delay);
        tween->Play();
        // One frame short of the end the tween must still be playing. Any allowance for rounding
        // therefore has to be much smaller than a frame.
        app->StepFrames(c.frames - 1, 1.0 / 60);
        EXPECT_TRUE(tween->IsPlaying()) << c.duration << " s after " << c.delay << " s";
        app->StepFrames(1, 1.0 / 60);
        EXPECT_EQ(tween->State(), TweenState::Completed)
            << c.duration << " s after " << c.delay << " s";
    }
}

TEST_F(TweenTest, DefaultEaseIsQuartIn) {
    auto tween = Tweens::MoveLocal(transform, {8, 0, 0}, 1.0f);
    EXPECT_EQ(tween->GetEase(), EaseType::QuartIn);
    tween->Play();
    Frames(32);
    // QuartIn is the fourth power of the progress: 0.5 to the fourth is 0.0625, so x is 0.5.
    EXPECT_FLOAT_EQ(X(), 8 * 0.0625f);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItStoppedAndRunsNoHandler) {
    auto tween = LinearMove();
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    tween->SetOnComplete([captured](Tween&) { ++*captured; });
    // Leaves the handler as the only owner, so the weak pointer expires exactly when the handler
    // is dropped.
    captured.reset();
    tween->Play();
    Frames(24);
    const float stoppedAt = X();
    // 24 of 64 frames at 8 units per second.
    EXPECT_FLOAT_EQ(stoppedAt, 3.0f);

    tween->Kill();
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(tween->State(), TweenState::Killed);
    EXPECT_TRUE(watch.expired()) << "the handler is released when the tween is killed";
    Frames(64);
    EXPECT_EQ(X(), stoppedAt);
    tween->Complete();
    EXPECT_EQ(X(), stoppedAt) << "a killed tween cannot be completed afterwards";
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheHandlerOnce) {
    auto tween = LinearMove();
    int completions = 0;
    tween->SetOnComplete([&](Tween&) { ++completions; });
    tween->Play();
    Frames(8);

    tween->Complete();
    EXPECT_EQ(X(), 8.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsPlaying());

    // Completing again is allowed and does nothing, and the remaining frames do not run the
    // handler a second time.
    tween->Complete();
    Frames(64);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CompleteBeforePlayingOrDuringTheDelayStillStartsFromTheCurrentValue) {
    auto relative = Tweens::MoveLocal(transform, {1, 0, 0}, 1.0f);
    relative->SetRelative(true).SetDelay(0.5f);
    transform->SetLocalPosition({5, 0, 0});
    relative->Play();
    // 4 frames are well inside the 32 of the delay, so no start value has been taken when Complete
    // is called.
    Frames(4);
    relative->Complete();
    // Complete takes the start value itself before it jumps: 5 + 1 = 6. Without that the offset
    // would be added to something other than the current x.
    EXPECT_FLOAT_EQ(X(), 6.0f);

    auto unplayed = Tweens::MoveLocal(transform, {-2, 0, 0}, 1.0f);
    int completions = 0;
    unplayed->SetOnComplete([&](Tween&) { ++completions; });
    // Works without Play: the end value is written and the handler runs.
    unplayed->Complete();
    EXPECT_EQ(X(), -2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheTweenPlaysNotWhenItIsBuilt) {
    auto tween = LinearMove();
    transform->SetLocalPosition({4, 0, 0});
    tween->Play();
    Frames(32);
    // Half of the way from 4 to 8, not from the 0 that x held when the tween was built.
    EXPECT_FLOAT_EQ(X(), 6.0f);
    EXPECT_EQ(tween->StartValue(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, DelayHoldsTheValueCountsAsPlayingAndCapturesTheStartWhenItEnds) {
    auto tween = LinearMove();
    tween->SetDelay(0.5f);
    tween->Play();
    Frames(16);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(tween->State(), TweenState::Delayed);
    EXPECT_EQ(X(), 0.0f);

    // Moved by the game while the tween waits: the tween starts from here.
    transform->SetLocalPosition({4, 0, 0});
    // Completes the 32 frames of delay exactly. The tween changes to Running and takes its start
    // value in this frame, with no time left over to move.
    Frames(16);
    EXPECT_EQ(tween->State(), TweenState::Running);
    EXPECT_EQ(tween->StartValue(), Vector3(4, 0, 0));
    Frames(32);
    // 32 of 64 frames from the new start: halfway between 4 and 8.
    EXPECT_FLOAT_EQ(X(), 6.0f);
    Frames(32);
    EXPECT_EQ(X(), 8.0f);
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenTest, TheFrameThatEndsTheDelayAlreadyMovesByItsRemainder) {
    auto tween = LinearMove();
    tween->SetDelay(0.25f);
    tween->Play();
    app->Step(0.3125);  // 0.25 s of delay, then 0.0625 s of movement
    // 0.0625 s at 8 units per second is 0.5. Were the rest of the frame dropped, x would still be
    // 0.
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstFrameWithoutDividingByZero) {
    // A negative duration and one that is not a number are both treated as zero.
    for (float duration : {0.0f, -1.0f, std::nanf("")}) {
        transform->SetLocalPosition({0, 0, 0});
        auto tween = LinearMove(duration);
        tween->SetEase(EaseType::ElasticOut);
        int completions = 0;
        tween->SetOnComplete([&](Tween&) { ++completions; });
        tween->Play();
        // Even a frame of no length ends it, so completion does not depend on time passing.
        app->Step(0);
        EXPECT_EQ(X(), 8.0f) << duration;
        EXPECT_EQ(completions, 1) << duration;
        EXPECT_EQ(tween->Duration(), 0.0f);
    }
}

TEST_F(TweenTest, PlaysOnlyOnce) {
    auto tween = LinearMove(0.5f);
    tween->Play();
    // A second Play while the tween is running changes nothing; in particular it is not added to
    // the manager twice.
    tween->Play();
    EXPECT_EQ(manager->PlayingCount(), 1u);
    Frames(32);
    EXPECT_TRUE(tween->IsDone());
    // Once it has ended, by time or by Kill, Play throws instead of starting over.
    EXPECT_THROW(tween->Play(), InvalidOperationException);

    auto killed = LinearMove();
    killed->Kill();
    EXPECT_THROW(killed->Play(), InvalidOperationException);
    EXPECT_EQ(manager->PlayingCount(), 0u);
}

TEST_F(TweenTest, AuthoredCurveShapesTheProgress) {
    auto tween = LinearMove();
    tween->SetEaseCurve(AnimationCurve::EaseInOut(0, 0, 1, 1));
    tween->Play();
    Frames(16);
    // With flat ends the curve gives 3 x 0.25^2 - 2 x 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(X(), 8 * 0.15625f, 1e-4);  // smoothstep(0.25)
    Frames(48);
    EXPECT_EQ(X(), 8.0f);

    auto eased = LinearMove();
    eased->SetEaseCurve(AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_TRUE(eased->HasEaseCurve());
    eased->SetEase(EaseType::QuadIn);
    EXPECT_FALSE(eased->HasEaseCurve()) << "an ease set later replaces the curve";
}

TEST_F(TweenTest, PunchShakesAwayAndReturnsToTheStart) {
    transform->SetLocalPosition({1, 0, 0});
    auto tween = Tweens::MoveLocal(transform, {2, 0, 0}, 1.0f);
    tween->SetEase(EaseType::Punch);
    tween->Play();
    Frames(16);
    // The move is one unit long, so the offset from the start equals the ease value itself.
    EXPECT_NEAR(X(), 1 + Ease::Evaluate(EaseType::Punch, 0.25f), 1e-5);
    EXPECT_NE(X(), 1.0f);
    Frames(48);
    // Punch ends at zero progress, so the tween finishes on its start value and not on the target
    // of 2.
    EXPECT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, QrbBounceOutReachesTheGamesFunctionInSeconds) {
    float lastElapsed = -1;
    float lastDuration = -1;
    // The function is set for all tweens, not just this one, and it refers to locals of this test.
    Ease::SetCustomEase(EaseType::QRBBounceOut, [&](float elapsed, float duration) {
        lastElapsed = elapsed;
        lastDuration = duration;
        return elapsed / duration;
    });
    auto tween = Tweens::MoveLocal(transform, {8, 0, 0}, 2.0f);
    tween->SetEase(EaseType::QRBBounceOut);
    tween->Play();
    Frames(32);
    // Cleared before the locals it refers to go out of scope.
    Ease::SetCustomEase(EaseType::QRBBounceOut, nullptr);
    EXPECT_FLOAT_EQ(lastElapsed, 0.5f);
    EXPECT_FLOAT_EQ(lastDuration, 2.0f);
    // 32 frames are 0.5 s of 2 s, so the function returns 0.25 and x is a quarter of 8.
    EXPECT_FLOAT_EQ(X(), 2.0f);
}

TEST_F(TweenTest, UnknownEaseIsRefusedWhenSet) {
    auto tween = LinearMove();
    EXPECT_THROW(tween->SetEase(static_cast<EaseType>(33)), ArgumentOutOfRangeException);
    // The check comes before the change, so a refused ease leaves the earlier one in place.
    EXPECT_EQ(tween->GetEase(), EaseType::Linear);
}

TEST_F(TweenTest, HandlerExceptionIsLoggedAndTheTweenStillCompletes) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception,
                                         "Tween completion: handler broke");
    ScopedLogCapture capture;
    auto tween = LinearMove(0.25f);
    tween->SetOnComplete([](Tween&) { throw InvalidOperationException("handler broke"); });
    tween->Play();
    Frames(16);
    // The tween counts as completed although its handler threw, and the exception does not escape
    // from the frame step.
    EXPECT_EQ(tween->State(), TweenState::Completed);
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "handler broke"));
}

TEST_F(TweenTest, HandlerMayHoldItsOwnTweenWithoutLeaking) {
    std::weak_ptr<Tween> watch;
    {
        auto tween = LinearMove(0.25f);
        watch = tween;
        // The tween and its handler own each other here. Completion must drop the handler after
        // running it, or neither would ever be freed.
        tween->SetOnComplete([tween](Tween&) {});
        tween->Play();
    }
    Frames(16);
    EXPECT_TRUE(watch.expired());
}

// The owner given with a completion handler goes when the handler would: after
// it ran on completion, at once when the tween is killed or the handler replaced.
TEST_F(TweenTest, CompletionOwnerIsReleasedWithTheHandler) {
    enum class End { ByTime, AtOnce, Killed, Replaced };
    struct Case {
        const char* name;
        End end;
        bool runs;
    };
    const Case cases[] = {
        {"completed by time", End::ByTime, true},
        {"completed at once", End::AtOnce, true},
        {"killed", End::Killed, false},
        {"handler replaced", End::Replaced, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transform->SetLocalPosition({0, 0, 0});
        auto tween = LinearMove();
        auto owner = std::make_shared<int>(3);
        std::weak_ptr<int> watch = owner;
        // A plain pointer, so the handler keeps nothing alive. Reading 3 through it shows that the
        // owner still lived while the handler ran.
        int* value = owner.get();
        int seen = 0;
        tween->SetOnComplete([&seen, value](Tween&) { seen = *value; }, std::move(owner));
        tween->Play();
        // The owner must survive while the tween is under way, and this first frame also counts
        // towards the 64 that end it by time.
        Frames(1);
        EXPECT_FALSE(watch.expired());

        switch (c.end) {
            case End::ByTime:
                Frames(64);
                break;
            case End::AtOnce:
                tween->Complete();
                break;
            case End::Killed:
                tween->Kill();
                break;
            case End::Replaced:
                // An empty handler replaces the old one while the tween plays on, and the old
                // owner goes with it.
                tween->SetOnComplete({});
                break;
        }
        EXPECT_EQ(seen, c.runs ? 3 : 0);
        EXPECT_TRUE(watch.expired());
        // Does nothing to a tween that has ended. In the replaced case it is still playing and
        // would go on moving the shared transform during later cases.
        tween->Kill();
    }
}

}  // namespace
}  // namespace engine::testing
