/*
 * Checks that a fingerprint, a list of strings, can be stored in an exception's data, replaced and
 * read back.
 */
#include <gtest/gtest.h>

#include "engine/core/ExceptionData.h"
#include "foundation/text/ExceptionExtensions.h"

namespace {

TEST(ExceptionExtensionsTest, FingerprintFillsMissingEntriesAndReadsBack) {
    engine::InvalidOperationException exception("failed");
    EXPECT_TRUE(ExceptionExtensions::GetFingerprint(exception).empty()) << "none yet: an empty list";

    // A named list, because the setter changes it: the missing entry becomes an empty string both
    // here and in what is stored.
    std::vector<std::optional<std::string>> fingerprint{std::nullopt, "x"};
    ExceptionExtensions::SetFingerprint(exception, fingerprint);
    EXPECT_EQ(fingerprint[0], std::optional<std::string>("")) << "the caller's list is filled in place";
    EXPECT_EQ(ExceptionExtensions::GetFingerprint(exception), (std::vector<std::string>{"", "x"}));

    std::vector<std::optional<std::string>> replacement{"y"};
    ExceptionExtensions::SetFingerprint(exception, replacement);
    EXPECT_EQ(ExceptionExtensions::GetFingerprint(exception), (std::vector<std::string>{"y"}));

    // Puts a number under the same key without going through the setter, so the reader meets a
    // type it cannot use.
    exception.Data().Set(ExceptionExtensions::FINGERPRINT_KEY, 42);
    EXPECT_TRUE(ExceptionExtensions::GetFingerprint(exception).empty()) << "another kind of value reads as none";
}

}  // namespace
