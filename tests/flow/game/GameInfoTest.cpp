/*
 * Checks how a GameInfo identifies its level, how copies relate to each other and what reading
 * absent content does. Level content is held through a shared pointer to const, so copies can
 * share one LevelData while keeping their own id.
 */
#include <memory>

#include <gtest/gtest.h>

#include "board/level/LevelData.h"
#include "board/level/LevelScriptableObject.h"
#include "engine/core/Exceptions.h"
#include "flow/game/GameInfo.h"

namespace {

TEST(GameInfoTest, FactoriesMarkWhatIsOutsideTheSaga) {
    LevelData content;
    content.SetMoves(17);
    const auto level = std::make_shared<const LevelData>(content);

    const GameInfo pooled = GameInfo::PooledGameInfo(3, "Level_Pool", level);
    EXPECT_EQ(pooled.LevelId(), "Level_Pool");
    EXPECT_EQ(pooled.LevelDataPtr(), level);
    // A pooled game keeps the world it was given, here 3, but -1 marks that it has no place in the
    // global level count.
    EXPECT_EQ(pooled.GlobalLevelNumber(), -1);
    EXPECT_EQ(pooled.GlobalWorldNumber(), 3);

    const GameInfo editor =
        GameInfo::LevelEditorGameInfo(LevelScriptableObject("Level_12", content));
    EXPECT_EQ(editor.LevelId(), "Level_12");
    EXPECT_EQ(editor.GetLevelData().Moves(), 17);
    EXPECT_EQ(editor.GlobalLevelNumber(), -1);
    EXPECT_EQ(editor.GlobalWorldNumber(), -1);
}

TEST(GameInfoTest, CopiesShareTheLevelContent) {
    GameInfo original("Level_1", std::make_shared<const LevelData>(), 1, 1);
    GameInfo copy = original;
    // Comparing addresses rather than values proves that copying a GameInfo does not duplicate its
    // content.
    EXPECT_EQ(&copy.GetLevelData(), &original.GetLevelData());
    copy.SetLevelId("Level_1b");
    EXPECT_EQ(original.LevelId(), "Level_1");
}

TEST(GameInfoTest, ReadingMissingContentIsAClearError) {
    const GameInfo empty;
    EXPECT_FALSE(empty.HasLevelData());
    EXPECT_THROW(empty.GetLevelData(), engine::NullReferenceException);
}

}  // namespace
