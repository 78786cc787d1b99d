/*
 * Checks the meter that counts levels toward the next task, both its text and its fill, over
 * stepped frames. The fixture builds a bare meter and a label and hands them to the component;
 * each test then starts it with the level just won and the levels of the tasks around it. The text
 * shows the level against the next task's level, while the fill covers only the stretch between
 * the two tasks.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "home/tasks/TaskProgressMeter.h"
#include "tests/flow/widgets/ProgressMeterSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::EngineFixture;

class TaskProgressMeterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>("Popup");
        parts = solvane::testing::MakeTestMeter(root->GetTransform(), false);
        engine::RectTransform* label = solvane::testing::MakeRect(
            "Count", static_cast<engine::RectTransform*>(root->GetTransform()), {0.5f, 0.5f},
            {0.5f, 0.5f}, {200, 40});
        text = label->GetGameObject()->AddComponent<engine::Text>();
        meter = root->AddComponent<TaskProgressMeter>();
        meter->SetParts(parts.meter, text);
        StepFrames(1);
    }
    // Counts frames of 1/60 s instead of reading the clock: 0.3 s gives 18 steps. The small
    // tolerance keeps a rounding error in the sum from adding one more.
    void StepFor(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0)
            Step();
    }

    solvane::testing::TestMeter parts;
    engine::Text* text = nullptr;
    TaskProgressMeter* meter = nullptr;
};

// For level 7 between tasks 5 and 10 the fill goes from (6 - 5) / 5 to (7 - 5) / 5, that is 0.2 to
// 0.4. Level 6 starts from an empty bar, and level 10 ends on a full one, the one case that calls
// back.
TEST_F(TaskProgressMeterTest, CountsUpAndFillsTowardTheNextTask) {
    struct Case {
        const char* name;
        int justWon;
        const char* before;
        const char* after;
        float from;
        float to;
        bool completes;
    };
    // Tasks on levels 5 and 10.
    const Case cases[] = {
        {"a level between the tasks", 7, "6/10", "7/10", 1.0f / 5.0f, 2.0f / 5.0f, false},
        {"the task's own level", 10, "9/10", "10/10", 4.0f / 5.0f, 1.0f, true},
        {"the first level after a task", 6, "5/10", "6/10", 0.0f, 1.0f / 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int completed = 0;
        meter->InitializeTaskProgressMeter(c.justWon, 5, 10, [&completed] { ++completed; });
        EXPECT_EQ(text->GetText(), c.before);
        EXPECT_NEAR(parts.fill->FillAmount(), c.from, 1e-4) << "starts at the level before";
        StepFor(TaskProgressMeter::TICK_DELAY + 0.1);
        EXPECT_EQ(text->GetText(), c.before) << "until the tick has sounded";
        EXPECT_EQ(completed, 0) << "not before the fill ends";
        // Now 0.1 s past the moment the text changes, as the wait above had already gone that far
        // beyond the tick.
        StepFor(TaskProgressMeter::TEXT_DELAY_AFTER_TICK);
        EXPECT_EQ(text->GetText(), c.after);
        StepFor(0.3);
        EXPECT_NEAR(parts.fill->FillAmount(), c.to, 1e-4);
        EXPECT_EQ(completed, c.completes ? 1 : 0);
    }
}

TEST_F(TaskProgressMeterTest, LevelsOutOfOrderShowTheCountAloneWithAnError) {
    solvane::testing::ExpectLog refused(engine::LogLevel::Error, "outside its tasks' levels");
    bool completed = false;
    // Level 12 lies beyond the next task at 10, so there is no fraction to fill: the count appears
    // at once and the callback does not run.
    meter->InitializeTaskProgressMeter(12, 5, 10, [&completed] { completed = true; });
    EXPECT_EQ(text->GetText(), "12/10");
    StepFor(2.0);
    EXPECT_FALSE(completed);
}

}  // namespace
