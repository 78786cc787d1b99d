#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace {

using engine::FramePacer;

TEST(FramePacerTest, KeepsACadenceAndDoesNotRushAfterASlowFrame) {
    FramePacer pacer;
    pacer.Start(0.0);
    struct Step {
        double workDoneAt;
        double nextStart;
    };
    // 10 frames a second.
    // clang-format off
    const Step steps[] = {
        {0.02, 0.10},  // fast frame: wait for the period
        {0.13, 0.20},  // started late by a little: the cadence holds
        {0.29, 0.30},
        {0.75, 0.75},  // far behind: start now, no burst of catch-up frames
        {0.76, 0.85},  // and keep the cadence from there
        {0.97, 0.95},  // a little late: a start already past, so no wait
        {1.20, 1.20},  // late by more than a period again
    };
    // clang-format on
    for (const Step& step : steps)
        EXPECT_NEAR(pacer.NextFrameStart(step.workDoneAt, 10), step.nextStart, 1e-9)
            << step.workDoneAt;
}

TEST(FramePacerTest, NoTargetRateMeansNoWaiting) {
    FramePacer pacer;
    pacer.Start(1.0);
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(1.5, 0), 1.5);
    EXPECT_DOUBLE_EQ(pacer.NextFrameStart(1.6, -30), 1.6);
    // Without Start, the first frame does not wait either.
    FramePacer fresh;
    EXPECT_DOUBLE_EQ(fresh.NextFrameStart(4.0, 60), 4.0);
}

}  // namespace
