#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Runs one engine callback. An exception it throws is logged (where the crash
// reporter sees it) and the frame goes on. Returns false when it threw.
template <typename F>
bool Guarded(std::string_view where, F&& callback) {
    try {
        std::forward<F>(callback)();
        return true;
    } catch (const std::exception& exception) {
        Log::Exception(exception, where);
    } catch (...) {
        Log::Error(std::string(where) + ": unknown exception");
    }
    return false;
}

}  // namespace engine
