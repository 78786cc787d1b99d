#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/input/GameBoardInputManager.h"
#include "board/level/GoalData.h"
#include "board/model/Diz.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/SuperDiscoballDiz.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/DiscoballDizVisual.h"
#include "presentation/DiscoballProjectile.h"
#include "presentation/MeteorDizVisual.h"
#include "presentation/SuperDiscoballDizVisual.h"
#include "tests/presentation/PowerUpVisualFixture.h"

namespace {

using Disco = DiscoballDizVisual;
using Curve = BasicSplineToCurveIndexes;

class DiscoballVisualTest : public solvane::testing::PowerUpVisualFixture {
protected:
    void SetUp() override {
        PowerUpVisualFixture::SetUp();
        engine::Random::InitState(5);
    }
    template <typename TVisual = Disco>
    TVisual* VisualAt(IntVector2 cell) {
        Diz* diz = board->GetDiz(cell);
        return diz ? dynamic_cast<TVisual*>(diz->Visuals()) : nullptr;
    }
    void Swiped(DizColor color) {
        board->GetGameObject()->GetComponent<GameBoardInputManager>()->SetLastColorSwiped(color);
    }
    static float ProjectileDelay(int n) {
        return static_cast<float>(n) * Disco::_DELAY_BETWEEN_ITEM_HITS +
               Disco::_DELAY_BEFORE_PROJECTILES;
    }
    static float BreakDelay(int n) {
        return ProjectileDelay(n) + Disco::_DURATION_OF_PROJECTILE_MOVE;
    }
    // Where the shown sparkles are now.
    std::vector<engine::Vector3> SparklePositions() const {
        std::vector<engine::Vector3> positions;
        engine::Transform* layer =
            board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects);
        for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
            engine::GameObject* child = layer->GetChild(i)->GetGameObject();
            if (child->ActiveSelf() && child->GetComponent<DiscoballProjectile>())
                positions.push_back(child->GetTransform()->Position());
        }
        return positions;
    }
    int MissileExplosions() const {
        int count = 0;
        for (SfxId id : Disco::explosionSounds)
            count += Count(id);
        return count;
    }
};

GoalData RedGoal(int amount) {
    return GoalData(amount, GoalVariantType::ByColor, DizColor::Red, BoardItemType::None);
}

