/*
 * Turns undeclared error lines in the engine log into failures of the running test. OnTestStart
 * subscribes a handler and OnTestEnd removes it through the stored _handle, so lines logged
 * between tests are not judged.
 */
#include "tests/support/UnexpectedLogListener.h"

#include <exception>
#include <string_view>

#include "engine/core/Log.h"
#include "tests/support/ExpectLog.h"

namespace solvane::testing {

namespace {

bool IsFault(engine::LogLevel level) {
    return level == engine::LogLevel::Error || level == engine::LogLevel::Exception;
}

}  // namespace

void UnexpectedLogListener::OnTestStart(const ::testing::TestInfo&) {
    _handle = engine::Log::MessageReceived().Add(
        [](engine::LogLevel level, std::string_view message, const std::exception*) {
            // The level is tested first, so ExpectLog::Accepts is asked only about Error and
            // Exception lines; a warning returns without reaching it.
            if (!IsFault(level) || ExpectLog::Accepts(level, message))
                return;
            // Reported where it is logged, so the failure carries the test's
            // SCOPED_TRACE rows.
            ADD_FAILURE() << "unexpected [" << engine::ToString(level) << "] log line: " << message
                          << "\n(a test that means to log it declares it with ExpectLog)";
        });
}

void UnexpectedLogListener::OnTestEnd(const ::testing::TestInfo&) {
    engine::Log::MessageReceived().Remove(_handle);
    _handle = 0;
}

}  // namespace solvane::testing
