/*
 * Keeps a process-wide list of the expectations in scope: each object adds itself when built and
 * removes itself when destroyed, and Accepts offers a log line to that list, counting it on the
 * first declaration that takes it. One mutex guards the list and the counts.
 */
#include "tests/support/ExpectLog.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace solvane::testing {

ExpectLog::ExpectLog(engine::LogLevel level, std::string fragment, Need need, const char* file,
                     int line)
    : _level(level), _fragment(std::move(fragment)), _need(need), _file(file), _line(line) {
    std::lock_guard lock(Mutex());
    Active().push_back(this);
}

ExpectLog::~ExpectLog() {
    int count = 0;
    {
        // The failure is reported after this lock is released, so whatever the report sets off may
        // call Accepts without deadlocking on the non-recursive mutex.
        std::lock_guard lock(Mutex());
        auto& active = Active();
        active.erase(std::remove(active.begin(), active.end(), this), active.end());
        count = _count;
    }
    if (count == 0 && _need == Need::AtLeastOnce) {
        ADD_FAILURE_AT(_file, _line) << "expected a [" << engine::ToString(_level)
                                     << "] log line containing \"" << _fragment << "\"; none came";
    }
}

int ExpectLog::Count() const {
    std::lock_guard lock(Mutex());
    return _count;
}

bool ExpectLog::Accepts(engine::LogLevel level, std::string_view message) {
    std::lock_guard lock(Mutex());
    // The innermost declaration first, so nested scopes count their own lines.
    auto& active = Active();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        ExpectLog& expected = **it;
        // An empty fragment matches any line of the level.
        if (expected._level == level &&
            message.find(expected._fragment) != std::string_view::npos) {
            ++expected._count;
            return true;
        }
    }
    return false;
}

std::mutex& ExpectLog::Mutex() {
    // Built on first use, so an expectation made during static initialisation finds it ready.
    static std::mutex mutex;
    return mutex;
}

std::vector<ExpectLog*>& ExpectLog::Active() {
    static std::vector<ExpectLog*> active;
    return active;
}

}  // namespace solvane::testing
