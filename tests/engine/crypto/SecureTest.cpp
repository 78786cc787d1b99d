/*
 * Checks the results, not the timing, of a constant-time string comparison.
 */
#include "engine/crypto/Secure.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SecureTest, ConstantTimeEqualityComparesLengthAndEveryByte) {
    struct Case {
        const char* name;
        // These strings carry their own length, so the row with a zero byte still differs in the
        // byte after it.
        std::string a, b;
        bool equal;
    } cases[] = {
        {"same", "abcdef", "abcdef", true},
        {"both empty", "", "", true},
        {"last byte differs", "abcdef", "abcdeg", false},
        {"first byte differs", "xbcdef", "abcdef", false},
        {"prefix", "abc", "abcdef", false},
        {"embedded zero", std::string("ab\0d", 4), std::string("ab\0e", 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::crypto::ConstantTimeEquals(c.a, c.b), c.equal);
    }
}

}  // namespace
