#pragma once

#include <exception>
#include <optional>
#include <string_view>
#include <typeinfo>
#include <utility>

#include <gtest/gtest.h>

namespace solvane::testing {

// Runs `action` and expects it to throw E (or a kind of E) whose what()
// contains `reason`. Gives the exception for further checks; without one (the
// test has then failed) gives nothing.
//
//     auto thrown = ExpectThrows<MalformedJsonException>(
//         [&] { JsonSerializer::FromJson<Record>("[1,2]"); }, "holds an array");
//     if (thrown) EXPECT_EQ(thrown->Data().At("json"), "[1,2]");
template <typename E, typename Action>
std::optional<E> ExpectThrows(Action&& action, std::string_view reason,
                              const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    try {
        std::forward<Action>(action)();
    } catch (const E& thrown) {
        if (std::string_view(thrown.what()).find(reason) == std::string_view::npos) {
            ADD_FAILURE_AT(file, line)
                << "threw \"" << thrown.what() << "\", expected a reason with \"" << reason << "\"";
        }
        return thrown;
    } catch (const std::exception& other) {
        ADD_FAILURE_AT(file, line) << "threw " << typeid(other).name() << " (\"" << other.what()
                                   << "\"), expected " << typeid(E).name();
        return std::nullopt;
    } catch (...) {
        ADD_FAILURE_AT(file, line)
            << "threw something that is no std::exception, expected " << typeid(E).name();
        return std::nullopt;
    }
    ADD_FAILURE_AT(file, line) << "did not throw; expected " << typeid(E).name() << " with \""
                               << reason << "\"";
    return std::nullopt;
}

}  // namespace solvane::testing