// The n-th cell asked for leaves after n x 0.08 + 0.2 s and breaks 0.7 s later;
// asking again gives the same and does not count; from its pool the visual
// starts counting again, unturned.
TEST_F(DiscoballVisualTest, DelaysAreFixedInTheOrderFirstAskedAndRepeatLookupsAgree) {
    PowerUpBoard("D R R R");
    Disco* visual = VisualAt({0, 0});
    ASSERT_NE(visual, nullptr);
    const IntVector2 asked[] = {{3, 0}, {1, 0}, {3, 0}, {2, 0}, {1, 0}};
    const int expectedN[] = {1, 2, 1, 3, 2};
    for (std::size_t i = 0; i < std::size(asked); ++i) {
        SCOPED_TRACE("lookup " + std::to_string(i) + " of " + asked[i].ToString());
        const DiscoProjectileDelayData data = visual->GetDelayDataForIndices(asked[i]);
        EXPECT_NEAR(data.projectileDelay, ProjectileDelay(expectedN[i]), 1e-6f);
        EXPECT_NEAR(data.visualDelay, BreakDelay(expectedN[i]), 1e-6f);
    }
    EXPECT_NEAR(visual->GetBreakAnimationDelayForIAttacker(board->GetDiz({2, 0})), BreakDelay(3),
                1e-6f);
    EXPECT_NEAR(BreakDelay(1), 0.98f, 1e-6f);

    visual->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    visual->OnSpawned(visual->GetPool());
    EXPECT_NEAR(visual->GetDelayDataForIndices({2, 0}).projectileDelay, ProjectileDelay(1), 1e-6f);
    EXPECT_EQ(visual->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
}

// A mostly horizontal flight bends by the "vertical" presets, any other by the
// "horizontal" ones; each pick names one of its four.
TEST_F(DiscoballVisualTest, TheCurveFollowsTheFlightsLongerSide) {
    struct Case {
        const char* name;
        float dx, dy;
        std::set<Curve> curves;
    };
    const std::set<Curve> mostlyAcross{Curve::HorizontalS, Curve::HorizontalBackwardsS,
                                       Curve::BothUp, Curve::BothDown};
    const std::set<Curve> other{Curve::VerticalS, Curve::VerticalBackwardsS, Curve::BothLeft,
                                Curve::BothRight};
    const Case cases[] = {
        {"right, level", 3.0f, 0.0f, mostlyAcross},
        {"left, a little up", -4.0f, 1.0f, mostlyAcross},
        {"straight up", 0.0f, 2.0f, other},
        {"a true diagonal", 2.0f, -2.0f, other},
        {"down, a little left", -1.0f, -3.0f, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<Curve> picked;
        for (std::uint32_t pick = 0; pick < 8; ++pick)
            picked.insert(DiscoballProjectile::CurveFor(c.dx, c.dy, pick));
        EXPECT_EQ(picked, c.curves);
    }
}

// Twelve red davi: twelve sparkles wait on the discoball, leave 0.08 s apart
// from 0.28 s, and each red breaks, with a missile explosion, as its sparkle
// lands on it; then every sparkle and hit goes home.
TEST_F(DiscoballVisualTest, TwelveSparklesLeaveInTurnAndEachTargetBreaksAsOneLands) {
    PowerUpBoard(
        "R G R B R\n"
        "B R G R G\n"
        "R G D B R\n"
        "G R B R B\n"
        "R B R G R");
    std::vector<engine::Vector3> reds;
    board->ItemPicker().ForeachDiz([&reds](Diz& diz) {
        if (diz.GetDizColor() == DizColor::Red)
            reds.push_back(diz.GetTransform()->Position());
    });
    ASSERT_EQ(reds.size(), 12u);
    Disco* visual = VisualAt({2, 2});
    const engine::Vector3 home = visual->GetTransform()->Position();
    Swiped(DizColor::Red);
    const double start = SetOff({2, 2});
    EXPECT_EQ(ShownNow(Disco::PROJECTILE_EFFECT), 12) << "waiting on the discoball";
    auto leftHome = [&] {
        int gone = 0;
        for (const engine::Vector3& at : SparklePositions())
            gone += std::abs(at.x - home.x) + std::abs(at.y - home.y) > 1e-4f;
        return gone;
    };
    // Just before and after each departure (the flight eases in: 0.05 s on it
    // has only just set off) and each break, in the order they come.
    std::vector<double> probes;
    for (int n = 1; n <= 12; ++n)
        probes.insert(probes.end(), {ProjectileDelay(n) - 0.01, ProjectileDelay(n) + 0.05,
                                     BreakDelay(n) - 0.015, BreakDelay(n) + 0.015});
    std::sort(probes.begin(), probes.end());
    for (double t : probes) {
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        int left = 0;
        int broken = 0;
        for (int n = 1; n <= 12; ++n) {
            left += ProjectileDelay(n) < t;
            broken += BreakDelay(n) < t;
        }
        To(start + t);
        EXPECT_EQ(leftHome(), left);
        EXPECT_EQ(MissileExplosions(), broken);
        if (t > Disco::GROW_DURATION && t < Disco::GROW_DURATION + 0.1) {
            EXPECT_NEAR(visual->GetTransform()->LocalScale().x, Disco::GROWN_SCALE, 1e-3f);
            EXPECT_NEAR(visual->DisplaySprite()->GetColor().a, 0.0f, 1e-4f);
        }
    }
    // All landed, none yet gone home: one on each red's cell.
    const std::vector<engine::Vector3> landed = SparklePositions();
    ASSERT_EQ(landed.size(), 12u);
    for (const engine::Vector3& red : reds) {
        EXPECT_TRUE(std::any_of(landed.begin(), landed.end(),
                                [&red](const engine::Vector3& at) {
                                    return std::abs(at.x - red.x) < 1e-3f &&
                                           std::abs(at.y - red.y) < 1e-3f;
                                }))
            << "no sparkle on the red at " << red.x << ", " << red.y;
    }
    EXPECT_EQ(Count(SfxId::Discoball_Trigger), 1);

    To(start + BreakDelay(12) + PowerUpDizVisual::TARGET_HIT_RECYCLE_DELAY + 0.05);
    EXPECT_EQ(HandedOut(Disco::PROJECTILE_EFFECT), 0);
    EXPECT_EQ(HandedOut(PowerUpDizVisual::TARGET_HIT_EFFECT), 0);
}

// A plain target fades to clear white after its hit; a goal target waits
// 0.15 s and flies to its display. Either hears one missile explosion.
TEST_F(DiscoballVisualTest, ATargetFadesOrFliesToItsGoal) {
    struct Case {
        const char* name;
        std::vector<GoalData> goals;
        bool flies;
    };
    const Case cases[] = {{"plain", {}, false}, {"toward a red goal", {RedGoal(4)}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerUpBoard("D R", c.goals);
        BoardItemVisual* target = board->GetDiz({1, 0})->Visuals();
        auto animation = VisualAt({0, 0})->GetBreakAnimationForIAttacker(board->GetDiz({1, 0}));
        const double start = Now();
        animation->Execute();
        EXPECT_EQ(MissileExplosions(), 1);
        EXPECT_EQ(ShownNow(PowerUpDizVisual::TARGET_HIT_EFFECT), 1);
        To(start + Disco::GOAL_FLIGHT_PAUSE - 0.01);
        EXPECT_FALSE(target->IsFlyingToGoal());
        To(start + Disco::TARGET_FADE_DURATION + 0.01);
        EXPECT_EQ(target->IsFlyingToGoal(), c.flies);
        EXPECT_NEAR(target->DisplaySprite()->GetColor().a, c.flies ? 1.0f : 0.0f, 1e-4f);
        To(start + PowerUpDizVisual::TARGET_HIT_RECYCLE_DELAY + 0.01);
        EXPECT_EQ(HandedOut(PowerUpDizVisual::TARGET_HIT_EFFECT), 0);
        board->GetGameObject()->SetActive(false);
    }
}

class SuperDiscoballVisualTest : public DiscoballVisualTest {
protected:
    // The visual of the diz in the cell, hidden as a freshly made power-up is.
    BoardItemVisual* Hidden(IntVector2 cell) {
        BoardItemVisual* visual = board->GetDiz(cell)->Visuals();
        visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
        return visual;
    }
    static float ScaleOf(const BoardItemVisual* visual) {
        return visual->GetTransform()->LocalScale().x;
    }
    static constexpr double POP_IN_ENDS =
        Disco::TARGET_FADE_DURATION + SuperDiscoballDizVisual::_DURATION_OF_POWER_UP_REVEAL;
};

// On the board: each red becomes a meteor that pops in as the red has faded,
// and breaks only after it has.
TEST_F(SuperDiscoballVisualTest, EachMadePowerUpPopsInAsItsCellsDizHasFaded) {
    PowerUpBoard(
        "G G G G G\n"
        "R G D+ G R\n"
        "G G G G G");
    auto* superDiscoball = dynamic_cast<SuperDiscoballDiz*>(board->GetDiz({2, 1}));
    ASSERT_NE(superDiscoball, nullptr);
    superDiscoball->typeToCreate = BoardItemType::MeteorDiz;
    Swiped(DizColor::Red);
    const double start = SetOff({2, 1});
    // The meteors are made and set off at once; their visuals wait, hidden,
    // in the davi layer: the left one's cell was hit first.
    std::vector<engine::Ref<engine::GameObject>> meteors;
    engine::Transform* layer =
        board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Davi);
    for (std::size_t i = 0; i < layer->ChildCount(); ++i) {
        engine::GameObject* child = layer->GetChild(i)->GetGameObject();
        if (child->ActiveSelf() && child->GetComponent<MeteorDizVisual>())
            meteors.emplace_back(child);
    }
    ASSERT_EQ(meteors.size(), 2u);
    if (meteors[0].Get()->GetTransform()->Position().x >
        meteors[1].Get()->GetTransform()->Position().x)
        std::swap(meteors[0], meteors[1]);
    auto scaleOf = [&meteors](int n) {
        return meteors[static_cast<std::size_t>(n - 1)].Get()->GetTransform()->LocalScale().x;
    };
    // In time order: each still hidden until its red has faded, then each
    // fully in before its own break begins.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("meteor " + std::to_string(n) + " before");
        To(start + BreakDelay(n) + Disco::TARGET_FADE_DURATION - 0.01);
        EXPECT_EQ(scaleOf(n), 0.0f);
    }
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE("meteor " + std::to_string(n) + " after");
        To(start + BreakDelay(n) + POP_IN_ENDS + 0.01);
        EXPECT_NEAR(scaleOf(n), 1.0f, 1e-3f);
    }
    To(start + 6.0);
    EXPECT_EQ(HandedOut(PowerUpDizVisual::TARGET_HIT_EFFECT), 0);
    EXPECT_EQ(HandedOut(Disco::PROJECTILE_EFFECT), 0);
}

