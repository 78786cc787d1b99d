/*
 * Fires airplanes on small text boards and checks which cells break, in what order and after how
 * long, and which far target a projectile takes. A test builds a board with Make, looks up visuals
 * while the davi still exist, then calls FireAt and reads the recorded breaks, the projectiles and
 * the text of the board left over. Neighbours are hit at once, a remote target only on landing.
 * Goals steer the choice of that target, and without goals a free classic diz will do.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/AirplaneDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/core/Random.h"
#include "presentation/AirplaneDizVisual.h"
#include "presentation/SuperAirplaneDizVisual.h"
#include "tests/board/powerups/PowerUpTestSupport.h"

namespace {

using solvane::testing::AsciiBoard;

constexpr float NEAR = 1e-5f;
// Seconds from firing until the first projectile lands and its target breaks; later projectiles
// and the drops of combo planes are timed from it.
constexpr float LANDING = 1.35f;

class AirplaneAttackTest : public solvane::testing::PowerUpFixture {
protected:
    static std::vector<GoalData> BlueGoal(int amount = 1) {
        return {GoalData::ViaColor(amount, DizColor::Blue)};
    }
    // Null when the cell is empty or holds something other than an airplane. A super airplane
    // passes too.
    AirplaneDiz* Plane(IntVector2 cell) const {
        return dynamic_cast<AirplaneDiz*>(board->GetDiz(cell));
    }
};

TEST_F(AirplaneAttackTest, NeighboursBreakAtOnceAndTheRemoteTargetWhenTheProjectileLands) {
    Make(
        "R G R G R\n"
        "G A G R G\n"
        "R G R B R",
        BlueGoal());
    auto* visual = dynamic_cast<AirplaneDizVisual*>(Plane({1, 1})->Visuals());
    ASSERT_NE(visual, nullptr);
    // Fetched before firing, since the blue diz is gone from the board afterwards; the pointer
    // serves only for comparison.
    const BoardItemVisual* blueVisual = board->GetDiz({3, 0})->Visuals();
    FireAt({1, 1});
    // Right, left, up, down, then the remote target and last the plane itself. The list follows
    // the order of reports, not of time, so the 1.35 s entry stands before the plane's 0.
    const std::vector<std::pair<IntVector2, float>> expected = {{{2, 1}, 0.0f},    {{0, 1}, 0.0f},
                                                                {{1, 2}, 0.0f},    {{1, 0}, 0.0f},
                                                                {{3, 0}, LANDING}, {{1, 1}, 0.0f}};
    ASSERT_EQ(breaks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(breaks[i].cell, expected[i].first);
        EXPECT_NEAR(breaks[i].delay, expected[i].second, NEAR);
    }
    EXPECT_EQ(visual->Projectile().remoteTargetItemVisual.Get(), blueVisual);
    EXPECT_FALSE(visual->Projectile().IsComboReady());
}

// Which remote target a single airplane at (0,0) takes, with the goals given.
TEST_F(AirplaneAttackTest, RemoteTargetRules) {
    struct Case {
        const char* name;
        const char* rows;
        std::vector<GoalData> goals;
        // The remote target's cell and kind, none when the projectile has none.
        std::optional<std::pair<IntVector2, BoardItemType>> remote;
        // Board text after firing. In the first case the plane at 0, its neighbour at 1 and the
        // blue diz at 3 go, so "A R G B G" becomes ". . G . G".
        const char* after;
    };
    // In the soil case the blue diz at 5 is taken rather than the green one at 2, because of the
    // two only 5 lies next to the soil at 4; once it breaks, its cell has soil too. The grass case
    // works likewise and turns soil into grass.
    const Case cases[] = {
        {"a diz serving a goal", "A R G B G", BlueGoal(),
         std::pair{IntVector2{3, 0}, BoardItemType::ClassicDiz}, ". . G . G"},
        {"without goals, a free classic diz",
         "A R . G",
         {},
         std::pair{IntVector2{3, 0}, BoardItemType::ClassicDiz},
         ". . . ."},
        {"a chained candidate gives its chain", "A R . B^ G", BlueGoal(),
         std::pair{IntVector2{3, 0}, BoardItemType::ChainTile}, ". . . B G"},
        {"a blocked candidate gives its block", "A R . B* G", BlueGoal(),
         std::pair{IntVector2{3, 0}, BoardItemType::BlockTile}, ". . . B G"},
        {"the fallback skips chained davi", "A R . G^", {}, std::nullopt, ". . . G^"},
        {"nothing left to fly to", "A R", {}, std::nullopt, ". ."},
        {"a diz that soil could spread to",
         "A R G . Ys B",
         {GoalData::ViaBoardItemType(1, BoardItemType::SoilSpace)},
         std::pair{IntVector2{5, 0}, BoardItemType::ClassicDiz},
         ". . G . Ys .s"},
        {"a diz on soil that grass could spread to",
         "A R G . Yr Bs",
         {GoalData::ViaBoardItemType(1, BoardItemType::GrassSpace)},
         std::pair{IntVector2{5, 0}, BoardItemType::ClassicDiz},
         ". . G . Yr .r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.rows, c.goals);
        auto* visual = dynamic_cast<AirplaneDizVisual*>(Plane({0, 0})->Visuals());
        const BoardItem* remote = nullptr;
        if (c.remote) {
            const IntVector2 cell = c.remote->first;
            // Picks the item that must take the hit. For a chained or blocked diz this is the
            // tile, which is why the diz itself survives in those cases. Diz and Tile pointers
            // need the casts to meet in one type.
            remote = c.remote->second == BoardItemType::ClassicDiz
                         ? static_cast<const BoardItem*>(board->GetDiz(cell))
                         : static_cast<const BoardItem*>(board->GetTile(cell));
        }
        const BoardItemVisual* remoteVisual = remote ? remote->Visuals() : nullptr;
        FireAt({0, 0});
        EXPECT_EQ(visual->Projectile().remoteTargetItemVisual.Get(), remoteVisual);
        if (c.remote) {
            const auto* record = FindBreak(c.remote->first, c.remote->second);
            ASSERT_NE(record, nullptr);
            EXPECT_NEAR(record->delay, LANDING, NEAR);
        }
        EXPECT_EQ(AsciiBoard::Describe(*board), c.after);
    }
}

// The candidates are gathered into a set the board's scratch keeps from one
// plane to the next. Whatever an earlier user left in it must not be drawn:
// with stale davi planted in every level, the plane still takes the one diz
// that serves the goal, whatever the seed.
TEST_F(AirplaneAttackTest, CandidatesLeftInTheKeptSetAreNeverDrawn) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Make("A R G B G G G G", BlueGoal());
        auto* visual = dynamic_cast<AirplaneDizVisual*>(Plane({0, 0})->Visuals());
        ASSERT_NE(visual, nullptr);
        const BoardItemVisual* blueVisual = board->GetDiz({3, 0})->Visuals();
        {
            // Three leases held together reach three levels of the scratch. The block ends them
            // before the shot, so the plane leases levels in which these davi were left.
            HitScratch& scratch = board->RulesHitScratch();
            const HitScratch::Lease first(scratch);
            const HitScratch::Lease second(scratch);
            const HitScratch::Lease third(scratch);
            for (const HitScratch::Lease* lease : {&first, &second, &third}) {
                // The planted davi are all green and serve no goal. With the blue one that makes
                // six to draw from, so a single seed could hit the right diz by luck; hence eight
                // seeds.
                for (int x : {2, 4, 5, 6, 7})
                    lease->Get().candidates.insert(board->GetDiz({x, 0}));
            }
        }
        engine::Random::InitState(seed);
        FireAt({0, 0});
        EXPECT_EQ(visual->Projectile().remoteTargetItemVisual.Get(), blueVisual);
    }
}

TEST_F(AirplaneAttackTest, ASuperAirplaneAtTheEdgeLeavesProjectilesWithoutTargets) {
    Make(
        "R R . .\n"
        "A+ R . B",
        BlueGoal());
    auto* visual = dynamic_cast<SuperAirplaneDizVisual*>(Plane({0, 0})->Visuals());
    ASSERT_NE(visual, nullptr);
    const BoardItemVisual* blueVisual = board->GetDiz({3, 0})->Visuals();
    FireAt({0, 0});
    // Three neighbours on the board, the diagonal one included, one remote target and the plane
    // itself make five.
    ASSERT_EQ(breaks.size(), 5u);
    EXPECT_EQ(breaks[0].cell, (IntVector2{1, 0}));
    EXPECT_EQ(breaks[1].cell, (IntVector2{0, 1}));
    EXPECT_EQ(breaks[2].cell, (IntVector2{1, 1}));
    EXPECT_EQ(breaks[3].cell, (IntVector2{3, 0}));
    EXPECT_NEAR(breaks[3].delay, LANDING, NEAR);
    EXPECT_EQ(breaks[4].type, BoardItemType::SuperAirplaneDiz);
    EXPECT_EQ(visual->ProjectileAt(0).remoteTargetItemVisual.Get(), blueVisual);
    // The blue diz was the only candidate and the first projectile took it, so the other two have
    // none.
    EXPECT_EQ(visual->ProjectileAt(1).remoteTargetItemVisual.Get(), nullptr);
    EXPECT_EQ(visual->ProjectileAt(2).remoteTargetItemVisual.Get(), nullptr);
}

// Three candidates: each projectile takes its own, and they land 0.25 s apart.
TEST_F(AirplaneAttackTest, ASuperAirplanesProjectilesTakeDifferentTargets) {
    Make(
        "B . . . B\n"
        ". . A+ . .\n"
        "B . . . .",
        BlueGoal(3));
    auto* visual = dynamic_cast<SuperAirplaneDizVisual*>(Plane({2, 1})->Visuals());
    FireAt({2, 1});
    std::vector<float> delays;
    for (const auto& record : breaks) {
        // Leaves out the plane's own break. The sort below makes the check independent of which
        // projectile is reported first.
        if (record.type == BoardItemType::ClassicDiz)
            delays.push_back(record.delay);
    }
    std::sort(delays.begin(), delays.end());
    ASSERT_EQ(delays.size(), 3u);
    EXPECT_NEAR(delays[0], 1.35f, NEAR);
    EXPECT_NEAR(delays[1], 1.6f, NEAR);
    EXPECT_NEAR(delays[2], 1.85f, NEAR);
    const BoardItemVisual* first = visual->ProjectileAt(0).remoteTargetItemVisual.Get();
    const BoardItemVisual* second = visual->ProjectileAt(1).remoteTargetItemVisual.Get();
    const BoardItemVisual* third = visual->ProjectileAt(2).remoteTargetItemVisual.Get();
    // A single null among the three would still pass the inequalities, so presence is checked as
    // well.
    EXPECT_TRUE(first && second && third);
    EXPECT_TRUE(first != second && second != third && first != third);
    EXPECT_EQ(AsciiBoard::Describe(*board), ". . . . .\n. . . . .\n. . . . .");
}

// A combo plane drops its power-up at the target; the drop pops in after the
// landing and breaks 0.45 s after it, then fires from that cell and leaves
// nothing behind on the effects layer.
TEST_F(AirplaneAttackTest, AComboPlaneDropsAPowerUpThatFiresFromItsTarget) {
    struct Case {
        BoardItemType combo;
        const char* target;
    };
    for (const Case c :
         {Case{BoardItemType::MeteorDiz, "B"}, Case{BoardItemType::BlackholeDiz, "B"},
          Case{BoardItemType::MeteorDiz, "B^2"}}) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(static_cast<int>(c.combo)));
        Make(std::string("R R R R R\nR A . . ") + c.target + "\nR R R R R", BlueGoal());
        AirplaneDiz* plane = Plane({1, 1});
        plane->SetTypeOfPlane(c.combo);
        auto* visual = dynamic_cast<AirplaneDizVisual*>(plane->Visuals());
        FireAt({1, 1});
        EXPECT_TRUE(visual->Projectile().IsComboReady());
        const auto* drop = FindBreak({4, 1}, c.combo);
        ASSERT_NE(drop, nullptr);
        // Landing at 1.35 s plus 0.45 s puts the drop's own break at 1.8 s.
        EXPECT_NEAR(drop->delay, LANDING + 0.45f, NEAR);
        // The drop's own targets wait for it.
        for (const auto& record : breaks) {
            // The plane's neighbours end at column 2, so classic davi broken from column 3 on were
            // hit by the drop. The target cell is left out because the landing itself hits it.
            const bool dropTarget = record.cell.x >= 3 && record.cell != IntVector2{4, 1} &&
                                    record.type == BoardItemType::ClassicDiz;
            if (dropTarget) {
                EXPECT_GT(record.delay, drop->delay);
            }
        }
        EXPECT_TRUE(EffectLayerDavi().empty());
    }
}

}  // namespace
