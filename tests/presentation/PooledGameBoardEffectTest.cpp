#include <memory>

#include <gtest/gtest.h>

#include "commands/core/SerialCommand.h"
#include "commands/pools/DeltaPool.h"
#include "commands/queue/WaitCommand.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/routines/CoroutineRunner.h"
#include "presentation/PooledGameBoardEffect.h"
#include "tests/support/PresentationFixture.h"

namespace {

using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

constexpr const char* EFFECT = "TestBurst";
constexpr const char* EFFECT_PATH = "Prefabs/Gameplay/Effects/TestBurst";
constexpr float RECYCLE = 1.0f;

class PooledGameBoardEffectTest : public solvane::testing::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        MakeBoard("R G");
        engine::Resources::RegisterTemplate(EFFECT_PATH, [](engine::GameObject&) {});
    }
    void TearDown() override {
        engine::Resources::UnregisterTemplate(EFFECT_PATH);
        PresentationFixture::TearDown();
    }
};

// The play step of a placed effect, at the end of an animation that first
// waits half a second: it shows the object when it runs and sends it home
// RECYCLE seconds later; an animation dropped before the step ran hands the
// object back at once; a return due after the object went home and was handed
// out again leaves its new user alone.
TEST_F(PooledGameBoardEffectTest, ThePlayStepShowsTheObjectAndSendsItHomeOnce) {
    enum class Then { Plays, CancelledFirst, HandedOutAgain };
    struct Case {
        const char* name;
        Then then;
    };
    const Case cases[] = {
        {"plays", Then::Plays},
        {"cancelled before the step", Then::CancelledFirst},
        {"handed out again before the return", Then::HandedOutAgain},
    };
    double now = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PooledGameBoardEffect effect(board, EFFECT, 4);
        engine::GameObject* object = effect.PlaceAt({1, 1, 0});
        ASSERT_NE(object, nullptr);
        const std::shared_ptr<DeltaPool> pool = effect.Pool();
        const int idle = pool->Size();
        auto animation = std::make_shared<SerialCommand>();
        animation->AddCommand(std::make_shared<WaitCommand>(0.5f));
        animation->AddCommand(effect.MakePlayStep(*animation, RECYCLE));
        animation->Execute();
        EXPECT_FALSE(object->ActiveSelf());
        if (c.then == Then::CancelledFirst) {
            To(now += 0.25);
            animation->Cancel();
            EXPECT_EQ(pool->Size(), idle + 1);
            To(now += 2.0);
            EXPECT_EQ(pool->Size(), idle + 1);
            continue;
        }
        To(now += 0.55);
        EXPECT_TRUE(object->ActiveSelf());
        EXPECT_EQ(pool->Size(), idle);
        if (c.then == Then::HandedOutAgain) {
            pool->Despawn(engine::Ref<engine::GameObject>(object));
            PooledGameBoardEffect again(board, EFFECT, 4);
            ASSERT_EQ(again.PooledObject(), object);
            To(now += RECYCLE);
            EXPECT_EQ(pool->Size(), idle) << "the new user keeps it";
            pool->Despawn(engine::Ref<engine::GameObject>(object));
            continue;
        }
        To(now += RECYCLE);
        EXPECT_FALSE(object->ActiveSelf());
        EXPECT_EQ(pool->Size(), idle + 1);
    }
}

// The pool key is built once per effect name and shared.
TEST_F(PooledGameBoardEffectTest, EffectsOfOneNameShareOneKey) {
    PooledGameBoardEffect first(board, EFFECT, 4);
    PooledGameBoardEffect second(board, EFFECT, 4);
    PooledGameBoardEffect other(board, "TestBurstOther", 4);
    EXPECT_EQ(&first.PoolKey(), &second.PoolKey());
    EXPECT_EQ(first.PoolKey(), EFFECT_PATH);
    EXPECT_EQ(other.PoolKey(), "Prefabs/Gameplay/Effects/TestBurstOther");
    EXPECT_NE(&first.PoolKey(), &other.PoolKey());
}

// Placed at a point, an effect keeps its own depth in front of the board;
// placed exactly, it takes the point's depth too. Either way it is at full
// size again, however its last user left it.
TEST_F(PooledGameBoardEffectTest, APlacementKeepsTheEffectsDepthUnlessExact) {
    struct Case {
        const char* name;
        bool exactly;
    };
    const Case cases[] = {{"at a point", false}, {"exactly", true}};
    const engine::Vector3 point{1.5f, -2.0f, -7.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PooledGameBoardEffect effect(board, EFFECT, 4);
        engine::GameObject* object = effect.PooledObject();
        ASSERT_NE(object, nullptr);
        const float ownDepth = object->GetTransform()->Position().z;
        ASSERT_NE(ownDepth, point.z);
        object->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        ASSERT_EQ(c.exactly ? effect.PlaceExactlyAt(point) : effect.PlaceAt(point), object);
        const engine::Vector3 placed = object->GetTransform()->Position();
        EXPECT_NEAR(placed.x, point.x, 1e-5f);
        EXPECT_NEAR(placed.y, point.y, 1e-5f);
        EXPECT_NEAR(placed.z, c.exactly ? point.z : ownDepth, 1e-5f);
        EXPECT_EQ(object->GetTransform()->LocalScale(), engine::Vector3::One());
        effect.Pool()->Despawn(engine::Ref<engine::GameObject>(object));
    }
}

}  // namespace

// With the routine runner switched off there is nothing to time the return
// with: the object goes home when the step runs instead of never.
TEST_F(PooledGameBoardEffectTest, WithoutAnActiveRunnerThePlayStepSendsTheObjectHomeAtOnce) {
    KeloUtilities::CoroutineRunner* runner = KeloUtilities::CoroutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    PooledGameBoardEffect effect(board, EFFECT, 4);
    engine::GameObject* object = effect.PlaceAt({1, 1, 0});
    ASSERT_NE(object, nullptr);
    const std::shared_ptr<DeltaPool> pool = effect.Pool();
    const int idle = pool->Size();
    auto animation = std::make_shared<SerialCommand>();
    runner->GetGameObject()->SetActive(false);
    effect.MakePlayStep(*animation, RECYCLE)->Execute();
    runner->GetGameObject()->SetActive(true);
    EXPECT_EQ(pool->Size(), idle + 1);
    EXPECT_FALSE(object->ActiveSelf());
}
