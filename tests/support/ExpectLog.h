#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace solvane::testing {

// Declares, for the scope it lives in, that the test means to log a line of this
// level containing `fragment`: such lines no longer fail the test (see
// UnexpectedLogListener), and the test fails at the end of the scope if none
// came. Any number of matching lines are accepted.
//
//     ExpectLog expected(engine::LogLevel::Error, "Can't load level");
//
// A helper that may or may not reach a logged limit (a loop stopped early on
// purpose) declares its lines with Need::MayCome.
class ExpectLog {
public:
    enum class Need { AtLeastOnce, MayCome };

    ExpectLog(engine::LogLevel level, std::string fragment, Need need = Need::AtLeastOnce,
              const char* file = __builtin_FILE(), int line = __builtin_LINE());
    ~ExpectLog();
    ExpectLog(const ExpectLog&) = delete;
    ExpectLog& operator=(const ExpectLog&) = delete;

    // How many lines it has accepted so far.
    int Count() const;

    // True when a declaration in scope accepts the line (and counts it there).
    static bool Accepts(engine::LogLevel level, std::string_view message);

private:
    engine::LogLevel _level;
    std::string _fragment;
    Need _need;
    const char* _file;
    int _line;
    int _count = 0;

    static std::mutex& Mutex();
    static std::vector<ExpectLog*>& Active();
};

}  // namespace solvane::testing
