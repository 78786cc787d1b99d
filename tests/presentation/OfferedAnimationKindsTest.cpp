#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/core/EmptyCommand.h"
#include "commands/core/EmptyCommandEx.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "commands/core/SerialCommandEx.h"
#include "presentation/OfferedAnimationKinds.h"

namespace {

using KeloDesignPatterns::Command::Command;
using KeloDesignPatterns::Command::CommandPtr;

// Types the check has never seen before this test: one derived from an empty
// command two levels down, one derived from a serial.
class NamedEmpty final : public KeloDesignPatterns::Command::EmptyCommandEx {};
class NamedSerial final : public KeloDesignPatterns::Command::SerialCommand {};

struct Case {
    std::string name;
    std::function<CommandPtr()> make;
};

// The remembered answer of each type is the cast's, whether the type is asked
// first, again or between others, for a fresh object every time.
TEST(OfferedAnimationKindsTest, AnswersAsTheCastDoesForEveryTypeInAnyOrder) {
    const std::vector<Case> cases{
        {"empty", [] { return std::make_shared<KeloDesignPatterns::Command::EmptyCommand>(); }},
        {"replayable empty",
         [] { return std::make_shared<KeloDesignPatterns::Command::EmptyCommandEx>(); }},
        {"derived from an empty", [] { return std::make_shared<NamedEmpty>(); }},
        {"serial", [] { return std::make_shared<KeloDesignPatterns::Command::SerialCommand>(); }},
        {"parallel",
         [] { return std::make_shared<KeloDesignPatterns::Command::ParallelCommand>(); }},
        {"replayable serial",
         [] { return std::make_shared<KeloDesignPatterns::Command::SerialCommandEx>(); }},
        {"derived from a serial", [] { return std::make_shared<NamedSerial>(); }},
    };
    int empties = 0;
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            // Forward, backward, then forward again: every type is asked after
            // each of the others at least once.
            const Case& c = cases[round == 1 ? cases.size() - 1 - i : i];
            SCOPED_TRACE(c.name + " round " + std::to_string(round));
            const CommandPtr offered = c.make();
            const bool expected =
                dynamic_cast<KeloDesignPatterns::Command::EmptyCommand*>(offered.get()) != nullptr;
            EXPECT_EQ(OfferedAnimationKinds::IsNoAnimation(*offered), expected);
            empties += expected ? 1 : 0;
        }
    }
    EXPECT_EQ(empties, 9) << "three empty kinds, asked three times each";
}

}  // namespace
