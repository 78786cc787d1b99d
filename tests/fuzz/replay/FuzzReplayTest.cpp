/*
 * Replays the kept fuzz inputs as ordinary tests, with one parameterized case for each entry of
 * AllTargets(). A case gathers its target's files, sorts them and passes the bytes of each to the
 * target, where an escaping exception fails the test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/fuzz/targets/FuzzTargets.h"

namespace {

namespace fs = std::filesystem;
using solvane::fuzz::FuzzTarget;

// Seeds in tests/fuzz/corpus/<target>/, and every input a fuzzer ever crashed
// on in tests/fuzz/regressions/<target>/, each run once through its target
// (under the test build's sanitizers).
std::vector<fs::path> InputsOf(const FuzzTarget& target) {
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path folder = fs::path(SOLVANE_FUZZ_DIR) / kind / target.name;
        // With an error code, a folder that does not exist gives an empty range instead of
        // throwing, so a target may lack either folder.
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes each run replay in the same order.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps line endings and other bytes exactly as stored.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzReplayTest : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplayTest, EveryKeptInputIsReadOrRefusedCleanly) {
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> inputs = InputsOf(target);
    ASSERT_FALSE(inputs.empty()) << "no seed corpus for " << target.name;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        EXPECT_NO_THROW(target.run(ReadAll(input)));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplayTest, ::testing::ValuesIn(solvane::fuzz::AllTargets()),
                         [](const ::testing::TestParamInfo<FuzzTarget>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
