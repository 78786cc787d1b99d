/*
 * Checks a command that flies an object along a curve of four points, p0 to p3. The first tests
 * look at geometry alone: which axes a preset gives, and where those axes and a magnitude put p1
 * and p2. The later ones run the command, stepping frames of fixed length and comparing the
 * object's position with worked values. Events from the watched command and from its callback go
 * into one log, so a single string comparison checks their order too.
 */
#include <memory>

#include <gtest/gtest.h>

#include "commands/effects/GameObjectZestSplineTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/commands/CommandTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Near.h"

using engine::EaseType;
using engine::GameObject;
using engine::Vector3;
using I = BasicSplineToCurveIndexes;
using solvane::testing::EventLog;
using solvane::testing::Watch;

namespace {

// An eighth of a second is exact in binary, so eight steps add up to precisely 1.0 and a
// one-second flight ends on a known frame.
constexpr double FRAME = 0.125;

using solvane::testing::Near;

class GameObjectZestSplineToTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        star = GameObject::Create("Star");
    }
    GameObject* star = nullptr;
    EventLog log;
};

TEST_F(GameObjectZestSplineToTest, ThePresetTableNamesTheBendOfEveryCurve) {
    const Vector3 l(-1, 0, 0), r(1, 0, 0), u(0, 1, 0), d(0, -1, 0), z;
    struct Row {
        I index;
        Vector3 start;
        Vector3 end;
    };
    const Row rows[] = {
        {I::None, z, z},
        {I::StartLeft, l, z},
        {I::StartRight, r, z},
        {I::EndLeft, z, l},
        {I::EndRight, z, r},
        {I::StartUp, u, z},
        {I::StartDown, d, z},
        {I::EndUp, z, u},
        {I::EndDown, z, d},
        {I::BothUp, u, u},
        {I::BothDown, d, d},
        {I::BothLeft, l, l},
        {I::BothRight, r, r},
        {I::VerticalS, l, r},
        {I::VerticalBackwardsS, r, l},
        {I::HorizontalS, d, u},
        {I::HorizontalBackwardsS, u, d},
        // Outside the enumeration: as VerticalBackwardsS.
        {static_cast<I>(17), r, l},
        {static_cast<I>(-1), r, l},
    };
    for (const Row& row : rows) {
        const auto axes = GameObjectZestSplineTo::CurveAxesFor(row.index);
        EXPECT_EQ(axes.first, row.start) << static_cast<int>(row.index);
        EXPECT_EQ(axes.second, row.end) << static_cast<int>(row.index);
    }
    // Equals the number of named presets above, without the two cast values, so a preset added to
    // the map but not to the rows fails here.
    EXPECT_EQ(GameObjectZestSplineTo::BasicSplineToCurves().size(), 17u);
}

TEST_F(GameObjectZestSplineToTest, TheArcIsBentByTheMagnitudeAlongTheNormalisedAxes) {
    auto both = GameObjectZestSplineTo::ViaBasicSpline(star, Vector3(4, 0, 0), 1.0f, I::BothUp);
    EXPECT_EQ(both->Path().p0, Vector3(0, 0, 0));
    // No magnitude is passed, so the default of 2.5 applies: p1 is p0 + (0, 2.5, 0) and p2 is p3 +
    // (0, 2.5, 0).
    EXPECT_EQ(both->Path().p1, Vector3(0, 2.5f, 0));
    EXPECT_EQ(both->Path().p2, Vector3(4, 2.5f, 0));
    EXPECT_EQ(both->Path().p3, Vector3(4, 0, 0));

    // The start axis is cut to length 1 before the magnitude of 2 is applied, so p1 rises by 2 and
    // not by 6.
    GameObjectZestSplineTo scaled(star, Vector3(4, 0, 0), 1.0f, Vector3(0, 3, 0),
                                  Vector3(0, 0.000001f, 0), 2.0f);
    EXPECT_TRUE(Near(scaled.Path().p1, Vector3(0, 2, 0)));
    // An axis of length 0.00001 or less counts as none.
    EXPECT_EQ(scaled.Path().p2, Vector3(4, 0, 0));
}

TEST_F(GameObjectZestSplineToTest, AnArcWithoutAxesIsAStraightLine) {
    auto straight = std::make_shared<GameObjectZestSplineTo>(star, Vector3(4, 4, 0), 1.0f,
                                                             Vector3(), Vector3());
    Watch(*straight, log, "arc");
    straight->Execute();
    // The pace must be even: 4 units in 8 frames is 0.5 a frame. A cubic Bezier with doubled end
    // points, read at its raw parameter 1/8, would stand at about 0.17 after the first frame.
    for (int frame = 1; frame < 8; ++frame) {
        Step(FRAME);
        const Vector3 at = star->GetTransform()->Position();
        EXPECT_NEAR(at.x, at.y, 1e-4f) << frame;
        EXPECT_NEAR(at.x, 0.5f * frame, 1e-3f) << frame;
    }
    Step(FRAME);
    EXPECT_EQ(log.TakeText(), "arc:complete");
    EXPECT_TRUE(Near(star->GetTransform()->Position(), Vector3(4, 4, 0)));
}

TEST_F(GameObjectZestSplineToTest, ThePathIsFixedWhenTheCommandIsBuilt) {
    star->GetTransform()->SetPosition(Vector3(1, 0, 0));
    auto arc = GameObjectZestSplineTo::ViaBasicSpline(star, Vector3(5, 0, 0), 1.0f, I::StartUp,
                                                      1.0f, EaseType::Linear, 0.25f, true,
                                                      [&] { log.Add("callback"); });
    Watch(*arc, log, "arc");
    // Moved after construction but before Execute, so the test can tell which of the two moments
    // fixes p0.
    star->GetTransform()->SetPosition(Vector3(-9, -9, 0));
    arc->Execute();
    Step(FRAME);
    // Still in its delay.
    EXPECT_EQ(star->GetTransform()->Position(), Vector3(-9, -9, 0));
    // The delay over, the flight starts where the object was when it was built.
    Step(FRAME);
    EXPECT_TRUE(Near(star->GetTransform()->Position(), Vector3(1, 0, 0)));
    Step(FRAME);
    EXPECT_LT(Vector3::Distance(star->GetTransform()->Position(), Vector3(1, 0, 0)), 1.0f);
    EXPECT_GT(star->GetTransform()->Position().y, 0.0f);
    // Three frames have passed; seven more make 1.25 s, the delay of 0.25 plus the duration of 1.
    app->StepFrames(7, FRAME);
    EXPECT_EQ(log.TakeText(), "callback arc:complete");
    EXPECT_TRUE(Near(star->GetTransform()->Position(), Vector3(5, 0, 0)));
}

TEST_F(GameObjectZestSplineToTest, AnArcWithoutObjectCallsBackAndCompletes) {
    auto arc = GameObjectZestSplineTo::ViaBasicSpline(nullptr, Vector3(5, 0, 0), 1.0f, I::BothUp,
                                                      2.5f, EaseType::Linear, 0.0f, true,
                                                      [&] { log.Add("callback"); });
    Watch(*arc, log, "arc");
    arc->Execute();
    // Read without stepping a frame: with no object to move, Execute itself runs the callback and
    // then completes, skipping the duration.
    EXPECT_EQ(log.TakeText(), "callback arc:complete");
}

}  // namespace
