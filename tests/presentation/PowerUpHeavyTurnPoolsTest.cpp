#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/BoardItemFactory.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Random.h"
#include "presentation/PooledGameBoardEffect.h"
#include "tests/board/turn/TurnTestSupport.h"

namespace {

// A turn that sets off every power-up family at once: a meteor swapped onto a
// blackhole next to an airplane, a discoball, a baby bomb, a second meteor and
// a second blackhole, each caught in the others' blasts.
class PowerUpHeavyTurnPoolsTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        engine::Random::InitState(5);
    }

    static int HandedOut(const std::string& key) {
        const auto pool = DeltaPoolController::GetPoolForKey(key);
        return pool ? pool->SpawnedCount() : 0;
    }
    static std::string EffectKey(const char* name) {
        return std::string(PooledGameBoardEffect::PREFAB_PATH_FOLDER) + name;
    }
    // How many davi of each visual template the board holds now.
    std::map<std::string, int> VisualsOnBoard() const {
        std::map<std::string, int> counts;
        const IntVector2 size = board->BoardSize();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                if (const Diz* diz = board->GetDiz({x, y}))
                    ++counts[diz->boardItemVisualsPrefabName];
        return counts;
    }
};

TEST_F(PowerUpHeavyTurnPoolsTest, EveryEffectAndVisualIsBackInItsPoolAfterTheTurn) {
    // A goal out of reach keeps the game on, so nothing but the turn plays.
    MakePlayBoard(
        "R G B Y R G B\n"
        "G B Y R G B Y\n"
        "B Y A D b Y R\n"
        "Y R M- H M| R G\n"
        "R G B Y R G B\n"
        "G B Y R H B Y",
        {GoalData(500, GoalVariantType::ByColor, DizColor::Blue, BoardItemType::None)});
    Drag({2, 2}, {3, 2});
    RunFor(12.0);

    // The families' effects were all used...
    const char* used[] = {"MiscItemHit",          "BombDizExplosion",  "DiscoballProjectile",
                          "BabyBombDizExplosion", "DizBreakParticles", "SpriteRendererAddOnTop"};
    for (const char* name : used) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(DeltaPoolController::HasPoolForKey(EffectKey(name)));
    }
    // ...and every effect object is back in its pool.
    const char* effects[] = {"MiscItemHit",          "BombDizExplosion",
                             "BabyBombDizExplosion", "SpriteRendererAddOnTop",
                             "DiscoballProjectile",  "DizBreakParticles"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        EXPECT_EQ(HandedOut(EffectKey(name)), 0);
    }
    // Every power-up that went off gave its visual back: the ones handed out
    // are exactly those the board still shows.
    const std::map<std::string, int> onBoard = VisualsOnBoard();
    const char* visuals[] = {"ClassicDizVisual",        "MeteorDizVisual",
                             "SuperMeteorDizVisual",    "BlackholeDizVisual",
                             "SuperBlackholeDizVisual", "BabyBombDizVisual",
                             "AirplaneDizVisual",       "SuperAirplaneDizVisual",
                             "DiscoballDizVisual",      "SuperDiscoballDizVisual"};
    for (const char* name : visuals) {
        SCOPED_TRACE(name);
        const auto found = onBoard.find(name);
        EXPECT_EQ(HandedOut(std::string(BoardItemFactory::DIZ_PREFAB_PATH) + name),
                  found == onBoard.end() ? 0 : found->second);
    }
}

}  // namespace