// The pop-in follows the break of its own cell, even when another cell's
// break was handed out after it.
TEST_F(SuperDiscoballVisualTest, APopInRidesOnItsOwnCellsBreakNotTheLastOneHandedOut) {
    PowerUpBoard("D+ R R");
    auto* visual = VisualAt<SuperDiscoballDizVisual>({0, 0});
    auto first = visual->GetBreakAnimationForIAttacker(board->GetDiz({1, 0}));
    auto second = visual->GetBreakAnimationForIAttacker(board->GetDiz({2, 0}));
    BoardItemVisual* madeInFirst = Hidden({1, 0});
    visual->AddPowerUpRevealToClassicDizRemovalCommand(board->GetDiz({1, 0}));

    const double start = Now();
    second->Execute();
    To(start + POP_IN_ENDS + 0.05);
    EXPECT_EQ(ScaleOf(madeInFirst), 0.0f) << "the other cell's break shows nothing of it";
    first->Execute();
    To(Now() + POP_IN_ENDS + 0.01);
    EXPECT_NEAR(ScaleOf(madeInFirst), 1.0f, 1e-3f);
}

// Whatever happened to its cell's break, a made power-up shows: it pops in by
// itself when there is none or it was discarded, and appears at once when the
// break it rides on is cut short; the discarded break's hit effect goes home.
TEST_F(SuperDiscoballVisualTest, AMadePowerUpIsNeverLeftInvisible) {
    struct Case {
        const char* name;
        bool handOutBreak;
        bool cancelBefore;
        bool cancelAfter;
        bool popsInByItself;
    };
    const Case cases[] = {
        {"no break for its cell", false, false, false, true},
        {"its break discarded before the pop-in was added", true, true, false, true},
        {"its break cut short after", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PowerUpBoard("D+ M");
        auto* visual = VisualAt<SuperDiscoballDizVisual>({0, 0});
        Diz* made = board->GetDiz({1, 0});
        KeloDesignPatterns::Command::CommandPtr kept;
        if (c.handOutBreak)
            kept = visual->GetBreakAnimationForIAttacker(made);
        if (c.cancelBefore)
            kept->Cancel();
        BoardItemVisual* shown = Hidden({1, 0});
        const std::size_t queuedBefore = shown->QueuedRemovalCount();
        Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::RemovalPowerUp);
        visual->AddPowerUpRevealToClassicDizRemovalCommand(made);
        EXPECT_EQ(shown->QueuedRemovalCount(), queuedBefore + (c.popsInByItself ? 1u : 0u));
        if (c.cancelAfter)
            kept->Cancel();
        Phases().TriggerAllAnimationPhases();
        To(Now() + 1.0);
        EXPECT_NEAR(ScaleOf(shown), 1.0f, 1e-3f);
        EXPECT_EQ(Count(SfxId::Meteor_Create), c.popsInByItself ? 1 : 0);
        EXPECT_EQ(HandedOut(PowerUpDizVisual::TARGET_HIT_EFFECT), 0);
        board->GetGameObject()->SetActive(false);
    }
}

}  // namespace
