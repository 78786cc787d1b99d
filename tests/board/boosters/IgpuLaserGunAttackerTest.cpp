/*
 * Checks how a laser shot times and plays its hits across one row and one column of a board. A
 * fixture swaps in a recording audio backend, so the sounds a hit plays can be counted. One test
 * reads the delay arithmetic straight from the attacker, one fires a whole turn and steps the
 * clock through it, and two execute a single break animation by hand, with and without the effect
 * template. The effect template and its pool are looked up by one shared path, so teardown
 * unregisters the template to keep tests independent.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/boosters/IgpuLaserGunAttacker.h"
#include "commands/pools/DeltaPool.h"
#include "commands/pools/DeltaPoolController.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

using solvane::testing::AsciiBoard;
using Laser = IgpuLaserGunAttacker;

constexpr const char* EFFECT_PATH = "Prefabs/Gameplay/Effects/MiscItemHit";

// Seven wide and nine high, in rows that hold no match.
constexpr const char* SEVEN_BY_NINE =
    "R G B Y R G B\n"
    "G B Y R G B Y\n"
    "B Y R G B Y R\n"
    "R G B Y R G B\n"
    "G B Y R G B Y\n"
    "B Y R G B Y R\n"
    "R G B Y R G B\n"
    "G B Y R G B Y\n"
    "B Y R G B Y R";

class LaserGunTest : public solvane::testing::BoardFixture {
protected:
    // The base fixture is set up first and torn down last, so the audio override lives entirely
    // inside its lifetime. Each gun sound is given a 0.2 s clip under the same path that
    // HitSoundsPlayed later compares against.
    void SetUp() override {
        BoardFixture::SetUp();
        audio = std::make_shared<engine::RecordingAudio>();
        for (AudioPlayer::SFX_IDs sound : Laser::_gunHits)
            audio->AddClip(AudioPlayer::ClipPath(sound), 0.2f);
        scopedAudio = std::make_unique<engine::ScopedAudio>(audio);
    }
    void TearDown() override {
        scopedAudio.reset();
        // Runs after each test, including those that registered no template.
        engine::Resources::UnregisterTemplate(EFFECT_PATH);
        BoardFixture::TearDown();
    }

    // The laser turn: every breakable of the aimed cell's row and column, hit
    // once with one attacker, then the replay started.
    std::vector<BoardItem*> FireAt(IntVector2 aimed, Laser& laser) {
        std::vector<BoardItem*> targets;
        board->ItemPicker().AddMatchingBoardItemsInFullCross(targets, aimed,
                                                             &Diz::StandardPowerUpMatchPredicate);
        for (BoardItem* target : targets)
            HitBoardItemViaAttacker(board, target, &laser, AttackType::Undefined, false,
                                    &board->RulesHitScratch())
                .Work();
        board->PhaseManager().TriggerAllAnimationPhases();
        return targets;
    }

    // Counts plays since SetUp, accepting whichever of the gun sounds was chosen. Any other clip
    // fails the test instead of being skipped, so a stray sound cannot go unnoticed.
    std::size_t HitSoundsPlayed() const {
        std::size_t count = 0;
        for (const std::string& clip : audio->PlayedClips()) {
            const bool isGunHit = std::any_of(
                Laser::_gunHits.begin(), Laser::_gunHits.end(),
                [&](const auto& sound) { return AudioPlayer::ClipPath(sound) == clip; });
            EXPECT_TRUE(isGunHit) << clip;
            count += isGunHit ? 1 : 0;
        }
        return count;
    }

    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scopedAudio;
};

TEST_F(LaserGunTest, SweepRunsDownTheAimedColumnThenAlongTheRow) {
    MakeBoard(SEVEN_BY_NINE);
    const Laser laser({2, 4}, board);
    // The 1.3 s sweep is divided by the number of distinct targets: 7 + 9 - 1 = 15, as the aimed
    // cell is shared by row and column.
    const float step = 1.3f / 15.0f;
    EXPECT_FLOAT_EQ(laser.DelayBetweenItemHits(), step);
    EXPECT_FLOAT_EQ(Laser::TotalLaserGunTime(), 2.46f);
    EXPECT_EQ(laser.GetAttackType(), AttackType::PowerUp);

    struct Case {
        IntVector2 cell;
        int index;
    };
    // Indexes start at 1. The column takes 1 to 9 from y = 8 down, so y = 4 gives 5; the row then
    // continues at 10 + x, so x = 3 gives 13. The aimed cell keeps its column index, leaving 12
    // unused.
    const Case cases[] = {
        {{2, 8}, 1},   // top of the aimed column
        {{2, 4}, 5},   // the aimed diz itself, in the column's sweep
        {{2, 0}, 9},   // bottom of the aimed column
        {{0, 4}, 10},  // the row from the left
        {{3, 4}, 13}, {{6, 4}, 16},
    };
    for (const Case& c : cases) {
        const Diz* target = board->GetDiz(c.cell);
        EXPECT_EQ(laser.GetIndexFromGroundZero(target), c.index) << c.cell.x << "," << c.cell.y;
        EXPECT_FLOAT_EQ(laser.GetBreakAnimationDelayForTarget(target), 0.3f + c.index * step);
    }
    // Because of that unused slot the last index is 16 with only 15 steps in 1.3 s, so the final
    // hit lands one step after the nominal end of the sweep.
    EXPECT_GT(laser.GetBreakAnimationDelayForTarget(board->GetDiz({6, 4})), 0.3f + 1.3f);
}

TEST_F(LaserGunTest, EachTargetBreaksWithASoundAndAnEffectInSweepOrder) {
    engine::Resources::RegisterTemplate(EFFECT_PATH, [](engine::GameObject&) {});
    MakeBoard(
        "R G B\n"
        "G B Y\n"
        "B Y R");
    // Five targets, one step of 1.3 / 5 s each after 0.3 s: column (1,2), (1,1),
    // (1,0), then row (0,1), (2,1).
    Laser laser({1, 1}, board);
    const std::vector<BoardItem*> targets = FireAt({1, 1}, laser);
    ASSERT_EQ(targets.size(), 5u);
    // The cells are already empty before the clock moves: the board model changes at once and only
    // the sounds and effects are spread over time.
    EXPECT_EQ(AsciiBoard::Describe(*board),
              "R . B\n"
              ". . .\n"
              "B . R");
    const float step = 1.3f / 5.0f;
    // Slot 5 belongs to the aimed cell's place in the row and is skipped. With a step of 0.26 s
    // the hits fall at 0.56, 0.82, 1.08, 1.34 and 1.86 s.
    const int sweep[] = {1, 2, 3, 4, 6};
    for (int i = 0; i < 5; ++i) {
        const double due = 0.3 + sweep[i] * step;
        // The 0.03 s margin on either side is far below the 0.26 s step, so each window holds
        // exactly one hit.
        app->AdvanceTo(due - 0.03);
        EXPECT_EQ(HitSoundsPlayed(), static_cast<std::size_t>(i)) << "before hit " << i;
        app->AdvanceTo(due + 0.03);
        EXPECT_EQ(HitSoundsPlayed(), static_cast<std::size_t>(i + 1)) << "after hit " << i;
    }
    // Each effect goes back to its pool 3 s after it was shown.
    const std::shared_ptr<DeltaPool> effects = DeltaPoolController::GetPoolForKey(EFFECT_PATH);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->SpawnedCount(), 5);
    // At 3.46 s the first effect, shown at 0.56 s, has 0.1 s left, so all five are still out.
    app->AdvanceTo(0.3 + 1 * step + 2.9);
    EXPECT_EQ(effects->SpawnedCount(), 5);
    // At 4.96 s the last effect, shown at 1.86 s, has passed its 3 s as well.
    app->AdvanceTo(0.3 + 6 * step + 3.1);
    EXPECT_EQ(effects->SpawnedCount(), 0);
}

TEST_F(LaserGunTest, HitEffectSitsOnTheTargetAndTheTargetFadesOut) {
    // The template carries its own z offset, which is why only x and y are compared with the
    // target below.
    engine::Resources::RegisterTemplate(EFFECT_PATH, [](engine::GameObject& root) {
        root.GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.5f});
    });
    MakeBoard("R G B");
    Diz* target = board->GetDiz({0, 0});
    const engine::Vector3 at = target->GetTransform()->Position();
    engine::Ref<engine::SpriteRenderer> sprite(target->Visuals()->DisplaySprite());
    ASSERT_TRUE(sprite);
    Laser laser({0, 0}, board);

    // Nothing is taken from the pool until the hit plays.
    const auto animation = laser.GetBreakAnimationForTarget(target);
    EXPECT_EQ(DeltaPoolController::GetPoolForKey(EFFECT_PATH), nullptr);
    // Executing the animation directly bypasses the sweep delay, so the effect and the sound are
    // checked without advancing the clock.
    animation->Execute();
    const std::shared_ptr<DeltaPool> effects = DeltaPoolController::GetPoolForKey(EFFECT_PATH);
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->SpawnedCount(), 1);
    // Exactly one effect was spawned, so the first child of the effects layer is taken to be it.
    engine::GameObject* effect = board->LayerController()
                                     .GetLayerTransform(BoardLayerController::ItemLayer::Effects)
                                     ->GetChild(0)
                                     ->GetGameObject();
    const engine::Vector3 effectAt = effect->GetTransform()->Position();
    EXPECT_FLOAT_EQ(effectAt.x, at.x);
    EXPECT_FLOAT_EQ(effectAt.y, at.y);
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_EQ(HitSoundsPlayed(), 1u);
    app->AdvanceTo(0.4);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
}

TEST_F(LaserGunTest, WithoutTheEffectTemplateTheHitStillSoundsAndFades) {
    engine::Resources::UnregisterTemplate(EFFECT_PATH);
    MakeBoard("R G B");
    Diz* target = board->GetDiz({1, 0});
    engine::Ref<engine::SpriteRenderer> sprite(target->Visuals()->DisplaySprite());
    Laser laser({1, 0}, board);
    laser.GetBreakAnimationForTarget(target)->Execute();
    // With no template no pool is created, yet the sound and the fade must not depend on one.
    EXPECT_EQ(DeltaPoolController::GetPoolForKey(EFFECT_PATH), nullptr);
    EXPECT_EQ(HitSoundsPlayed(), 1u);
    app->AdvanceTo(0.4);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
}

}  // namespace
