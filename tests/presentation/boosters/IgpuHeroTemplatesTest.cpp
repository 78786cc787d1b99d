#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "presentation/boosters/IgpuHeroTemplates.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"
#include "presentation/commands/LaserGunShootsBoardItemCommand.h"
#include "presentation/commands/PooledIgpuHeroAnimation.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr double FRAME = 1.0 / 100.0;

class IgpuHeroTemplatesTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        IgpuHeroTemplates::Register();
    }
    // The hero, active at once, with the time of each event and clip end it raises.
    engine::GameObject* Spawn(const char* prefab) {
        engine::GameObject* hero = engine::Resources::Instantiate(
            std::string(PooledIgpuHeroAnimation::_PREFAB_FOLDER_PATH) + prefab, nullptr);
        // Heard from its first showing on, as the pool shows it.
        hero->SetActive(false);
        auto* animator = hero->GetComponent<engine::Animator>();
        EXPECT_NE(animator, nullptr);
        if (animator) {
            animator->EventRaised().Add([this](const std::string& name) {
                log.push_back({name, engine::Time::ElapsedTimeAsDouble() - start});
            });
            animator->ClipEnded().Add([this](const std::string& name) {
                log.push_back({"end " + name, engine::Time::ElapsedTimeAsDouble() - start});
            });
        }
        start = engine::Time::ElapsedTimeAsDouble();
        hero->SetActive(true);
        return hero;
    }
    engine::Transform* Child(engine::GameObject* hero, const char* name) {
        engine::Transform* child = hero->GetTransform()->Find(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void To(double seconds) { app->AdvanceTo(start + seconds, FRAME); }
    double TimeOf(const std::string& what) const {
        for (const auto& [name, at] : log)
            if (name == what)
                return at;
        return -1.0;
    }

    double start = 0.0;
    std::vector<std::pair<std::string, double>> log;
};

// The claw drops from above, lands and flattens at the squash, and is gone back up
// when the sequence returns it.
TEST_F(IgpuHeroTemplatesTest, TheClawDescendsSquashesAndRises) {
    engine::GameObject* hero = Spawn(ClawSquashesBoardItemCommand::_PREFAB_NAME);
    engine::Transform* claw = Child(hero, "Claw");
    ASSERT_NE(claw, nullptr);
    const float high = claw->LocalPosition().y;
    To(IgpuHeroTemplates::CLAW_SQUASH_TIME);
    EXPECT_LT(claw->LocalPosition().y, 0.5f);
    EXPECT_GT(high, 4.0f);
    EXPECT_LT(claw->LocalScale().y, 0.8f);
    EXPECT_GT(claw->LocalScale().x, 1.1f);
    EXPECT_NEAR(TimeOf("Squash"), IgpuHeroTemplates::CLAW_SQUASH_TIME, 2 * FRAME);
    To(IgpuHeroTemplates::CLAW_LENGTH + 2 * FRAME);
    EXPECT_NEAR(claw->LocalPosition().y, high, 1e-3f);
    EXPECT_NEAR(TimeOf("end Squash"), IgpuHeroTemplates::CLAW_LENGTH, 2 * FRAME);
    EXPECT_FLOAT_EQ(IgpuHeroTemplates::CLAW_SQUASH_TIME,
                    ClawSquashesBoardItemCommand::DELAY_BEFORE_SQUASH);
}

// The gun fires as it appears: both beams stretch across the board, fade, and the gun
// has shrunk away by the end.
TEST_F(IgpuHeroTemplatesTest, TheLaserGunFiresRowAndColumnBeams) {
    engine::GameObject* hero = Spawn(LaserGunShootsBoardItemCommand::_PREFAB_NAME);
    engine::Transform* row = Child(hero, "BeamRow");
    engine::Transform* column = Child(hero, "BeamColumn");
    engine::Transform* gun = Child(hero, "Gun");
    ASSERT_TRUE(row && column && gun);
    EXPECT_NEAR(TimeOf("Fire"), 0.0, FRAME);
    To(0.5);
    for (engine::Transform* beam : {row, column})
        EXPECT_GT(beam->LocalScale().x, 9.0f);
    // The column beam is the row beam turned upright.
    EXPECT_NEAR(column->LocalEulerAngles().z, 90.0f, 1e-3f);
    To(IgpuHeroTemplates::LASER_GUN_LENGTH + 2 * FRAME);
    EXPECT_NEAR(gun->LocalScale().x, 0.0f, 1e-3f);
    EXPECT_NEAR(row->LocalScale().y, 0.0f, 1e-3f);
    EXPECT_NEAR(TimeOf("end Fire"), IgpuHeroTemplates::LASER_GUN_LENGTH, 2 * FRAME);
}

// A pooled hero plays from the top each time it is shown again.
TEST_F(IgpuHeroTemplatesTest, AHeroShownAgainPlaysFromTheTop) {
    engine::GameObject* hero = Spawn(ClawSquashesBoardItemCommand::_PREFAB_NAME);
    engine::Transform* claw = Child(hero, "Claw");
    const float high = claw->LocalPosition().y;
    To(IgpuHeroTemplates::CLAW_SQUASH_TIME);
    hero->SetActive(false);
    hero->SetActive(true);
    app->Step(FRAME);
    EXPECT_GT(claw->LocalPosition().y, high - 0.1f);
}

}  // namespace
