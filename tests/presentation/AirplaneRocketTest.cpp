#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/BoardItemFactory.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/AirplaneDizVisual.h"
#include "presentation/AirplaneProjectile.h"
#include "presentation/SuperAirplaneDizVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

class AirplaneRocketTest : public solvane::testing::BoardFixture {
protected:
    template <typename TVisual>
    TVisual* MakePlane(const char* name) {
        engine::GameObject* object =
            engine::Resources::Instantiate(std::string(BoardItemFactory::DIZ_PREFAB_PATH) + name);
        return object->GetComponent<TVisual>();
    }
    void To(double seconds) { app->AdvanceTo(seconds, 1.0 / 1000.0); }
    double Now() const { return engine::Time::ElapsedTimeAsDouble(); }
};

// The arc bends away from the board's middle: to the left it starts bending to
// the right, to the lower right it ends coming up, anywhere else coming down.
TEST_F(AirplaneRocketTest, TheArcAxisFollowsTheSignsOfTheOffset) {
    struct Case {
        const char* name;
        float dx, dy;
        engine::Vector3 start, end;
    };
    const engine::Vector3 none = engine::Vector3::Zero();
    const Case cases[] = {
        {"left and below", -2.0f, -3.0f, engine::Vector3::Right(), none},
        {"left and above", -1.0f, 4.0f, engine::Vector3::Right(), none},
        {"right and below", 3.0f, -1.0f, none, engine::Vector3::Up()},
        {"right and above", 3.0f, 1.0f, none, engine::Vector3::Down()},
        {"right, level", 2.0f, 0.0f, none, engine::Vector3::Down()},
        {"straight below", 0.0f, -5.0f, none, engine::Vector3::Down()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [start, end] = AirplaneProjectile::ArcAxesFor(c.dx, c.dy);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
}

// One rocket's flight: hidden on its plane until launch, then up to its full
// height at the top of the rise, still up through the pause, full size until
// it starts shrinking and gone at the landing, which is the target's point.
TEST_F(AirplaneRocketTest, ARocketRisesHangsFallsAndShrinksOntoItsTarget) {
    auto* plane = MakePlane<AirplaneDizVisual>("AirplaneDizVisual");
    ASSERT_NE(plane, nullptr);
    AirplaneProjectile* rocket = plane->RocketAt(0);
    ASSERT_NE(rocket, nullptr);
    EXPECT_FALSE(rocket->IsTrailActive());
    EXPECT_FALSE(rocket->IsRotatorEnabled());

    const engine::Vector3 target{-3.0f, -2.0f, 0.0f};
    int launches = 0;
    auto flight = rocket->GetRocketMoveCommand(target, [&launches] { ++launches; });
    const double t0 = Now();
    flight->Execute();
    To(t0 + 0.01);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(rocket->IsTrailActive());
    EXPECT_TRUE(rocket->IsRotatorEnabled());

    To(t0 + AirplaneProjectile::RISE_DURATION);
    EXPECT_NEAR(rocket->Height(), AirplaneProjectile::RISE_HEIGHT, 0.02f);
    To(t0 + AirplaneProjectile::RISE_DURATION + AirplaneProjectile::PAUSE_AT_TOP - 0.005);
    EXPECT_NEAR(rocket->Height(), AirplaneProjectile::RISE_HEIGHT, 0.02f);
    To(t0 + 1.0);
    EXPECT_LT(rocket->Height(), AirplaneProjectile::RISE_HEIGHT - 0.3f);
    EXPECT_GT(rocket->Height(), 0.0f);
    To(t0 + AirplaneProjectile::SHRINK_DELAY - 0.005);
    EXPECT_NEAR(rocket->GetTransform()->LocalScale().x, 1.0f, 1e-4f);
    To(t0 + AirplaneProjectile::FLIGHT_DURATION + 0.01);
    EXPECT_EQ(launches, 1);
    EXPECT_NEAR(rocket->GetTransform()->LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rocket->Height(), 0.0f, 0.02f);
    const engine::Vector3 landed = rocket->GetTransform()->Position();
    EXPECT_NEAR(landed.x, target.x, 0.02f);
    EXPECT_NEAR(landed.y, target.y, 0.02f);
}

// A pooled plane comes back with its rockets at rest, whatever its last flight
// left: on the plane, full size, level, trail off.
TEST_F(AirplaneRocketTest, ARocketComesBackFromItsPoolAtRest) {
    auto* plane = MakePlane<SuperAirplaneDizVisual>("SuperAirplaneDizVisual");
    ASSERT_EQ(plane->rockets.size(), 3u);
    AirplaneProjectile* rocket = plane->RocketAt(2);
    auto flight = rocket->GetRocketMoveCommand({4.0f, 3.0f, 0.0f}, {});
    const double t0 = Now();
    flight->Execute();
    To(t0 + 0.9);
    ASSERT_GT(rocket->Height(), 0.5f);
    // Its smoke streak has points along the path flown so far.
    auto* smoke = rocket->trailRendererObject.Get()->GetComponent<engine::TrailRenderer>();
    ASSERT_NE(smoke, nullptr);
    smoke->Sample();
    To(t0 + 0.95);
    smoke->Sample();
    EXPECT_EQ(smoke->PointCount(), 2u);
    rocket->GetGameObject()->SetActive(false);
    rocket->GetGameObject()->SetActive(true);
    EXPECT_FALSE(rocket->IsTrailActive());
    EXPECT_FALSE(rocket->IsRotatorEnabled());
    EXPECT_EQ(rocket->Height(), 0.0f);
    EXPECT_EQ(rocket->GetTransform()->LocalPosition(), AirplaneProjectile::REST_POSITION);
    EXPECT_EQ(rocket->GetTransform()->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(plane->RocketAt(3), nullptr);
    // Launched again, the streak starts from the plane, not from the last flight.
    rocket->EnableRotator();
    EXPECT_EQ(smoke->PointCount(), 0u);
}

}  // namespace
