#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::TrailRenderer;

class TrailRendererTest : public solvane::testing::EngineFixture {
protected:
    TrailRenderer* MakeTrail(TrailRenderer::Settings settings) {
        engine::GameObject* object = engine::GameObject::Create("Streak");
        auto* trail = object->AddComponent<TrailRenderer>();
        trail->SetSettings(settings);
        return trail;
    }
    // One frame later the object stands at (x, y) and the trail samples it.
    void MoveAndSample(TrailRenderer* trail, float x, float y) {
        app->Step(FRAME);
        trail->GetTransform()->SetPosition({x, y, 0.0f});
        trail->Sample();
    }
    static std::vector<float> Xs(const TrailRenderer& trail) {
        std::vector<float> xs;
        for (const TrailRenderer::Point& point : trail.Points())
            xs.push_back(point.position.x);
        return xs;
    }

    static constexpr double FRAME = 0.01;
};

// A full ring gives way at its oldest end; a sample too close to the newest
// point is not kept; points older than the trail's time are dropped.
TEST_F(TrailRendererTest, TheRingKeepsTheNewestPointsWithinItsTime) {
    TrailRenderer::Settings settings;
    settings.capacity = 4;
    settings.time = 0.055f;
    settings.minVertexDistance = 0.5f;
    TrailRenderer* trail = MakeTrail(settings);
    for (int x = 1; x <= 6; ++x)
        MoveAndSample(trail, static_cast<float>(x), 0.0f);
    EXPECT_EQ(Xs(*trail), (std::vector<float>{3.0f, 4.0f, 5.0f, 6.0f}));

    MoveAndSample(trail, 6.2f, 0.0f);
    EXPECT_EQ(Xs(*trail), (std::vector<float>{3.0f, 4.0f, 5.0f, 6.0f}))
        << "0.2 from the newest point is under the minimum distance";

    // Standing still: no new point, and the old ones age out one per frame.
    MoveAndSample(trail, 6.0f, 0.0f);
    MoveAndSample(trail, 6.0f, 0.0f);
    EXPECT_EQ(Xs(*trail), (std::vector<float>{4.0f, 5.0f, 6.0f}));
    for (int frame = 0; frame < 6; ++frame)
        MoveAndSample(trail, 6.0f, 0.0f);
    // Every old point has aged out; the trail starts again where it stands.
    ASSERT_EQ(Xs(*trail), std::vector<float>{6.0f});
    EXPECT_GT(trail->Points().front().bornAt, 0.06f + settings.time);
}

// Out of a pool the trail starts empty, so it never draws a streak from where
// its object last was.
TEST_F(TrailRendererTest, ItIsEmptiedEachTimeItsObjectIsEnabled) {
    TrailRenderer* trail = MakeTrail({});
    MoveAndSample(trail, 1.0f, 0.0f);
    MoveAndSample(trail, 2.0f, 0.0f);
    ASSERT_EQ(trail->PointCount(), 2u);
    trail->GetGameObject()->SetActive(false);
    EXPECT_EQ(trail->PointCount(), 2u) << "put away, it keeps what it had";
    trail->GetGameObject()->SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0u);
}

// The strip: two corners per point and two at the head, a quad between each
// pair; full width and the start colour at the head, narrowing and fading
// toward the tail, across the direction of travel.
TEST_F(TrailRendererTest, TheStripNarrowsAndFadesFromTheHeadToTheTail) {
    TrailRenderer::Settings settings;
    settings.time = 1.0f;
    settings.startWidth = 0.4f;
    settings.endWidth = 0.0f;
    settings.startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    settings.endColor = {1.0f, 0.5f, 0.0f, 0.0f};
    settings.minVertexDistance = 0.01f;
    TrailRenderer* trail = MakeTrail(settings);
    MoveAndSample(trail, 0.0f, 0.0f);
    MoveAndSample(trail, 1.0f, 0.0f);
    MoveAndSample(trail, 2.0f, 0.0f);
    // Half the trail's time later the object has moved on, unsampled.
    app->AdvanceTo(engine::Time::ElapsedTimeAsDouble() + 0.5, FRAME);
    trail->GetTransform()->SetPosition({3.0f, 0.0f, 0.0f});

    engine::Mesh mesh;
    trail->BuildMesh(mesh);
    ASSERT_EQ(mesh.vertices.size(), 2u * (3u + 1u));
    EXPECT_EQ(mesh.indices.size(), 6u * 3u);

    const engine::MeshVertex& headLeft = mesh.vertices[6];
    const engine::MeshVertex& headRight = mesh.vertices[7];
    EXPECT_FLOAT_EQ(headLeft.position.x, 3.0f);
    EXPECT_NEAR(headLeft.position.y - headRight.position.y, settings.startWidth, 1e-5f);
    EXPECT_FLOAT_EQ(headLeft.color.a, 1.0f);

    const engine::MeshVertex& oldest = mesh.vertices[0];
    const engine::MeshVertex& newest = mesh.vertices[4];
    EXPECT_LT(oldest.color.a, newest.color.a);
    EXPECT_LT(oldest.color.a, 0.5f);
    EXPECT_GT(oldest.color.a, 0.4f) << "about 0.52 s old of a 1 s trail";
    EXPECT_LT(std::abs(oldest.position.y - mesh.vertices[1].position.y),
              std::abs(newest.position.y - mesh.vertices[5].position.y));
}

TEST_F(TrailRendererTest, AnEmptyTrailBuildsNoStripAndATinyRingStillWorks) {
    TrailRenderer::Settings settings;
    settings.capacity = 0;
    settings.minVertexDistance = 0.0f;
    TrailRenderer* trail = MakeTrail(settings);
    engine::Mesh mesh;
    trail->BuildMesh(mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(trail->GetSettings().capacity, 2);
    for (int x = 1; x <= 3; ++x)
        MoveAndSample(trail, static_cast<float>(x), 0.0f);
    EXPECT_EQ(Xs(*trail), (std::vector<float>{2.0f, 3.0f}));
}

}  // namespace
