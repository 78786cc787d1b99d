#pragma once

#include <string_view>

namespace KeloUtilities::Networking {

// The networking library's diagnostic sink. Requests describe themselves
// here at each stage; the shipped sink keeps nothing, since request and
// response texts may hold player data.
class Logger {
public:
    static constexpr const char* LOG_PREFIX = "<color=#bbddeeff>[Kelo::Networking]</color>";
    static void Log(std::string_view /*scope*/, std::string_view /*text*/) {}
};

}  // namespace KeloUtilities::Networking
