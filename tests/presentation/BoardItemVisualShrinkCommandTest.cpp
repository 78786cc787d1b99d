#include <memory>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "commands/core/SerialCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/BoardItemVisualShrinkCommand.h"
#include "tests/support/Near.h"
#include "tests/support/PresentationFixture.h"

namespace {

using KeloDesignPatterns::Command::CommandPtr;
using KeloDesignPatterns::Command::SerialCommand;
using solvane::testing::Near;

class BoardItemVisualShrinkCommandTest : public solvane::testing::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        MakeBoard("R G");
        shrunk = board->GetDiz({0, 0})->Visuals();
        reference = board->GetDiz({1, 0})->Visuals();
    }

    // The shrink as a serial around the general scale tween command.
    CommandPtr AsCommandTree() const {
        auto serial = std::make_shared<SerialCommand>();
        serial->AddCommand(std::make_shared<GameObjectZestScaleTo>(
            reference->GetGameObject(), engine::Vector3::Zero(),
            BoardItemVisual::REMOVAL_SHRINK_DURATION, engine::EaseType::BackIn));
        return serial;
    }

    void SetScales(float scale) {
        for (BoardItemVisual* visual : {shrunk, reference})
            visual->GetTransform()->SetLocalScale({scale, scale, 1});
    }

    BoardItemVisual* shrunk = nullptr;
    BoardItemVisual* reference = nullptr;
};

// Frame for frame the serial around a scale tween it stands for, each time it
// runs, on its own and as the fallback of a flight to a goal display that is
// not there.
TEST_F(BoardItemVisualShrinkCommandTest, PlaysLikeTheSerialAroundAScaleTweenEachTimeItRuns) {
    struct Case {
        const char* name;
        float startScale;
        bool asFlight;
    };
    const Case cases[] = {
        {"from full size", 1.0f, false},
        {"again, from half size", 0.5f, false},
        {"a flight without a display", 1.0f, true},
    };
    CommandPtr shrink = std::make_shared<BoardItemVisualShrinkCommand>(shrunk);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScales(c.startScale);
        CommandPtr played =
            c.asFlight ? std::make_shared<BoardItemVisualFlyToUIGoalDisplayCommand>(board, shrunk)
                       : shrink;
        CommandPtr tree = AsCommandTree();
        int playedDone = 0;
        bool treeDone = false;
        played->CompleteEvent().Add([&](auto&) { ++playedDone; });
        tree->CompleteEvent().Add([&](auto&) { treeDone = true; });
        tree->Execute();
        played->Execute();
        for (int frame = 0; frame < 30; ++frame) {
            SCOPED_TRACE(frame);
            ASSERT_TRUE(Near(shrunk->GetTransform()->LocalScale(),
                             reference->GetTransform()->LocalScale()));
            ASSERT_EQ(playedDone == 1, treeDone);
            Step();
        }
        EXPECT_EQ(playedDone, 1);
        EXPECT_TRUE(Near(shrunk->GetTransform()->LocalScale(), engine::Vector3::Zero()));
    }
}

// Cancelled half-way, on its own or inside the flight that fell back to it, it
// stops where it stands, raises the cancel once and never completes.
TEST_F(BoardItemVisualShrinkCommandTest, CancelledItStopsWhereItStands) {
    for (bool asFlight : {false, true}) {
        SCOPED_TRACE(asFlight ? "inside a flight" : "on its own");
        SetScales(1.0f);
        CommandPtr played =
            asFlight ? CommandPtr(std::make_shared<BoardItemVisualFlyToUIGoalDisplayCommand>(
                           board, shrunk))
                     : CommandPtr(std::make_shared<BoardItemVisualShrinkCommand>(shrunk));
        int completions = 0;
        int cancels = 0;
        played->CompleteEvent().Add([&](auto&) { ++completions; });
        played->CanceledEvent().Add([&](auto&) { ++cancels; });
        played->Execute();
        // Past the back-in ease's first swell.
        StepFrames(15);
        const float stoppedAt = shrunk->GetTransform()->LocalScale().x;
        EXPECT_LT(stoppedAt, 1.0f);
        played->Cancel();
        StepFrames(30);
        EXPECT_EQ(cancels, 1);
        EXPECT_EQ(completions, 0);
        EXPECT_FLOAT_EQ(shrunk->GetTransform()->LocalScale().x, stoppedAt);
    }
}

// No visual: nothing to shrink, over at once.
TEST_F(BoardItemVisualShrinkCommandTest, WithoutAVisualItCompletesAtOnce) {
    auto shrink = std::make_shared<BoardItemVisualShrinkCommand>(nullptr);
    bool completed = false;
    shrink->CompleteEvent().Add([&](auto&) { completed = true; });
    shrink->Execute();
    EXPECT_TRUE(completed);
}

}  // namespace
