/*
 * Takes a visual out of an animation phase in three ways: by executing the command, by cancelling
 * it before it executes, and by executing it with a follow-up that throws. Handlers set local
 * flags captured by reference, which are then compared with what the phase reports about its
 * membership. The phase holds the one visual of a single-cell board, so that visual leaving is
 * enough to complete it.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "engine/core/Log.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualAnimationPhase.h"
#include "presentation/RemoveVisualFromAnimationPhaseCommand.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/PresentationFixture.h"

namespace {

class RemoveVisualFromAnimationPhaseCommandTest : public solvane::testing::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        MakeBoard("R");
        visual = board->GetDiz({0, 0})->Visuals();
        phase = std::make_shared<BoardItemVisualAnimationPhase>(0, PhaseType::RemovalMatch);
        phase->AddVisualToPhase(visual);
    }

    BoardItemVisual* visual = nullptr;
    std::shared_ptr<BoardItemVisualAnimationPhase> phase;
};

// What rides on the leave runs once the visual has left, and only when the
// leave itself runs: a cancelled one leaves the phase but drops it.
TEST_F(RemoveVisualFromAnimationPhaseCommandTest, RunsWhatFollowsOnlyAfterLeaving) {
    struct Case {
        const char* name;
        bool cancelFirst;
        bool expectRan;
        bool expectCompleted;
    };
    const Case cases[] = {
        {"executed", false, true, true},
        {"cancelled, then executed", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before took the visual out, so each case puts it back. In the first case SetUp
        // has already added it, and a single leave must still be enough to remove it.
        phase->AddVisualToPhase(visual);
        auto leave = std::make_shared<RemoveVisualFromAnimationPhaseCommand>(visual, phase);
        bool ran = false;
        // Stays false when the follow-up never runs, so its check carries weight only in the
        // executed case.
        bool stillInPhaseWhenRun = false;
        leave->SetAfterLeaving([&] {
            ran = true;
            stillInPhaseWhenRun = phase->ContainsVisual(visual);
        });
        bool completed = false;
        leave->CompleteEvent().Add([&](auto&) { completed = true; });
        if (c.cancelFirst) {
            leave->Cancel();
            EXPECT_FALSE(phase->ContainsVisual(visual));
        }
        // After a cancel this call must neither run the follow-up nor raise completion.
        leave->Execute();
        EXPECT_EQ(ran, c.expectRan);
        EXPECT_FALSE(stillInPhaseWhenRun);
        EXPECT_FALSE(phase->ContainsVisual(visual));
        EXPECT_EQ(completed, c.expectCompleted);
    }
}

TEST_F(RemoveVisualFromAnimationPhaseCommandTest,
       AThrowingFollowUpIsLoggedAndTheLeaveStillCompletes) {
    auto leave = std::make_shared<RemoveVisualFromAnimationPhaseCommand>(visual, phase);
    leave->SetAfterLeaving([] { throw std::runtime_error("recycle went wrong"); });
    bool completed = false;
    leave->CompleteEvent().Add([&](auto&) { completed = true; });
    // Set up before Execute, because the exception is logged during that call.
    solvane::testing::ExpectLog expected(engine::LogLevel::Exception, "recycle went wrong");
    leave->Execute();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(phase->IsPhaseComplete());
}

}  // namespace
