#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/UnexpectedLogListener.h"

// The one entry point of every test program: each suite runs under the
// listener that fails a test on an error it did not declare.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new solvane::testing::UnexpectedLogListener());
    return RUN_ALL_TESTS();
}
