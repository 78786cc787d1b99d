/*
 * The landing bounce is compared with two chained move tweens, down by the bounce depth and back
 * up to the landing point, and then tried on its own for restart, cancel and a missing target. The
 * comparison plays both versions on separate objects in the same frames. One bounce command is
 * reused for several landings, while the reference tree is built anew for each. The depth and
 * durations are the visual's own constants, so the tests follow any retuning of them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "commands/core/SerialCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualLandingBounceCommand.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::SerialCommand;
using solvane::testing::Near;

// Distance below the landing point at which the way down ends and the way up begins.
constexpr float DEPTH = BoardItemVisual::BOUNCE_DEPTH;
constexpr float DOWN = BoardItemVisual::BOUNCE_DOWN_DURATION;
constexpr float UP = BoardItemVisual::BOUNCE_UP_DURATION;

class BoardItemVisualLandingBounceCommandTest : public solvane::testing::EngineFixture {
protected:
    // The same bounce as a serial of the general move tween commands.
    static CommandPtr AsCommandTree(GameObject* object, const Vector3& landing) {
        // The first move eases out with a sine down to landing minus DEPTH, the second returns
        // with a back-out ease. Both targets are absolute, so only the first move depends on where
        // the object stands at the start.
        auto serial = std::make_shared<SerialCommand>();
        serial->AddCommand(std::make_shared<GameObjectZestMoveTo>(
            object, landing - Vector3::Up() * DEPTH, DOWN, engine::EaseType::SineOut, 0.0f, false));
        serial->AddCommand(std::make_shared<GameObjectZestMoveTo>(
            object, landing, UP, engine::EaseType::BackOut, 0.0f, false));
        return serial;
    }

    static GameObject* MakeDiz(const char* name, const Vector3& at) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(at);
        return object;
    }

    // Runs both side by side, comparing the positions and the end frame on
    // every frame.
    void ExpectPlaysAlike(GameObject* reference, GameObject* bounced, const CommandPtr& tree,
                          const CommandPtr& bounce) {
        // The helper returns void because the ASSERT macros need that. A failed one leaves only
        // this helper, not the test that called it.
        bool treeDone = false;
        bool bounceDone = false;
        tree->CompleteEvent().Add([&](auto&) { treeDone = true; });
        bounce->CompleteEvent().Add([&](auto&) { bounceDone = true; });
        tree->Execute();
        bounce->Execute();
        // The 40 frames have to outlast DOWN + UP. If those constants grow, this count must grow
        // with them, or the check after the loop fails.
        for (int frame = 0; frame < 40; ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(
                Near(bounced->GetTransform()->Position(), reference->GetTransform()->Position()));
            // The end is compared on each frame too, so a bounce that reaches the right place but
            // reports it a frame early or late is caught.
            ASSERT_EQ(bounceDone, treeDone);
            Step();
        }
        EXPECT_TRUE(bounceDone);
    }
};

// Frame for frame the serial of two move tweens it stands for, and again when
// the same command bounces a second time (from wherever the visual stands).
TEST_F(BoardItemVisualLandingBounceCommandTest, PlaysLikeTheSerialOfTwoMovesEachTimeItRuns) {
    const Vector3 landing{1, 2, 0};
    // Both objects begin on the landing point itself, so the first run is a pure dip and return.
    GameObject* reference = MakeDiz("reference", landing);
    GameObject* bounced = MakeDiz("bounced", landing);
    auto bounce = std::make_shared<BoardItemVisualLandingBounceCommand>(bounced->GetTransform(),
                                                                        landing, DEPTH, DOWN, UP);
    {
        SCOPED_TRACE("first landing");
        ExpectPlaysAlike(reference, bounced, AsCommandTree(reference, landing), bounce);
    }
    {
        SCOPED_TRACE("second landing, from above the cell");
        // Half a unit above the landing point at y = 2. The way down now covers 0.5 + DEPTH in the
        // same DOWN seconds, which shows that the command reads its start when it runs and not
        // when it is built.
        reference->GetTransform()->SetPosition({1, 2.5f, 0});
        bounced->GetTransform()->SetPosition({1, 2.5f, 0});
        ExpectPlaysAlike(reference, bounced, AsCommandTree(reference, landing), bounce);
    }
    EXPECT_TRUE(Near(bounced->GetTransform()->Position(), landing));
}

// Run again mid-bounce it starts over from where it stands rather than
// playing two bounces against each other; cancelled it stops where it stands.
TEST_F(BoardItemVisualLandingBounceCommandTest, RestartsWhenRunAgainAndStopsWhenCancelled) {
    const Vector3 landing{0, 0, 0};
    GameObject* diz = MakeDiz("diz", landing);
    auto bounce = std::make_shared<BoardItemVisualLandingBounceCommand>(diz->GetTransform(),
                                                                        landing, DEPTH, DOWN, UP);
    int completions = 0;
    bounce->Execute();
    StepFrames(5);
    // Attached between the two runs, so it counts what ends from here on. Had the interrupted
    // bounce gone on beside the new one, two completions could arrive instead of one.
    bounce->CompleteEvent().Add([&](auto&) { ++completions; });
    bounce->Execute();
    StepFrames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Near(diz->GetTransform()->Position(), landing));

    bool cancelled = false;
    bounce->CanceledEvent().Add([&](auto&) { cancelled = true; });
    bounce->Execute();
    StepFrames(4);
    const float stoppedAt = diz->GetTransform()->Position().y;
    // The landing point is at y = 0, so a negative value shows that the cancel comes while the
    // visual is below it.
    EXPECT_LT(stoppedAt, 0.0f);
    bounce->Cancel();
    StepFrames(40);
    EXPECT_TRUE(cancelled);
    EXPECT_FLOAT_EQ(diz->GetTransform()->Position().y, stoppedAt);
}

// Nothing to move: the bounce is over at once.
TEST_F(BoardItemVisualLandingBounceCommandTest, WithoutATargetItCompletesAtOnce) {
    GameObject* diz = MakeDiz("diz", {0, 0, 0});
    auto bounce = std::make_shared<BoardItemVisualLandingBounceCommand>(
        diz->GetTransform(), Vector3{0, 0, 0}, DEPTH, DOWN, UP);
    // The object is destroyed after the command took its transform but before it runs, so it is
    // Execute that has to notice the loss. No frame is stepped before the check: completion must
    // come from within Execute.
    engine::Object::DestroyImmediate(diz);
    bool completed = false;
    bounce->CompleteEvent().Add([&](auto&) { completed = true; });
    bounce->Execute();
    EXPECT_TRUE(completed);
}

}  // namespace
