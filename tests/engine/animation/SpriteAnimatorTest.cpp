/*
 * Checks that a sprite animator picks a state from its bools and shows the right picture at a
 * given time. SetUp builds one animator with two states that most tests share; they set bools,
 * move the clock with AdvanceTo and read the picture back through Shown. AdvanceTo takes a time
 * since the start, not a step length. A bool change picks the state at once, so no time need pass
 * before checking it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/SpriteAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Sprite;
using engine::SpriteAnimationState;
using engine::SpriteAnimator;

// The name doubles as the texture path, which is what Shown reads back.
Sprite Frame(const std::string& name) {
    return Sprite::FromTexture(name);
}

// Idle flickers between two pictures at 10 frames a second; while
// "isAttacking" holds a three-frame blast plays at 20 and holds its end.
class SpriteAnimatorTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        animator = engine::GameObject::Create("Projectile")->AddComponent<SpriteAnimator>();
        animator->AddBool("isAttacking");
        animator->AddBool("isDimmed");
        // Order matters: the first state whose conditions hold wins. Idle has no conditions and so
        // holds at any time; added ahead of Attack, it would keep Attack from being chosen.
        animator->AddState({"Attack",
                            {Frame("blast0"), Frame("blast1"), Frame("blast2")},
                            20.0f,
                            false,
                            {{"isAttacking", true}}});
        animator->AddState({"Idle", {Frame("idle0"), Frame("idle1")}, 10.0f, true, {}});
    }

    std::string Shown() const { return animator->Renderer()->GetSprite().texturePath; }

    SpriteAnimator* animator = nullptr;
};

TEST_F(SpriteAnimatorTest, TheFirstStateWhoseBoolsHoldPlaysFromItsFirstFrame) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(Shown(), "idle0");
    // At 10 frames a second each picture lasts 0.1 s, so 0.15 s falls in the second. At 0.25 s the
    // count is 2, which wraps to the first of two. The times lie mid-picture, away from the
    // changes.
    app->AdvanceTo(0.15);
    EXPECT_EQ(Shown(), "idle1");
    app->AdvanceTo(0.25);
    EXPECT_EQ(Shown(), "idle0") << "a looping state starts over";

    // The flag changes the picture at once, not on the next frame.
    animator->SetBool("isAttacking", true);
    EXPECT_EQ(animator->CurrentStateName(), "Attack");
    EXPECT_EQ(Shown(), "blast0");
    // Attack began at 0.25 s and shows each picture for 0.05 s, so 0.08 s later it is on its
    // second.
    app->AdvanceTo(0.33);
    EXPECT_EQ(Shown(), "blast1");
    app->AdvanceTo(1.0);
    EXPECT_EQ(Shown(), "blast2") << "a state that does not loop holds its last frame";

    // A bool the playing state does not test leaves it alone.
    animator->SetBool("isDimmed", true);
    EXPECT_EQ(Shown(), "blast2");

    animator->SetBool("isAttacking", false);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(Shown(), "idle0");
}

// Unlike Animator, which returns its parameters to their defaults when enabled, this one keeps its
// bools, so it comes back in Attack, at the first picture.
TEST_F(SpriteAnimatorTest, EnablingRestartsTheStateAndKeepsTheBools) {
    animator->SetBool("isAttacking", true);
    app->AdvanceTo(0.5);
    ASSERT_EQ(Shown(), "blast2");
    animator->GetGameObject()->SetActive(false);
    app->AdvanceTo(1.0);
    animator->GetGameObject()->SetActive(true);
    EXPECT_TRUE(animator->GetBool("isAttacking"));
    EXPECT_EQ(Shown(), "blast0");
    EXPECT_EQ(animator->CurrentFrame(), 0);
}

TEST_F(SpriteAnimatorTest, WhenNoStateHoldsTheCurrentOnePlaysOn) {
    auto* strict = engine::GameObject::Create("Strict")->AddComponent<SpriteAnimator>();
    strict->Renderer()->SetSprite(Frame("template"));
    strict->AddBool("isAttacking");
    strict->AddState({"Attack", {Frame("blast0")}, 10.0f, true, {{"isAttacking", true}}});
    // Nothing holds yet: the template's picture is left alone.
    EXPECT_EQ(strict->CurrentStateName(), "");
    EXPECT_EQ(strict->Renderer()->GetSprite().texturePath, "template");

    // No time passes between the two calls. The first enters Attack at once; after the second no
    // state's conditions hold, and Attack stays current instead of giving way to an empty name or
    // the template's picture.
    strict->SetBool("isAttacking", true);
    strict->SetBool("isAttacking", false);
    EXPECT_EQ(strict->CurrentStateName(), "Attack");
    EXPECT_EQ(strict->Renderer()->GetSprite().texturePath, "blast0");
}

TEST_F(SpriteAnimatorTest, AnUnknownBoolIsReportedOnceAndIgnored) {
    engine::ScopedLogCapture capture;
    // The misspelling is deliberate. Setting an unknown bool must not create it, and the reads
    // below must not add a second warning.
    animator->SetBool("isAtacking", true);
    animator->SetBool("isAtacking", true);
    EXPECT_FALSE(animator->GetBool("isAtacking"));
    EXPECT_FALSE(animator->HasParameter("isAtacking"));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(capture->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Warning, "no bool parameter named 'isAtacking'"));
}

}  // namespace
