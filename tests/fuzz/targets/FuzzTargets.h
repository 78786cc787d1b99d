#pragma once

#include <string_view>
#include <vector>

namespace solvane::fuzz {

// One body per reader of outside text. A body returns normally for input the
// reader accepts and for input it refuses with its documented error; anything
// else escaping (another exception, a crash, a sanitizer report) is a finding.
// The same bodies run under libFuzzer (tests/fuzz/FuzzEntry.cpp) and, over the
// committed corpora and kept crash inputs, in the normal test suite.
struct FuzzTarget {
    const char* name;
    void (*run)(std::string_view input);
};

const std::vector<FuzzTarget>& AllTargets();
const FuzzTarget* FindTarget(std::string_view name);

}  // namespace solvane::fuzz
