#include <string>

#include <gtest/gtest.h>

#include "commands/pools/PoolController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "flow/game/GameResourceController.h"
#include "tests/support/EngineFixture.h"

namespace {

using GRC = GameResourceController;

constexpr const char* PIECE_A = "Tests/GameResources/PieceA";
constexpr const char* PIECE_B = "Tests/GameResources/PieceB";
constexpr const char* PREPARED = "Tests/GameResources/Prepared";

class GameResourceControllerTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* path : {PIECE_A, PIECE_B, PREPARED})
            engine::Resources::RegisterTemplate(path, [](engine::GameObject&) {});
    }
    void TearDown() override {
        for (const char* path : {PIECE_A, PIECE_B, PREPARED})
            engine::Resources::UnregisterTemplate(path);
        EngineFixture::TearDown();
    }

    static PooledObject* Spawn(const char* id) {
        return GRC::SpawnResource(id, nullptr, engine::Vector3::Zero(),
                                  engine::Quaternion::Identity());
    }
    static bool HasPool(const char* id) {
        return PoolController::HasPoolForKey(id, GRC::GAME_POOL_GROUP_NAME);
    }
    // What the director does when a game ends.
    static void EndGame() {
        GRC::DestroyUnusedResources(1);
        GRC::EndSession();
    }
};

// A pool is kept while this game or the one before used it; from the third game on, one
// used two or more games ago is destroyed, and using it again makes a new pool.
TEST_F(GameResourceControllerTest, PoolsUnusedForTwoGamesAreDestroyed) {
    EXPECT_EQ(GRC::CurrentGameSession(), 0);
    GRC::PreparePool(PREPARED, 25, 1);
    ASSERT_NE(Spawn(PIECE_A), nullptr);
    ASSERT_NE(Spawn(PIECE_B), nullptr);
    EndGame();  // game 0 ends: both were used in it
    EXPECT_TRUE(HasPool(PIECE_A));
    EXPECT_TRUE(HasPool(PIECE_B));

    Spawn(PIECE_B);
    EndGame();  // game 1 ends: A was used one game before
    EXPECT_TRUE(HasPool(PIECE_A));
    EXPECT_EQ(GRC::FindResourceInfo(PIECE_A)->lastSessionUsed, 0);
    EXPECT_EQ(GRC::FindResourceInfo(PIECE_B)->lastSessionUsed, 1);

    EndGame();  // game 2 ends: A was last used in game 0
    EXPECT_FALSE(HasPool(PIECE_A));
    EXPECT_TRUE(HasPool(PIECE_B));
    // A prepared pool that no game spawned from has no record and stays.
    EXPECT_TRUE(HasPool(PREPARED));
    EXPECT_EQ(GRC::FindResourceInfo(PREPARED), nullptr);
    EXPECT_EQ(GRC::CurrentGameSession(), 3);

    ASSERT_NE(Spawn(PIECE_A), nullptr);
    EXPECT_TRUE(HasPool(PIECE_A));
    EXPECT_EQ(GRC::FindResourceInfo(PIECE_A)->lastSessionUsed, 3);
}

// The end of a game hands every spawned game piece back to its pool.
TEST_F(GameResourceControllerTest, TheEndOfAGameReturnsEverySpawnedPiece) {
    PooledObject* first = Spawn(PIECE_A);
    PooledObject* second = Spawn(PIECE_A);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    auto pool =
        PoolController::GetOrCreatePoolForResource(PIECE_A, 1, 1, GRC::GAME_POOL_GROUP_NAME);
    EXPECT_EQ(pool->SpawnedCount(), 2);
    EndGame();
    EXPECT_EQ(pool->SpawnedCount(), 0);
}

// A new application starts counting games afresh.
TEST_F(GameResourceControllerTest, ANewApplicationStartsAtGameZero) {
    Spawn(PIECE_A);
    EndGame();
    EXPECT_EQ(GRC::CurrentGameSession(), 1);
    app.reset();
    StartApplication("next-");
    EXPECT_EQ(GRC::CurrentGameSession(), 0);
    EXPECT_EQ(GRC::FindResourceInfo(PIECE_A), nullptr);
}

}  // namespace
