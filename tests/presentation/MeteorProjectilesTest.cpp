/*
 * Plays meteor animations on small test boards under a stepped clock and checks the projectiles'
 * place, size, alpha, animator state and sounds at chosen moments. An attack test builds its board
 * from a token, notes the current time, hands the break command to Start and moves the clock on
 * with To. Meanwhile the sound listener and the completion handler write into sounds and
 * completedAt, which the assertions then read. The clock runs on through the cases of a loop, so
 * moments are counted from a noted start and asked for in rising order.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/MeteorDiz.h"
#include "commands/core/Command.h"
#include "engine/animation/SpriteAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardVisualServices.h"
#include "presentation/MeteorDizVisual.h"
#include "presentation/MeteorProjectileTemplates.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/Near.h"

namespace {

using SfxId = AudioPlayer::SFX_IDs;
using solvane::testing::Near;

class MeteorProjectilesTest : public solvane::testing::BoardFixture {
protected:
    // A board of the one meteor token; the visual of its meteor.
    MeteorDizVisual* MakeMeteor(const char* token) {
        MakeBoard(token);
        // The listener belongs to the services of the board just made, so it has to be set again
        // after each MakeBoard and before the attack starts.
        board->VisualServices().SetSfxListener([this](SfxId id) { sounds.push_back(id); });
        // The cast gives null when the visual at the origin is of another type. EXPECT_NE reports
        // that but does not stop the test, so callers assert on the result before using it.
        auto* visual = dynamic_cast<MeteorDizVisual*>(board->GetDiz({0, 0})->Visuals());
        EXPECT_NE(visual, nullptr);
        return visual;
    }
    // Takes an absolute time, not a span: callers add their offset to a start they read from
    // Now().
    void To(double seconds) { app->AdvanceTo(seconds, 1.0 / 1000.0); }
    double Now() const { return engine::Time::ElapsedTimeAsDouble(); }

    // Runs `command` and notes when it completes.
    void Start(const KeloDesignPatterns::Command::CommandPtr& command) {
        // The reset and the handler both come before Execute because a command may complete inside
        // that call. Resetting afterwards would wipe the time, and subscribing afterwards would
        // miss the event.
        completedAt = -1.0;
        command->CompleteEvent().Add(
            [this](KeloDesignPatterns::Command::Command&) { completedAt = Now(); });
        command->Execute();
    }

    // A null pair counts as not active.
    static bool Active(const MeteorProjectilePair* pair) {
        return pair && pair->GetGameObject()->ActiveSelf();
    }
    // The listener gathers whatever sounds the board plays, so the trigger sounds are picked out
    // here instead of taking the size of the list.
    int TriggerSounds() const {
        int count = 0;
        for (SfxId id : sounds)
            count += id == SfxId::Meteor_Trigger ? 1 : 0;
        return count;
    }
    static float Alpha(engine::GameObject* projectile) {
        return projectile->GetComponent<engine::SpriteRenderer>()->GetColor().a;
    }
    static const char* StateOf(engine::GameObject* projectile) {
        return projectile->GetComponent<engine::SpriteAnimator>()->CurrentStateName().c_str();
    }

    std::vector<SfxId> sounds;
    // Negative means not completed; a completion stores the clock time, not the time since the
    // start.
    double completedAt = -1.0;
};

// Each direction shows its pairs and fires only those: one trigger sound per
// pair, its projectiles blazing and far out half-way through, the hidden pair
// left at rest; the attack lasts 1.1 s whatever it fires.
TEST_F(MeteorProjectilesTest, EachDirectionShowsAndFiresOnlyItsPairs) {
    struct Case {
        const char* name;
        const char* token;
        bool horizontal;
        bool vertical;
    };
    // The last token carries a horizontal direction and still expects both pairs, so the direction
    // alone does not decide what a super meteor shows.
    const Case cases[] = {
        {"horizontal", "M-", true, false},
        {"vertical", "M|", false, true},
        {"cross", "Mx", true, true},
        {"super, told horizontal", "M+-", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The four cases share one fixture. Without this the counts would add up: the cross case
        // would find 1 + 1 + 2 = 4 trigger sounds instead of 2.
        sounds.clear();
        MeteorDizVisual* meteor = MakeMeteor(c.token);
        ASSERT_NE(meteor, nullptr);
        MeteorProjectileHorizontal* row = meteor->horizontalProjectiles.Get();
        MeteorProjectileVertical* column = meteor->verticalProjectiles.Get();
        ASSERT_NE(row, nullptr);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(Active(row), c.horizontal);
        EXPECT_EQ(Active(column), c.vertical);
        // Read before the attack moves anything, and for the hidden pair too, so that its staying
        // put can be checked later.
        const engine::Vector3 leftAtRest = row->LeftProjectile()->GetTransform()->Position();
        const engine::Vector3 topAtRest = column->TopProjectile()->GetTransform()->Position();

        const double t0 = Now();
        Start(meteor->GetBreakAnimation());
        To(t0 + 0.01);
        EXPECT_EQ(TriggerSounds(), (c.horizontal ? 1 : 0) + (c.vertical ? 1 : 0));
        EXPECT_EQ(row->IsAttacking(), c.horizontal);
        EXPECT_EQ(column->IsAttacking(), c.vertical);
        if (c.horizontal) {
            EXPECT_STREQ(StateOf(row->RightProjectile()), MeteorProjectileTemplates::ATTACK_STATE);
        }

        To(t0 + 0.55);
        // Each difference is taken so that outward is positive: left runs towards smaller x, top
        // towards larger y. With the flight running from 0.2 s to 1.1 s, 0.55 s is 0.35 / 0.9,
        // about 39 % of the way, or roughly 4 units from the centre and well past the limit of 2.
        const float leftOut = leftAtRest.x - row->LeftProjectile()->GetTransform()->Position().x;
        const float topOut = column->TopProjectile()->GetTransform()->Position().y - topAtRest.y;
        // Comparing the two booleans tests both sides: a shown pair must be out, a hidden one must
        // not be.
        EXPECT_EQ(leftOut > 2.0f, c.horizontal) << "left projectile out by " << leftOut;
        EXPECT_EQ(topOut > 2.0f, c.vertical) << "top projectile out by " << topOut;
        EXPECT_LT(completedAt, 0.0);
        To(t0 + 1.11);
        // A command that never completed leaves -1 here, which makes the difference negative and
        // fails the check.
        EXPECT_NEAR(completedAt - t0, 1.1, 0.01);
        // Switches this case's board off before the next case makes its own.
        board->GetGameObject()->SetActive(false);
    }
}

// One pair's attack: a back-out wind-up to its wind-up points by 0.2 s, a
// straight flight to 10 units out by 1.1 s, full size until the pair's shrink
// starts and gone 0.2 s later.
TEST_F(MeteorProjectilesTest, APairWindsUpFliesOutAndShrinksOnItsOwnTimes) {
    // The first projectile's outward direction is enough for both, since the second flies the
    // opposite way.
    struct Case {
        const char* name;
        const char* token;
        float shrinkDelay;
        engine::Vector3 firstWindUp;
        engine::Vector3 secondWindUp;
        engine::Vector3 firstOutward;
    };
    const Case cases[] = {
        {"horizontal: left first",
         "M-",
         MeteorProjectileHorizontal::SHRINK_DELAY,
         {-0.2f, 0.0f, 0.015f},
         {0.2f, 0.0f, 0.015f},
         engine::Vector3::Left()},
        {"vertical: top first",
         "M|",
         MeteorProjectileVertical::SHRINK_DELAY,
         {0.0f, 0.2f, 0.0f},
         {0.0f, -0.2f, 0.0f},
         engine::Vector3::Up()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeteorDizVisual* meteor = MakeMeteor(c.token);
        ASSERT_NE(meteor, nullptr);
        // The two branches have unrelated derived pointer types; casting one to the base gives the
        // conditional a common type. A nonzero x marks the horizontal case.
        MeteorProjectilePair* pair =
            c.firstOutward.x != 0.0f
                ? static_cast<MeteorProjectilePair*>(meteor->horizontalProjectiles.Get())
                : meteor->verticalProjectiles.Get();
        engine::GameObject* first = pair->ProjectileAt(0);
        engine::GameObject* second = pair->ProjectileAt(1);
        // The 10 units are added in world space, so the pair's own scale does not stretch the
        // distance.
        const engine::Vector3 target = pair->GetTransform()->Position() + c.firstOutward * 10.0f;
        EXPECT_TRUE(Near(pair->TargetLocationFor(0), target));
        EXPECT_TRUE(Near(pair->TargetLocationFor(1),
                         pair->GetTransform()->Position() - c.firstOutward * 10.0f));

        const double t0 = Now();
        Start(meteor->GetBreakAnimation());
        // Stops 2 ms short because the flight follows straight on. At about 9.8 units in 0.9 s, 2
        // ms of flight would already be some 0.02 off, twice the tolerance.
        To(t0 + MeteorProjectilePair::WIND_UP_DURATION - 0.002);
        EXPECT_TRUE(Near(first->GetTransform()->LocalPosition(), c.firstWindUp, 0.01f));
        EXPECT_TRUE(Near(second->GetTransform()->LocalPosition(), c.secondWindUp, 0.01f));
        // Wind-up points are local to the pair while the flight is checked in world space, so the
        // point is converted. It comes from the expected value, so an error in the measured
        // wind-up cannot carry over.
        const engine::Vector3 start = pair->GetTransform()->TransformPoint(c.firstWindUp);
        // Linear flight: a third of the way in a third of its time.
        To(t0 + MeteorProjectilePair::WIND_UP_DURATION +
           MeteorProjectilePair::FLIGHT_DURATION / 3.0);
        // For an unscaled pair at the origin, the left projectile goes from x = -0.2 to -10, so a
        // third of the way is -0.2 - 9.8 / 3, about -3.47. An eased flight would miss this point.
        const engine::Vector3 third = start + (target - start) / 3.0f;
        EXPECT_TRUE(Near(first->GetTransform()->Position(), third, 0.05f));

        To(t0 + c.shrinkDelay - 0.005);
        // The absolute value lets a mirrored projectile, with negative x scale, count as full
        // size.
        EXPECT_NEAR(std::abs(first->GetTransform()->LocalScale().x),
                    MeteorProjectilePair::REST_SCALE, 0.01f);
        To(t0 + c.shrinkDelay + MeteorProjectilePair::SHRINK_DURATION / 2.0f);
        // The wide bounds show that the shrink is under way without fixing its easing curve.
        EXPECT_GT(std::abs(first->GetTransform()->LocalScale().x), 0.05f);
        EXPECT_LT(std::abs(first->GetTransform()->LocalScale().x), 0.55f);
        To(t0 + c.shrinkDelay + MeteorProjectilePair::SHRINK_DURATION + 0.005);
        EXPECT_TRUE(Near(first->GetTransform()->LocalScale(), engine::Vector3::Zero()));
        To(t0 + 1.11);
        // The scale is zero by now, but the position must still end at the target: shrinking does
        // not cut the flight short.
        EXPECT_TRUE(Near(first->GetTransform()->Position(), target, 0.01f));
        board->GetGameObject()->SetActive(false);
    }
}

// At rest every projectile sits on the diz pointing away from it, and after an
// attack a pooled meteor shows them so again, out of their attack.
TEST_F(MeteorProjectilesTest, ProjectilesPointOutwardAndComeBackToRestWhenEnabledAgain) {
    MeteorDizVisual* meteor = MakeMeteor("Mx");
    ASSERT_NE(meteor, nullptr);
    struct End {
        const char* name;
        MeteorProjectilePair* pair;
        std::size_t index;
        engine::Vector3 outward;
    };
    const End ends[] = {
        {"left", meteor->horizontalProjectiles.Get(), MeteorProjectileHorizontal::LEFT,
         engine::Vector3::Left()},
        {"right", meteor->horizontalProjectiles.Get(), MeteorProjectileHorizontal::RIGHT,
         engine::Vector3::Right()},
        {"top", meteor->verticalProjectiles.Get(), MeteorProjectileVertical::TOP,
         engine::Vector3::Up()},
        {"bottom", meteor->verticalProjectiles.Get(), MeteorProjectileVertical::BOTTOM,
         engine::Vector3::Down()},
    };
    // Run on the new meteor and again after the attack, so both are held to the same rest state.
    auto expectAtRest = [&](const char* when) {
        for (const End& e : ends) {
            SCOPED_TRACE(std::string(e.name) + ", " + when);
            engine::Transform* projectile = e.pair->ProjectileAt(e.index)->GetTransform();
            // The sprite is drawn pointing up: where its up goes is where it points.
            engine::Vector3 pointing = projectile->TransformVector(engine::Vector3::Up());
            // Only the direction in the board's plane matters; normalizing then takes out the
            // projectile's scale.
            pointing.z = 0.0f;
            EXPECT_TRUE(Near(pointing.Normalized(), e.outward, 0.001f));
            const engine::Vector3 offset = projectile->LocalPosition();
            // The dot product measures the offset along the outward direction. For left, (-0.235,
            // 0) with (-1, 0) gives +0.235, while a projectile on the wrong side would give
            // -0.235.
            EXPECT_NEAR(offset.x * e.outward.x + offset.y * e.outward.y, 0.235f, 1e-4f);
            EXPECT_NEAR(std::abs(projectile->LocalScale().x), MeteorProjectilePair::REST_SCALE,
                        1e-4f);
            EXPECT_FALSE(e.pair->IsAttacking());
            EXPECT_STREQ(StateOf(e.pair->ProjectileAt(e.index)),
                         MeteorProjectileTemplates::IDLE_STATE);
        }
    };
    expectAtRest("new");
    const double t0 = Now();
    Start(meteor->GetBreakAnimation());
    To(t0 + 1.2);
    // At 1.2 s the attack's 1.1 s are over and the pair still counts as attacking. This makes sure
    // there is a state left for the enabling below to clear.
    ASSERT_TRUE(meteor->horizontalProjectiles.Get()->IsAttacking());
    meteor->GetGameObject()->SetActive(false);
    meteor->GetGameObject()->SetActive(true);
    expectAtRest("enabled again");
}

// Dimming tints only the visible pairs, never the meteor's own picture, and
// highlighting and resetting bring them back.
TEST_F(MeteorProjectilesTest, DimmingFadesOnlyTheVisiblePairs) {
    MeteorDizVisual* meteor = MakeMeteor("M|");
    ASSERT_NE(meteor, nullptr);
    MeteorProjectileHorizontal* row = meteor->horizontalProjectiles.Get();
    MeteorProjectileVertical* column = meteor->verticalProjectiles.Get();
    const double t0 = Now();
    meteor->Dim();
    // The state changes at once, before the clock moves; the alpha follows over the tint time.
    EXPECT_EQ(meteor->VisualState(), BoardItemVisual::ItemState::Dimmed);
    To(t0 + MeteorProjectilePair::TINT_DURATION / 2.0);
    // Half-way the alpha must still be above its final value, which rules out a jump straight to
    // dimmed.
    EXPECT_GT(Alpha(column->TopProjectile()), MeteorProjectilePair::DIMMED_ALPHA);
    To(t0 + MeteorProjectilePair::TINT_DURATION + 0.01);
    EXPECT_NEAR(Alpha(column->TopProjectile()), MeteorProjectilePair::DIMMED_ALPHA, 1e-3f);
    EXPECT_NEAR(Alpha(column->BottomProjectile()), MeteorProjectilePair::DIMMED_ALPHA, 1e-3f);
    EXPECT_FLOAT_EQ(Alpha(row->LeftProjectile()), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(row->RightProjectile()), 1.0f);
    EXPECT_FLOAT_EQ(meteor->DisplaySprite()->GetColor().a, 1.0f);

    struct Case {
        const char* name;
        void (MeteorDizVisual::*operation)();
        BoardItemVisual::ItemState state;
    };
    const Case cases[] = {
        {"highlight", &MeteorDizVisual::Highlight, BoardItemVisual::ItemState::Highlighted},
        {"reset", &MeteorDizVisual::Reset, BoardItemVisual::ItemState::Default},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dimmed again for each case, because the case before has brought the alpha back to 1 and
        // the next would otherwise prove nothing.
        meteor->Dim();
        To(Now() + 0.2);
        (meteor->*c.operation)();
        EXPECT_EQ(meteor->VisualState(), c.state);
        To(Now() + MeteorProjectilePair::TINT_DURATION + 0.01);
        EXPECT_NEAR(Alpha(column->TopProjectile()), 1.0f, 1e-3f);
        EXPECT_NEAR(Alpha(column->BottomProjectile()), 1.0f, 1e-3f);
    }
}

// A direction other than the three named ones is logged and leaves the pairs,
// the picture and the stored direction as they were.
TEST_F(MeteorProjectilesTest, AnUnknownDirectionChangesNothing) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         MeteorDizVisual::UNKNOWN_DIRECTION_MESSAGE);
    MeteorDizVisual* meteor = MakeMeteor("M|");
    ASSERT_NE(meteor, nullptr);
    const std::string picture = meteor->DisplaySprite()->GetSprite().texturePath;
    for (const DizDirection bad : {DizDirection::None, static_cast<DizDirection>(9)}) {
        SCOPED_TRACE(static_cast<int>(bad));
        // A new capture for each value, so the count of one error applies to this call alone.
        engine::ScopedLogCapture capture;
        meteor->SetSpriteDirectionalState(bad);
        EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
        // Vertical comes from the token "M|", so this is the direction held before the bad call.
        EXPECT_EQ(meteor->CurrentSpriteDirection(), DizDirection::Vertical);
        EXPECT_FALSE(Active(meteor->horizontalProjectiles.Get()));
        EXPECT_TRUE(Active(meteor->verticalProjectiles.Get()));
        EXPECT_EQ(meteor->DisplaySprite()->GetSprite().texturePath, picture);
    }
}

// A plain target flashes and fades to clear white over the removal time; a
// target without a picture gets the hit alone.
TEST_F(MeteorProjectilesTest, APlainTargetFadesToClearWhite) {
    MakeBoard("M- R G");
    auto* meteor = dynamic_cast<MeteorDizVisual*>(board->GetDiz({0, 0})->Visuals());
    ASSERT_NE(meteor, nullptr);
    Diz* target = board->GetDiz({1, 0});
    // The renderer is fetched before the attack and read through the same pointer during the fade.
    engine::SpriteRenderer* sprite = target->Visuals()->DisplaySprite();
    const double t0 = Now();
    Start(meteor->GetBreakAnimationForIAttacker(target));
    To(t0 + MeteorDizVisual::TARGET_FADE_DURATION / 2.0);
    EXPECT_GT(sprite->GetColor().a, 0.05f);
    EXPECT_LT(sprite->GetColor().a, 0.95f);
    To(t0 + MeteorDizVisual::TARGET_FADE_DURATION + 0.01);
    // Red, green and blue must reach 1 as well, so a red target that merely turned transparent
    // would fail.
    EXPECT_TRUE(Near(sprite->GetColor(), engine::Color{1.0f, 1.0f, 1.0f, 0.0f}, 1e-3f));
    EXPECT_GT(completedAt, 0.0);

    // No item at all: an empty animation that completes at once.
    Start(meteor->GetBreakAnimationForIAttacker(nullptr));
    // Start has put completedAt back to -1 and the clock has not been moved since, so a positive
    // value can only come from a completion inside Execute, not from the attack before.
    EXPECT_GT(completedAt, 0.0);
}

}  // namespace
