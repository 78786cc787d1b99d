#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/Diz.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BabyBombDizVisual.h"
#include "presentation/BlackholeDizVisual.h"
#include "presentation/SuperBlackholeDizVisual.h"
#include "tests/presentation/PowerUpVisualFixture.h"

namespace {

using Blackhole = BlackholeDizVisual;

class BlackholeVisualTest : public solvane::testing::PowerUpVisualFixture {
protected:
    Blackhole* BlackholeAt(IntVector2 cell) {
        Diz* diz = board->GetDiz(cell);
        return diz ? dynamic_cast<Blackhole*>(diz->Visuals()) : nullptr;
    }
    static float RingDelay(int distance) {
        return Blackhole::_DELAY_BEFORE_EXPLOSION + static_cast<float>(distance) *
                                                        Blackhole::RING_SPREAD *
                                                        Blackhole::_DELAY_BETWEEN_ITEM_HITS;
    }
};

GoalData RedGoal(int amount) {
    return GoalData(amount, GoalVariantType::ByColor, DizColor::Red, BoardItemType::None);
}

// Each kind of the family waits the same rings: 0.1 s, then 0.1105 s per cell
// of Manhattan distance, diagonals counting two.
TEST_F(BlackholeVisualTest, EveryKindBreaksItsTargetsInRingsByManhattanDistance) {
    struct Case {
        const char* name;
        const char* token;
    };
    const Case kinds[] = {{"blackhole", "H"}, {"super blackhole", "H+"}, {"baby bomb", "b"}};
    struct Target {
        IntVector2 cell;
        int distance;
        float seconds;
    };
    const Target targets[] = {
        {{1, 0}, 1, 0.2105f}, {{3, 0}, 1, 0.2105f}, {{2, 1}, 1, 0.2105f}, {{0, 0}, 2, 0.321f},
        {{1, 1}, 2, 0.321f},  {{4, 1}, 3, 0.4315f}, {{0, 1}, 3, 0.4315f},
    };
    for (const Case& c : kinds) {
        SCOPED_TRACE(c.name);
        PowerUpBoard((std::string("R G B Y P\nG P ") + c.token + " R B").c_str());
        // Row 0 is the lower row: the blackhole sits at (2, 0).
        Blackhole* visual = BlackholeAt({2, 0});
        ASSERT_NE(visual, nullptr);
        for (const Target& t : targets) {
            SCOPED_TRACE(t.cell.ToString());
            EXPECT_NEAR(visual->GetBreakAnimationDelayForIAttacker(board->GetDiz(t.cell)),
                        RingDelay(t.distance), 1e-6f);
            EXPECT_NEAR(RingDelay(t.distance), t.seconds, 1e-5f);
        }
        EXPECT_EQ(visual->CreationSoundFX(), SfxId::Blackhole_Create);
        board->GetGameObject()->SetActive(false);
    }
}

// The blast of each kind: its effect and sound; the picture is gone at once,
// the break lasts 0.65 s and the effect goes back 2.5 s after it was shown.
TEST_F(BlackholeVisualTest, EachKindExplodesWithItsOwnEffectAndSound) {
    struct Case {
        const char* name;
        const char* token;
        const char* effect;
        SfxId sound;
    };
    const Case cases[] = {
        {"blackhole", "H", "BombDizExplosion", SfxId::Blackhole_Trigger},
        {"super blackhole", "H+", "BombDizExplosion", SfxId::Blackhole_Trigger},
        {"baby bomb", "b", "BabyBombDizExplosion", SfxId::BabyBomb_Trigger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerUpBoard(c.token);
        Blackhole* visual = BlackholeAt({0, 0});
        ASSERT_NE(visual, nullptr);
        engine::GameObject* picture = visual->DisplaySprite()->GetGameObject();
        auto blast = visual->GetBreakAnimation();
        EXPECT_EQ(HandedOut(c.effect), 1) << "taken when the break is built";
        EXPECT_EQ(ShownNow(c.effect), 0) << "and shown only when it plays";
        bool ended = false;
        blast->CompleteEvent().Add([&ended](auto&&...) { ended = true; });
        const double start = Now();
        blast->Execute();
        EXPECT_EQ(sounds, std::vector<SfxId>{c.sound});
        EXPECT_EQ(ShownNow(c.effect), 1);
        EXPECT_FALSE(picture->ActiveSelf());
        To(start + Blackhole::EXPLOSION_DURATION - 0.01);
        EXPECT_FALSE(ended);
        To(start + Blackhole::EXPLOSION_DURATION + 0.01);
        EXPECT_TRUE(ended);
        To(start + PooledGameBoardEffect::RECYCLE_DELAY - 0.01);
        EXPECT_EQ(HandedOut(c.effect), 1);
        To(start + PooledGameBoardEffect::RECYCLE_DELAY + 0.01);
        EXPECT_EQ(HandedOut(c.effect), 0);

        // Bound to an item again, the picture shows.
        visual->Initialize(board->GetDiz({0, 0}));
        EXPECT_TRUE(picture->ActiveSelf());
        board->GetGameObject()->SetActive(false);
    }
}

// A plain target flashes white under its white copy, then both are thrown
// outward, away from the blackhole, shrinking to nothing; the copy goes home.
TEST_F(BlackholeVisualTest, APlainTargetFlashesWhiteAndIsThrownOutward) {
    PowerUpBoard("H G R");
    Blackhole* visual = BlackholeAt({0, 0});
    BoardItemVisual* target = board->GetDiz({2, 0})->Visuals();
    const engine::Vector3 from = visual->GetTransform()->Position();
    const engine::Vector3 at = target->GetTransform()->Position();
    const engine::Vector3 thrownTo = at + (at - from) * Blackhole::THROW_OUT_SHARE;

    auto animation = visual->GetBreakAnimationForIAttacker(board->GetDiz({2, 0}));
    ASSERT_EQ(HandedOut(Blackhole::OVERLAY_EFFECT), 1);
    const double start = Now();
    animation->Execute();
    // The copy turns opaque, then the target turns white; only then the throw.
    To(start + 2 * Blackhole::FLASH_DURATION - 0.01);
    EXPECT_EQ(ShownNow(Blackhole::OVERLAY_EFFECT), 0);
    EXPECT_EQ(target->GetTransform()->LocalScale(), engine::Vector3::One());
    To(start + 2 * Blackhole::FLASH_DURATION + 0.01);
    EXPECT_EQ(ShownNow(Blackhole::OVERLAY_EFFECT), 1);
    EXPECT_EQ(target->DisplaySprite()->GetColor(), engine::Color::White());

    To(start + 2 * Blackhole::FLASH_DURATION + Blackhole::THROW_SHRINK_DURATION + 0.01);
    EXPECT_NEAR(target->GetTransform()->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(target->GetTransform()->Position().x, thrownTo.x, 1e-3f);
    EXPECT_GT(thrownTo.x, at.x) << "thrown away from the blackhole";
    To(start + 2 * Blackhole::FLASH_DURATION + Blackhole::FLASH_FADE_DELAY +
       Blackhole::FLASH_DURATION + 0.01);
    EXPECT_NEAR(target->DisplaySprite()->GetColor().a, 0.0f, 1e-4f);
    To(start + 2 * Blackhole::FLASH_DURATION + PooledGameBoardEffect::RECYCLE_DELAY + 0.01);
    EXPECT_EQ(HandedOut(Blackhole::OVERLAY_EFFECT), 0);
}

// A target that counts toward a goal leaves for the HUD 0.25 s after its break
// began, untinted, while its copy flashes where it stood.
TEST_F(BlackholeVisualTest, AGoalTargetFliesToItsDisplayWhileItsCopyFlashes) {
    PowerUpBoard("H R", {RedGoal(3)});
    Blackhole* visual = BlackholeAt({0, 0});
    BoardItemVisual* target = board->GetDiz({1, 0})->Visuals();
    auto animation = visual->GetBreakAnimationForIAttacker(board->GetDiz({1, 0}));
    const double start = Now();
    animation->Execute();
    const double leaves = Blackhole::FLASH_DURATION + Blackhole::GOAL_FLIGHT_PAUSE;
    To(start + leaves - 0.01);
    EXPECT_FALSE(target->IsFlyingToGoal());
    To(start + leaves + 0.01);
    EXPECT_TRUE(target->IsFlyingToGoal());
    EXPECT_EQ(ShownNow(Blackhole::OVERLAY_EFFECT), 1);
    EXPECT_EQ(target->DisplaySprite()->GetColor(), engine::Color::White());
    To(start + 4.0);
    EXPECT_EQ(displays->Decremented(), 1);
    EXPECT_EQ(HandedOut(Blackhole::OVERLAY_EFFECT), 0);
}

// A target animation that never plays (its target keeps its own break) hands
// its copy back at once.
TEST_F(BlackholeVisualTest, ADiscardedTargetAnimationHandsItsCopyBack) {
    PowerUpBoard("H R");
    auto animation = BlackholeAt({0, 0})->GetBreakAnimationForIAttacker(board->GetDiz({1, 0}));
    ASSERT_EQ(HandedOut(Blackhole::OVERLAY_EFFECT), 1);
    animation->Cancel();
    EXPECT_EQ(HandedOut(Blackhole::OVERLAY_EFFECT), 0);
}

// Set off on a board, every effect of the blast goes home once it has played,
// and every target is gone.
TEST_F(BlackholeVisualTest, ABlastOnTheBoardReturnsEveryEffect) {
    PowerUpBoard("R G B\nY H P\nG B R");
    SetOff({1, 1});
    To(Now() + 4.0);
    EXPECT_EQ(Count(SfxId::Blackhole_Trigger), 1);
    EXPECT_EQ(HandedOut("BombDizExplosion"), 0);
    EXPECT_EQ(HandedOut(Blackhole::OVERLAY_EFFECT), 0);
    const auto pool = DeltaPoolController::GetPoolForKey("Prefabs/Gameplay/Davi/ClassicDizVisual");
    ASSERT_NE(pool, nullptr);
    int daviLeft = 0;
    board->ItemPicker().ForeachDiz([&daviLeft](Diz&) { ++daviLeft; });
    EXPECT_LT(daviLeft, 8) << "the blast broke its neighbours";
    EXPECT_EQ(pool->SpawnedCount(), daviLeft) << "every broken diz's visual is back";
}

}  // namespace
