#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace solvane::testing {

// The test name of a parametrised case from its `name`, a description such as
// "a power-up over a gap": letters and digits are kept and every other run of
// characters becomes one '_' ("a_power_up_over_a_gap"), so CTest and the test
// log list each case by what it is rather than by its index or bytes. Two
// cases that come out the same are refused by GoogleTest when it starts.
struct CaseName {
    static std::string Of(std::string_view description) {
        std::string name;
        for (const char c : description) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
            else if (!name.empty() && name.back() != '_')
                name += '_';
        }
        while (!name.empty() && name.back() == '_')
            name.pop_back();
        return name.empty() ? "unnamed" : name;
    }

    template <typename TCase>
    std::string operator()(const ::testing::TestParamInfo<TCase>& info) const {
        return Of(info.param.name);
    }
};

}  // namespace solvane::testing
