#include <memory>

#include <gtest/gtest.h>

#include "commands/queue/KeptCoroutineRunner.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineRunner.h"
#include "tests/support/EngineFixture.h"

namespace {

using KeloDesignPatterns::Command::KeptCoroutineRunner;
using KeloUtilities::CoroutineRunner;

class KeptCoroutineRunnerTest : public solvane::testing::EngineFixture {};

// The kept runner is always the one Instance gives: while it lives, once it is
// destroyed (a new one is found or made), and in the next Application, even
// when nothing asked for it in between.
TEST_F(KeptCoroutineRunnerTest, IsAlwaysTheRunnerInstanceGives) {
    CoroutineRunner* first = KeptCoroutineRunner::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, CoroutineRunner::Instance());
    EXPECT_EQ(KeptCoroutineRunner::Get(), first);

    engine::Object::DestroyImmediate(first->GetGameObject());
    CoroutineRunner* second = KeptCoroutineRunner::Get();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(second, CoroutineRunner::Instance());

    // A new Application: the runner of the last one is gone with it.
    app.reset();
    StartApplication("next-");
    CoroutineRunner* third = KeptCoroutineRunner::Get();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third, CoroutineRunner::Instance());
    EXPECT_EQ(KeptCoroutineRunner::Get(), third);
}

}  // namespace
