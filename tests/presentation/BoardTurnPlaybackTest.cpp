#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/IGoalDisplayTarget.h"
#include "presentation/PooledGameBoardEffect.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/support/FakeGoalDisplays.h"

namespace {

using SfxId = AudioPlayer::SFX_IDs;

class BoardTurnPlaybackTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        engine::Random::InitState(7);
    }

    GameBoard* PlayBoard(const char* rows, std::vector<GoalData> goals) {
        MakePlayBoard(rows, goals);
        engine::GameObject* hud = engine::GameObject::Create("Goals");
        displays = hud->AddComponent<solvane::testing::FakeGoalDisplays>();
        displays->firstPosition = {-1.0f, 6.0f, -1.0f};
        displays->spacing = 1.0f;
        displays->goals = goals;
        board->VisualServices().SetGoalDisplays(displays);
        board->VisualServices().SetSfxListener([this](SfxId id) { sounds.push_back(id); });
        return board;
    }

    void To(double seconds) { app->AdvanceTo(seconds, 1.0 / 1000.0); }
    double Now() const { return engine::Time::ElapsedTimeAsDouble(); }

    // Every board item visual and effect handed out is still in use by the board.
    int EffectsHandedOut() const {
        int handedOut = 0;
        for (const char* name :
             {"DizBreakParticles", "NestingParticles", "SoilSpawnParticles", "GrassSpawnParticles",
              "BlockHitParticles", "BlockBreakParticles", "ChainHitParticles"}) {
            const auto pool = DeltaPoolController::GetPoolForKey(
                std::string(PooledGameBoardEffect::PREFAB_PATH_FOLDER) + name);
            handedOut += pool ? pool->SpawnedCount() : 0;
        }
        return handedOut;
    }
    int VisualsOnTheBoard() const {
        int count = 0;
        board->ItemPicker().ForeachBoardItem(
            [&](BoardItem& item) { count += item.Visuals() ? 1 : 0; });
        return count;
    }
    int VisualsHandedOut() const {
        int handedOut = 0;
        for (const char* path : {"Prefabs/Gameplay/Davi/ClassicDizVisual",
                                 "Prefabs/Gameplay/BoardSpaces/EmptyBoardSpaceVisual"}) {
            const auto pool = DeltaPoolController::GetPoolForKey(path);
            handedOut += pool ? pool->SpawnedCount() : 0;
        }
        return handedOut;
    }

    solvane::testing::FakeGoalDisplays* displays = nullptr;
    std::vector<SfxId> sounds;
};

GoalData RedGoal(int amount) {
    return GoalData(amount, GoalVariantType::ByColor, DizColor::Red, BoardItemType::None);
}

// A swap makes one row of three reds: they break at once (the origin with the
// turn's first match sound and a burst), fly to the red goal's display and
// lower it as each lands, while the davi above them fall one cell and bounce.
TEST_F(BoardTurnPlaybackTest, OneSwapTurnPlaysItsBreaksFlightsAndFallsInOrder) {
    PlayBoard("Y P C\nG P Y\nR R B\nB C R", {RedGoal(5)});
    BoardItemVisual* const reds[] = {DizAt({0, 1})->Visuals(), DizAt({1, 1})->Visuals(),
                                     DizAt({2, 0})->Visuals()};
    BoardItemVisual* green = DizAt({0, 2})->Visuals();

    Drag({2, 0}, {2, 1});
    // The swap plays for 0.225 s; the turn resolves when it ends.
    To(Now() + 0.25);
    const double turnStart = TimeOf("started");
    ASSERT_GE(turnStart, 0.0);
    ASSERT_EQ(DizAt({0, 1})->Visuals(), green) << "the green diz fell into the emptied row";
    for (BoardItemVisual* red : reds) {
        EXPECT_EQ(red->OnBoardItem(), nullptr);
        EXPECT_TRUE(red->IsFlyingToGoal());
    }
    EXPECT_EQ(sounds, std::vector<SfxId>{SfxId::Match_01});
    EXPECT_EQ(EffectsHandedOut(), 3) << "each red bursts as it leaves";
    EXPECT_TRUE(DizAt({0, 1})->IsVisualAnimating());

    // The flight takes 0.9 s and 0.02 s per cell from the middle of the left
    // column, (0, 2): the reds of row 1 are 1, 2 and 3 cells from it.
    To(turnStart + 0.14 + 0.4 + 0.05);
    EXPECT_FALSE(DizAt({0, 1})->IsVisualAnimating()) << "the fall and its bounce are over";
    EXPECT_TRUE(displays->arrivals.empty());
    To(turnStart + 0.9);
    EXPECT_TRUE(displays->arrivals.empty());
    To(turnStart + 1.0);
    ASSERT_EQ(displays->arrivals.size(), 3u);
    const double flights[] = {0.9 + 0.02 * 1, 0.9 + 0.02 * 2, 0.9 + 0.02 * 3};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(displays->arrivals[i].time - turnStart, flights[i], 0.003);
        EXPECT_EQ(displays->arrivals[i].index, 0);
        EXPECT_EQ(displays->arrivals[i].amount, 1);
    }
    for (BoardItemVisual* red : reds)
        EXPECT_FALSE(red->GetGameObject()->ActiveSelf()) << "back in the pool on arrival";

    To(turnStart + 3.0);
    EXPECT_EQ(EffectsHandedOut(), 0);
    EXPECT_EQ(VisualsHandedOut(), VisualsOnTheBoard()) << "no visual left outside the board";
}

}  // namespace
