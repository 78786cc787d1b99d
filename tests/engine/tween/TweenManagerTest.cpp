/*
 * Tests the manager that advances playing tweens once per frame, and the ways it ends them early.
 * A tween enters the manager through Play, or through Add on a manager of one's own, and leaves it
 * when it completes, is killed, throws in a step or loses its target. Stopping tweens of destroyed
 * targets and killing tweens on a scene load are options that start switched off, so the tests
 * switch them on where needed. The later tests cover lifetime: what an application's teardown
 * releases, and when a manager can be had at all.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/ExpectLog.h"

namespace engine::testing {
namespace {

class TweenManagerTest : public TweenFixture {
protected:
    // The ease is made linear because the default one is curved. With the default duration and x =
    // 4, each frame then moves a target at the origin by 4/64.
    std::shared_ptr<TransformTween> MoveX(Transform* target, float x, float duration = 1.0f) {
        auto tween = Tweens::MoveLocal(target, {x, 0, 0}, duration);
        tween->SetEase(EaseType::Linear);
        return tween;
    }
};

TEST_F(TweenManagerTest, OneManagerPerApplicationAdvancedByTheFrameLoop) {
    EXPECT_EQ(TweenManager::Instance(), manager);
    auto tween = MoveX(transform, 4, 0.25f);
    tween->Play();
    EXPECT_EQ(manager->PlayingCount(), 1u);
    Frames(16);
    EXPECT_EQ(transform->LocalPosition().x, 4.0f);
    EXPECT_EQ(manager->PlayingCount(), 0u);
}

TEST_F(TweenManagerTest, UnscaledTweensIgnoreTheTimeScale) {
    GameObject* other = GameObject::Create("Other");
    auto scaled = MoveX(transform, 4, 0.5f);
    auto unscaled = MoveX(other->GetTransform(), 4, 0.5f);
    // Has to be chosen per tween; the scaled one beside it shows the default.
    unscaled->SetUseUnscaledTime(true);
    scaled->Play();
    unscaled->Play();
    Time::SetTimeScale(0);
    Frames(32);
    EXPECT_EQ(transform->LocalPosition().x, 0.0f);
    EXPECT_EQ(other->GetTransform()->LocalPosition().x, 4.0f);
    // With the time scale at zero the scaled tween gets steps of no length, so it neither moves
    // nor ends, but it still counts as playing.
    EXPECT_TRUE(scaled->IsPlaying());

    Time::SetTimeScale(2);
    // At scale 2 these 16 frames pass 0.5 s of scaled time, which is the tween's whole duration.
    Frames(16);
    EXPECT_EQ(transform->LocalPosition().x, 4.0f);
}

TEST_F(TweenManagerTest, ATweenPlayedByAHandlerStartsMovingNextFrame) {
    GameObject* other = GameObject::Create("Other");
    std::shared_ptr<TransformTween> second = MoveX(other->GetTransform(), 4, 0.25f);
    auto first = MoveX(transform, 4, 0.25f);
    // The handler runs inside the manager's own step, so Play adds a tween to the set that is just
    // being advanced.
    first->SetOnComplete([&](Tween&) { second->Play(); });
    first->Play();
    Frames(16);
    EXPECT_TRUE(second->IsPlaying());
    // The new tween must not receive the step that is in progress, or it would move by time that
    // passed before it was played.
    EXPECT_EQ(other->GetTransform()->LocalPosition().x, 0.0f);
    Frames(8);
    // 8 frames are 0.125 s, half of its 0.25 s, so x is 2.
    EXPECT_FLOAT_EQ(other->GetTransform()->LocalPosition().x, 2.0f);
}

TEST_F(TweenManagerTest, KillAllStopsEverythingWithoutHandlers) {
    int completions = 0;
    auto a = MoveX(transform, 4);
    auto b = MoveX(GameObject::Create("B")->GetTransform(), 4);
    // Still waiting out its delay when KillAll comes, which shows that delayed tweens are killed
    // as well as moving ones.
    b->SetDelay(1);
    for (auto& tween : {a, b}) {
        tween->SetOnComplete([&](Tween&) { ++completions; });
        tween->Play();
    }
    Frames(16);
    manager->KillAll();
    EXPECT_EQ(manager->PlayingCount(), 0u);
    EXPECT_FALSE(b->IsPlaying());
    Frames(128);
    EXPECT_EQ(completions, 0);
    // Stays where the first 16 of 64 frames brought it: a quarter of 4.
    EXPECT_FLOAT_EQ(transform->LocalPosition().x, 1.0f);
}

TEST_F(TweenManagerTest, WatchdogKillsTweensOfDestroyedTargetsWithoutTouchingThem) {
    manager->SetStopTweensOfDestroyedTargets(true);
    int completions = 0;
    auto moving = MoveX(transform, 4);
    auto waiting = Tweens::ScaleLocal(transform, {2, 2, 2}, 1.0f);
    // One tween is moving and the other is still in its delay when the target goes, so both states
    // are covered.
    waiting->SetDelay(0.5f);
    for (auto& tween : std::initializer_list<std::shared_ptr<Tween>>{moving, waiting}) {
        tween->SetOnComplete([&](Tween&) { ++completions; });
        tween->Play();
    }
    Frames(8);

    Object::DestroyImmediate(object);
    // Destroying the object does not notify its tweens. The manager finds out at its next step, so
    // for the moment the tween still counts as playing.
    EXPECT_TRUE(moving->IsPlaying());
    Frames(1);
    for (auto& tween : std::initializer_list<std::shared_ptr<Tween>>{moving, waiting}) {
        EXPECT_EQ(tween->State(), TweenState::Killed);
        EXPECT_TRUE(tween->WasTargetLost());
        EXPECT_EQ(tween->TargetObject(), nullptr);
        // The type name has to remain readable after the target is gone, so that it can still be
        // reported.
        EXPECT_EQ(tween->TargetTypeName(), "Transform");
    }
    Frames(64);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager->PlayingCount(), 0u);
}

TEST_F(TweenManagerTest, WatchdogCatchesAnEndOfFrameDestroy) {
    manager->SetStopTweensOfDestroyedTargets(true);
    auto tween = MoveX(transform, 4);
    tween->Play();
    Frames(4);
    Object::Destroy(object);
    EXPECT_TRUE(tween->IsTargetAlive())
        << "a deferred destroy takes effect at the end of the frame";
    // The first frame still steps the tween and destroys the object at its end; the second frame's
    // step finds the target missing.
    Frames(2);
    EXPECT_TRUE(tween->WasTargetLost());
}

TEST_F(TweenManagerTest, WithoutTheWatchdogADeadTargetIsLeftAloneAndTheTweenRunsOut) {
    ASSERT_FALSE(manager->StopsTweensOfDestroyedTargets());
    int completions = 0;
    auto tween = MoveX(transform, 4, 0.5f);
    tween->SetOnComplete([&](Tween&) { ++completions; });
    tween->Play();
    Frames(8);
    Object::DestroyImmediate(object);
    // Every later step, and Complete, would write to freed memory if the
    // tween did not check first (the sanitizer build reports that).
    Frames(24);
    // 8 + 24 frames make up the 0.5 s, so the tween reaches its end by time and runs its handler
    // as usual, only without writing.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->WasTargetLost());

    // A tween can also be built with no target at all; completing it has nothing to write but
    // still ends it.
    auto late = MoveX(nullptr, 1);
    EXPECT_FALSE(late->HasTarget());
    late->Complete();
    EXPECT_TRUE(late->IsDone());
}

// The start value is read when the delay ends, not when Play is called. Here the target goes at
// frame 4 and the delay ends at frame 16, so that first read has to check the target too.
TEST_F(TweenManagerTest, ATargetDestroyedBeforeTheDelayEndsIsNeverRead) {
    auto tween = MoveX(transform, 4, 0.5f);
    tween->SetDelay(0.25f);
    tween->Play();
    Frames(4);
    Object::DestroyImmediate(object);
    Frames(16);
    tween->Complete();
    EXPECT_EQ(tween->State(), TweenState::Completed);
}

TEST_F(TweenManagerTest, AStepThatThrowsStopsThatTweenOnly) {
    // Declares the logged exception as expected; the capture below is what counts it.
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "Tween step: bad write");
    ScopedLogCapture capture;
    auto broken =
        Tweens::Value<float>({object, [] { return 0.0f; },
                              [](const float&) { throw ArgumentException("bad write"); }, "Test"},
                             1.0f, 1.0f);
    auto fine = MoveX(transform, 4, 0.25f);
    broken->Play();
    // Played after the broken tween, so its steps show that the exception does not cut short the
    // manager's pass over the rest.
    fine->Play();
    Frames(16);
    EXPECT_EQ(broken->State(), TweenState::Killed);
    // One entry and not sixteen: the tween is killed at its first failing step and is not stepped
    // again.
    EXPECT_EQ(capture->Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(capture->Contains(LogLevel::Exception, "bad write"));
    EXPECT_EQ(transform->LocalPosition().x, 4.0f);
}

TEST_F(TweenManagerTest, TearingDownTheApplicationReleasesHandlersOfPlayingTweens) {
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watchOwner = owner;
    std::weak_ptr<Tween> watchTween;
    {
        auto tween = MoveX(transform, 4);
        watchTween = tween;
        // A command keeps its tween and the tween's handler keeps the command.
        tween->SetOnComplete([owner, tween](Tween&) {});
        tween->Play();
    }
    owner.reset();
    Frames(4);
    // The test's own references are gone by now, so what keeps the value alive is the handler of
    // the playing tween.
    EXPECT_FALSE(watchOwner.expired());
    app.reset();
    EXPECT_TRUE(watchOwner.expired());
    EXPECT_TRUE(watchTween.expired());
    EXPECT_EQ(TweenManager::Instance(), nullptr);
}

TEST_F(TweenManagerTest, NoManagerWithoutAnApplicationOrOnceItQuits) {
    app.reset();
    EXPECT_EQ(TweenManager::Instance(), nullptr);
    EXPECT_THROW(TweenManager::Require(), InvalidOperationException);

    // A fresh application for which no manager has been asked yet. The quit is handled by the
    // Step, and after that a manager is no longer created on demand.
    ApplicationSettings settings;
    settings.clock = clock;
    app = std::make_unique<Application>(settings);
    app->RequestQuit();
    app->Step(FRAME);
    ASSERT_TRUE(app->IsQuitting());
    EXPECT_EQ(TweenManager::Instance(), nullptr);
    // Building a tween needs no manager; Play does, and throws when none can be had.
    auto tween = Tweens::MoveLocal(nullptr, {1, 0, 0}, 1.0f);
    EXPECT_THROW(tween->Play(), InvalidOperationException);
}

TEST_F(TweenManagerTest, AManagerMadeBeforeQuittingStaysAvailable) {
    app->RequestQuit();
    app->Step(FRAME);
    ASSERT_TRUE(app->IsQuitting());
    // The fixture asked for the manager before the quit, so it already exists and is still handed
    // out.
    EXPECT_EQ(TweenManager::Instance(), manager);
}

TEST_F(TweenManagerTest, AStandaloneManagerRunsWhatIsAddedToIt) {
    TweenManager own;
    auto tween = MoveX(transform, 4, 0.5f);
    // Add starts the tween on this manager without Play, so the application's manager does not
    // count it and frames would not move it. Only Advance does.
    own.Add(tween);
    EXPECT_EQ(manager->PlayingCount(), 0u);
    own.Advance(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(transform->LocalPosition().x, 2.0f);
    own.Advance(0.25f, 0.25f);
    EXPECT_EQ(own.PlayingCount(), 0u);
    EXPECT_EQ(transform->LocalPosition().x, 4.0f);
}

// Scenes "First" and "Second", each with one object; "Second" starts a tween on
// its own object while it is built.
class SceneLoadPurgeTest : public TweenManagerTest {
protected:
    void SetUp() override {
        // The base set-up must come first, as it creates the application and manager that the
        // scenes and tweens below rely on.
        TweenManagerTest::SetUp();
        SceneManager::RegisterScene(
            "First", [this](Scene&) { firstObject = GameObject::Create("InFirst"); });
        SceneManager::RegisterScene("Second", [this](Scene&) {
            GameObject* inSecond = GameObject::Create("InSecond");
            startedByLoad = MoveX(inSecond->GetTransform(), 4);
            startedByLoad->Play();
        });
        SceneManager::LoadScene("First");
        // A load takes effect at the end of a frame, so firstObject is null until this frame has
        // run.
        Frames(1);
        ASSERT_NE(firstObject, nullptr);

        persistent = GameObject::Create("Kept");
        Object::DontDestroyOnLoad(persistent);
        inFirst = MoveX(firstObject->GetTransform(), 4);
        kept = MoveX(persistent->GetTransform(), 4);
        marked = MoveX(GameObject::Create("Marked")->GetTransform(), 4);
        // Its object is an ordinary one in the scene, so this mark is what must spare the tween,
        // whereas kept is spared through its persistent target.
        marked->SetKeepOnSceneLoad(true);
        for (auto& tween : {inFirst, kept, marked})
            tween->Play();
        // Each of the three tweens has now run for 4 of its 64 frames.
        Frames(4);
    }

    GameObject* firstObject = nullptr;
    GameObject* persistent = nullptr;
    std::shared_ptr<TransformTween> inFirst, kept, marked, startedByLoad;
};

TEST_F(SceneLoadPurgeTest, ALoadKillsTheTweensThatWerePlayingBeforeIt) {
    manager->SetKillTweensOnSceneLoad(true);
    int completions = 0;
    inFirst->SetOnComplete([&](Tween&) { ++completions; });

    // The load takes effect at the end of the frame, after that frame's tween step.
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(inFirst->State(), TweenState::Killed);
    const float stoppedAt = firstObject->GetTransform()->LocalPosition().x;
    // Four frames of set-up plus the frame of the load, whose tween step still ran: 5 frames of
    // 4/64 each, or 0.3125.
    EXPECT_FLOAT_EQ(stoppedAt, 4 * 5 / 64.0f);
    // The load is additive, so the first object lives on; the tween ended because of the load and
    // not for lack of a target.
    EXPECT_FALSE(inFirst->WasTargetLost());
    Frames(64);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(firstObject->GetTransform()->LocalPosition().x, stoppedAt);

    ASSERT_NE(startedByLoad, nullptr);
    // It was played at the end of the load frame and needs exactly the 64 frames that followed.
    EXPECT_TRUE(startedByLoad->State() == TweenState::Completed) << "started by the load itself";
    EXPECT_EQ(kept->State(), TweenState::Completed) << "its target outlives every load";
    EXPECT_EQ(marked->State(), TweenState::Completed) << "marked to keep";
}

TEST_F(SceneLoadPurgeTest, TheOptionOffKeepsEverything) {
    ASSERT_FALSE(manager->KillsTweensOnSceneLoad());
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    Frames(64);
    EXPECT_EQ(inFirst->State(), TweenState::Completed);
}

}  // namespace
}  // namespace engine::testing
