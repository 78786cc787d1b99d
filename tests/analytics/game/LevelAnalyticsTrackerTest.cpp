/*
 * Checks the per-game counters behind the level events. A tracker takes its level from the
 * director it is built on, so the director must have a game before the tracker is made. The counts
 * are then raised by hand and read back, either on a separate tracker or on the one the director
 * owns.
 */
#include <memory>

#include <gtest/gtest.h>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/level/LevelData.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInfo.h"

namespace {

GameInfo SagaLevel(int globalLevel, int world) {
    return GameInfo("Level_" + std::to_string(globalLevel), std::make_shared<const LevelData>(),
                    globalLevel, world);
}

TEST(LevelAnalyticsTrackerTest, TakesItsLevelFromTheDirectorsGame) {
    GameDirector director;
    director.InitializeGameState(SagaLevel(7, 2));
    LevelAnalyticsTracker tracker(director);
    EXPECT_EQ(tracker.LevelId(), "Level_7");
    EXPECT_EQ(tracker.GlobalLevelNumber(), 7);
    EXPECT_EQ(tracker.WorldNumber(), 2);
}

TEST(LevelAnalyticsTrackerTest, CountsShufflesAndEachPowerUpKindApart) {
    GameDirector director;
    director.InitializeGameState(SagaLevel(3, 1));
    LevelAnalyticsTracker tracker(director);
    EXPECT_EQ(tracker.Shuffles(), 0);
    // A kind that was never used reads as 0 instead of failing, and that includes None.
    for (const IGPUType type : {IGPUType::None, IGPUType::Claw, IGPUType::LaserGun})
        EXPECT_EQ(tracker.IgpuUsed(type), 0);

    tracker.IncrementIgpuUsed(IGPUType::Claw);
    EXPECT_EQ(tracker.IgpuUsed(IGPUType::Claw), 1);
    tracker.IncrementIgpuUsed(IGPUType::Claw);
    tracker.IncrementIgpuUsed(IGPUType::LaserGun);
    tracker.IncrementShuffles();
    tracker.IncrementShuffles();
    tracker.IncrementShuffles();

    // The uses were mixed in order, Claw, Claw, LaserGun, so a counter shared between kinds would
    // read 3 here.
    EXPECT_EQ(tracker.IgpuUsed(IGPUType::Claw), 2);
    EXPECT_EQ(tracker.IgpuUsed(IGPUType::LaserGun), 1);
    EXPECT_EQ(tracker.IgpuUsed(IGPUType::Eclipse), 0);
    EXPECT_EQ(tracker.Shuffles(), 3);
}

TEST(LevelAnalyticsTrackerTest, EveryGameStartsItsCountsAfresh) {
    GameDirector director;
    director.InitializeGameState(SagaLevel(3, 1));
    director.AnalyticsTracker().IncrementShuffles();
    director.AnalyticsTracker().IncrementIgpuUsed(IGPUType::LaserGun);

    // Starts the same level again on purpose: the counts belong to one game, not to the level. The
    // tracker is fetched anew from the director after each start instead of being held across it.
    director.InitializeGameState(SagaLevel(3, 1));
    EXPECT_EQ(director.AnalyticsTracker().Shuffles(), 0);
    EXPECT_EQ(director.AnalyticsTracker().IgpuUsed(IGPUType::LaserGun), 0);
}

}  // namespace
