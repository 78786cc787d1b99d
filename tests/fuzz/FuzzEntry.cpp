// The libFuzzer entry of one target, chosen when it is built (FUZZ_TARGET_NAME).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The lookup runs once, on the first input, and its result is kept for the rest of the
    // process. A name that matches no target aborts there, before any input is run.
    static const solvane::fuzz::FuzzTarget* target = [] {
        const auto* found = solvane::fuzz::FindTarget(FUZZ_TARGET_NAME);
        if (!found) {
            std::fprintf(stderr, "no fuzz target named %s\n", FUZZ_TARGET_NAME);
            std::abort();
        }
        return found;
    }();
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
