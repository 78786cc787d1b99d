/*
 * Tests particle bursts by counting and reading particles, without drawing anything. Emitters are
 * made inactive with their settings and seed, a burst plays when the object is activated, and the
 * engine clock is then stepped to age it. The tests check lifetimes, repeatability by seed, the
 * area each shape emits from, and that later changes to an emitter leave a running burst alone.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public solvane::testing::EngineFixture {
protected:
    // An inactive emitter, as a pooled effect waits for its step.
    ParticleSystem* MakeEmitter(std::uint32_t seed, ParticleSystem::Settings settings = {}) {
        engine::GameObject* object = engine::GameObject::Create("Burst");
        // Deactivating before the component is added keeps a burst from playing too early. The
        // settings and seed are then in place when a test activates the object.
        object->SetActive(false);
        auto* particles = object->AddComponent<ParticleSystem>();
        particles->SetSettings(settings);
        particles->SetSeed(seed);
        return particles;
    }
    // Takes an absolute engine time, so tests add their wait to Now(). The clock moves in steps of
    // a hundredth of a second.
    void To(double seconds) { app->AdvanceTo(seconds, 1.0 / 100.0); }
    double Now() const { return engine::Time::ElapsedTimeAsDouble(); }
};

TEST_F(ParticleSystemTest, EachActivationPlaysOneBurstThatDiesOutWithItsLifetime) {
    ParticleSystem::Settings settings;
    settings.burstCount = 9;
    settings.lifetimeMin = 0.3f;
    settings.lifetimeMax = 0.5f;
    ParticleSystem* burst = MakeEmitter(3, settings);
    EXPECT_EQ(burst->PlayCount(), 0) << "nothing plays while the effect waits in its pool";

    burst->GetGameObject()->SetActive(true);
    EXPECT_EQ(burst->PlayCount(), 1);
    EXPECT_EQ(burst->AliveParticleCount(), 9);
    // 0.25 s is below the shortest lifetime of 0.3, so all nine must still live. The next wait
    // brings the age to about 0.55 s, past the longest lifetime of 0.5.
    To(Now() + 0.25);
    EXPECT_EQ(burst->AliveParticleCount(), 9) << "none lives shorter than the shortest lifetime";
    To(Now() + 0.3);
    EXPECT_EQ(burst->AliveParticleCount(), 0);

    // Back to the pool and out again: a fresh burst.
    burst->GetGameObject()->SetActive(false);
    // The play count goes on from the first activation, while the particles start afresh at nine.
    burst->GetGameObject()->SetActive(true);
    EXPECT_EQ(burst->PlayCount(), 2);
    EXPECT_EQ(burst->AliveParticleCount(), 9);
}

TEST_F(ParticleSystemTest, BurstsRepeatBySeedAndLeaveTheSharedRandomAlone) {
    // Starts the shared generator from a known state. If all four state words are equal
    // afterwards, creating and activating the emitters took no numbers from it.
    engine::Random::InitState(42);
    const engine::Random::State before = engine::Random::GetState();
    ParticleSystem* a = MakeEmitter(7);
    ParticleSystem* b = MakeEmitter(7);
    ParticleSystem* c = MakeEmitter(8);
    for (ParticleSystem* burst : {a, b, c})
        burst->GetGameObject()->SetActive(true);
    const engine::Random::State after = engine::Random::GetState();
    EXPECT_EQ(before.s0, after.s0);
    EXPECT_EQ(before.s1, after.s1);
    EXPECT_EQ(before.s2, after.s2);
    EXPECT_EQ(before.s3, after.s3);

    To(Now() + 0.1);
    std::vector<ParticleSystem::ParticleState> pa, pb, pc;
    a->Particles(pa);
    b->Particles(pb);
    c->Particles(pc);
    ASSERT_EQ(pa.size(), pb.size());
    ASSERT_FALSE(pa.empty());
    // Stays true only if the counts match and every x is equal, so a single differing particle is
    // enough to tell the seeds apart.
    bool sameAsOtherSeed = pa.size() == pc.size();
    for (std::size_t i = 0; i < pa.size(); ++i) {
        EXPECT_FLOAT_EQ(pa[i].position.x, pb[i].position.x);
        EXPECT_FLOAT_EQ(pa[i].position.y, pb[i].position.y);
        if (sameAsOtherSeed && i < pc.size())
            sameAsOtherSeed = pa[i].position.x == pc[i].position.x;
    }
    EXPECT_FALSE(sameAsOtherSeed) << "another seed scatters differently";
}

TEST_F(ParticleSystemTest, ShapesEmitFromTheirFootprint) {
    struct Case {
        const char* name;
        ParticleSystem::EmissionShape shape;
        float halfWidth;
        float halfHeight;
        // Together with the half extents this pins the ring: a particle may be no nearer than 0.3
        // to the centre and no further than 0.3 along either axis. For the other shapes zero sets
        // no lower limit.
        float minRadius;
    };
    const Case cases[] = {
        {"point", ParticleSystem::EmissionShape::Point, 0.0f, 0.0f, 0.0f},
        {"circle of 0.3", ParticleSystem::EmissionShape::Circle, 0.3f, 0.3f, 0.0f},
        {"ring of 0.3", ParticleSystem::EmissionShape::Ring, 0.3f, 0.3f, 0.3f},
        {"box of a sprite's 0.8 x 0.4", ParticleSystem::EmissionShape::Box, 0.4f, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem::Settings settings;
        settings.burstCount = 40;
        settings.shape = c.shape;
        // Radius and size are both set in every case, so the shape alone must choose which one
        // applies. The box's 0.8 x 0.4 becomes half extents of 0.4 and 0.2 in the table.
        settings.shapeRadius = 0.3f;
        settings.shapeSize = {0.8f, 0.4f};
        ParticleSystem* burst = MakeEmitter(5, settings);
        burst->GetGameObject()->SetActive(true);
        std::vector<ParticleSystem::ParticleState> born;
        burst->Particles(born);  // age 0: where each was made
        ASSERT_EQ(born.size(), 40u);
        for (const auto& p : born) {
            EXPECT_LE(std::abs(p.position.x), c.halfWidth + 1e-4f);
            EXPECT_LE(std::abs(p.position.y), c.halfHeight + 1e-4f);
            EXPECT_GE(p.position.Magnitude(), c.minRadius - 1e-4f);
        }
    }
}

// A burst is made from the settings and seed it was played with, however late
// its particles are first looked at and whatever changed on the emitter since.
TEST_F(ParticleSystemTest, ABurstIsMadeFromWhatItWasPlayedWith) {
    ParticleSystem::Settings played;
    played.burstCount = 7;
    played.shape = ParticleSystem::EmissionShape::Circle;
    played.spreadDegrees = 90.0f;
    struct Change {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply)(ParticleSystem&);
    };
    const Change changes[] = {
        {"the count", [](ParticleSystem& p) { p.GetSettings().burstCount = 2; }},
        {"the shape",
         [](ParticleSystem& p) { p.GetSettings().shape = ParticleSystem::EmissionShape::Box; }},
        {"the speeds", [](ParticleSystem& p) { p.GetSettings().speedMax = 9.0f; }},
        {"the seed", [](ParticleSystem& p) { p.SetSeed(99); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Both emitters start with the same seed and settings, so early serves as the reference
        // for what late should produce.
        ParticleSystem* early = MakeEmitter(5, played);
        ParticleSystem* late = MakeEmitter(5, played);
        early->GetGameObject()->SetActive(true);
        late->GetGameObject()->SetActive(true);
        EXPECT_EQ(early->AliveParticleCount(), 7) << "looked at when played";
        // Comes after activation but before late's particles are first read. If they were made
        // from the emitter's current settings, the changed count would give 2 particles instead of
        // 7.
        change.apply(*late);
        To(Now() + 0.05);
        std::vector<ParticleSystem::ParticleState> expected, found;
        early->Particles(expected);
        late->Particles(found);
        // Must stop the test on a mismatch, because the loop indexes both lists by the size of
        // one.
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_FLOAT_EQ(found[i].position.x, expected[i].position.x) << i;
            EXPECT_FLOAT_EQ(found[i].position.y, expected[i].position.y) << i;
            EXPECT_FLOAT_EQ(found[i].size, expected[i].size) << i;
        }
    }
    ParticleSystem* stopped = MakeEmitter(5, played);
    stopped->GetGameObject()->SetActive(true);
    // Stop is called before any count or particle is read, so a burst that is made only when first
    // looked at must not appear afterwards.
    stopped->Stop();
    EXPECT_EQ(stopped->AliveParticleCount(), 0) << "a burst stopped before it was looked at";
}

}  // namespace
