/*
 * Records the sounds a board asks for and checks them against what happened on it, along with the
 * return of pooled visuals and bursts. SoundBoard builds a board whose listener appends to a
 * shared list, and gives it fake goal displays. A test then either plays whole claw turns, or
 * applies one hit inside an animation phase and triggers the phases by hand. Animations run on as
 * To moves the clock, so results are mostly read after it, and before it where the state ahead of
 * playback matters.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/Tile.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "commands/core/ParallelCommand.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"
#include "presentation/IGoalDisplayTarget.h"
#include "presentation/PooledGameBoardEffect.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/support/FakeGoalDisplays.h"

namespace {

using SfxId = AudioPlayer::SFX_IDs;
using PhaseType = BoardItemVisualAnimationPhase::PhaseType;

class BoardVisualSoundsTest : public solvane::testing::TurnFixture {
protected:
    // A fixed seed makes the random draws repeat from run to run, as the refills after a match
    // would otherwise differ.
    void SetUp() override {
        TurnFixture::SetUp();
        engine::Random::InitState(11);
    }
    // The goals are moved into the displays only after MakePlayBoard has used them. Recorded
    // sounds are not cleared here, so a test that builds several boards clears them itself.
    GameBoard* SoundBoard(const char* rows, std::vector<GoalData> goals = {}) {
        MakePlayBoard(rows, goals);
        board->VisualServices().SetSfxListener([this](SfxId id) { sounds.push_back(id); });
        displays =
            engine::GameObject::Create("Goals")->AddComponent<solvane::testing::FakeGoalDisplays>();
        displays->goals = std::move(goals);
        board->VisualServices().SetGoalDisplays(displays);
        return board;
    }
    // Takes a point on the clock, not a duration, which is why callers pass Now() plus a span.
    // Time advances in steps of 0.002 s.
    void To(double seconds) { app->AdvanceTo(seconds, 1.0 / 500.0); }
    double Now() const { return engine::Time::ElapsedTimeAsDouble(); }
    // A key without a pool counts as 0, the same as a pool whose items have all come back.
    static int HandedOut(const std::string& key) {
        const auto pool = DeltaPoolController::GetPoolForKey(key);
        return pool ? pool->SpawnedCount() : 0;
    }

    std::vector<SfxId> sounds;
    solvane::testing::FakeGoalDisplays* displays = nullptr;
};

// Seven rows that are matches already: the claw's turn breaks them in its first
// pass, one origin diz per match, each with the turn's next match sound.
TEST_F(BoardVisualSoundsTest, MatchSoundsClimbWithinATurnAndStartAgainWithTheNext) {
    // A goal out of reach keeps the game on for the second turn.
    SoundBoard("B Y P\nR R R\nG G G\nR R R\nG G G\nR R R\nG G G\nR R R",
               {GoalData(500, GoalVariantType::ByColor, DizColor::Blue, BoardItemType::None)});
    // The claw takes the blue diz of the top row, y = 7, which belongs to none of the seven ready
    // matches in rows 0 to 6.
    ASSERT_TRUE(Turns().PerformGameBoardTurnViaIgpuClaw(DizAt({0, 7})));
    To(Now() + 6.0);
    const std::vector<SfxId> climb{SfxId::Match_01, SfxId::Match_02, SfxId::Match_03,
                                   SfxId::Match_04, SfxId::Match_05, SfxId::Match_06,
                                   SfxId::Match_06};
    ASSERT_GE(sounds.size(), climb.size());
    EXPECT_EQ(std::vector<SfxId>(sounds.begin(), sounds.begin() + 7), climb);
    for (std::size_t i = climb.size(); i < sounds.size(); ++i)
        EXPECT_EQ(sounds[i], SfxId::Match_06) << "a later cascade of the turn, sound " << i;
    // At least seven match sounds were heard, yet the count is 6: it stops at the highest sound.
    EXPECT_EQ(board->VisualServices().MatchCount(), 6);

    sounds.clear();
    // The refilled board is not known in advance, so the second turn starts from the first diz
    // found in the bottom row.
    Diz* any = nullptr;
    for (int x = 0; x < 3 && !any; ++x)
        any = DizAt({x, 0});
    ASSERT_NE(any, nullptr);
    ASSERT_TRUE(Turns().PerformGameBoardTurnViaIgpuClaw(any));
    EXPECT_EQ(board->VisualServices().MatchCount(), 0) << "the new turn starts low again";
    To(Now() + 6.0);
    // The second claw may lead to no match at all, and then there is no sound to check.
    if (!sounds.empty()) {
        EXPECT_EQ(sounds.front(), SfxId::Match_01);
    }
}

// A nesting diz with more lives than it has hit sounds sounds its highest one,
// and one that breaks its own.
TEST_F(BoardVisualSoundsTest, NestingHitSoundsFollowTheLivesLeftWithinTheSoundsItHas) {
    struct Case {
        const char* name;
        const char* rows;
        SfxId expected;
    };
    // The sound's number is the lives left plus one, held at 3. From n2 one life is left, giving
    // 02; from n4 three are left, and 4 is cut to 03.
    const Case cases[] = {
        {"four lives, three left: beyond its sounds", "n4", SfxId::NestingHit_03},
        {"three lives, two left", "n3", SfxId::NestingHit_03},
        {"two lives, one left", "n2", SfxId::NestingHit_02},
        {"one life: it breaks", "n1", SfxId::NestingHit_01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        SoundBoard(c.rows);
        // The order matters: the phase is opened before the hit, and triggered once the hit has
        // done its work.
        board->PhaseManager().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalMatch);
        SwipeMatchAttacker match;
        HitBoardItemViaAttacker(board, DizAt({0, 0}), &match, AttackType::Undefined, false).Work();
        board->PhaseManager().TriggerAllAnimationPhases();
        To(Now() + 3.0);
        EXPECT_EQ(sounds, std::vector<SfxId>{c.expected});
        EXPECT_EQ(HandedOut("Prefabs/Gameplay/Effects/NestingParticles"), 0);
        // The next case builds a board of its own, so this one is switched off first.
        board->GetGameObject()->SetActive(false);
    }
}

// An attacker that offers a block tile the flight to its goal display, with a
// burst of its own: the block keeps its own break, so neither plays.
class FlyingAttacker : public IAttacker {
public:
    explicit FlyingAttacker(GameBoard* board) : _board(board) {}
    AttackType GetAttackType() const override { return AttackType::PowerUp; }
    float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return 0.0f; }
    // Burst and flight go into one parallel command and so start together. The burst adds its
    // steps only if it could be placed, while the flight is added either way.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override {
        auto animation = std::make_shared<KeloDesignPatterns::Command::ParallelCommand>();
        PooledGameBoardEffect burst(_board, "DizBreakParticles", 10);
        if (burst.PlaceAt(target->GetTransform()->Position()))
            burst.AddPlaySteps(*animation, *animation);
        animation->AddCommand(
            std::make_shared<BoardItemVisualFlyToUIGoalDisplayCommand>(_board, target->Visuals()));
        return animation;
    }

private:
    // Not owned: the board must outlive the attacker.
    GameBoard* _board;
};

TEST_F(BoardVisualSoundsTest, AVisualThatKeepsItsOwnBreakStillGoesHomeAndSoDoesTheOfferedBurst) {
    SoundBoard("R*", {GoalData(1, GoalVariantType::ByBoardItemType, DizColor::None,
                               BoardItemType::BlockTile)});
    Tile* block = board->GetTile({0, 0});
    ASSERT_NE(block, nullptr);
    // Fetched before the hit, because the tile may no longer lead to its visual afterwards.
    BoardItemVisual* visual = block->Visuals();
    board->PhaseManager().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalPowerUp);
    FlyingAttacker attacker(board);
    HitBoardItemViaAttacker(board, block, &attacker, AttackType::PowerUp, false).Work();
    // Read before the phases are triggered, so the burst must have been returned without ever
    // being played.
    EXPECT_EQ(HandedOut("Prefabs/Gameplay/Effects/DizBreakParticles"), 0)
        << "the unused animation's burst went back at once";
    // The dropped flight must leave this flag down, as the visual still has to go back to its pool
    // after its own break.
    EXPECT_FALSE(visual->stopAutoRecycle);
    board->PhaseManager().TriggerAllAnimationPhases();
    To(Now() + 3.0);
    EXPECT_FALSE(visual->GetGameObject()->ActiveSelf()) << "the block's visual is back in its pool";
    EXPECT_EQ(displays->Decremented(), 1) << "its goal counted down after its own break";
    EXPECT_EQ(sounds, std::vector<SfxId>{SfxId::Block_Break});
    EXPECT_EQ(HandedOut("Prefabs/Gameplay/Effects/BlockBreakParticles"), 0);
}

}  // namespace
