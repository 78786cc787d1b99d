#pragma once

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace solvane::testing {

// Fails the running test on every Error or Exception line of the engine log that
// no ExpectLog in scope declares. A test that logs an error and still passes
// hides a fault, so quiet is the rule and every deliberate error is named.
//
// It listens to Log::MessageReceived, which is raised whatever sink is
// installed, so it sees the lines in every build type, also after a release
// logger has silenced the console. Registered once per test program (TestMain).
class UnexpectedLogListener final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    engine::EventHandle _handle = 0;
};

}  // namespace solvane::testing
