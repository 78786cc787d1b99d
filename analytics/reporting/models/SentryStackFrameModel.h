#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kelo::Reporting {
struct CapturedFrame;
}

namespace Kelo::Reporting::Sentry::Models {

// One frame of a crash report, as the reporting service groups and shows it.
struct SentryStackFrameModel {
    static constexpr const char* UNKNOWN_FRAME_VALUE = "(unknown)";

    std::string filename;
    std::string function;
    std::string declaringClass;
    int line = 0;

    // A captured frame: the source file's name (without its folders), else the
    // declaring class, else "(unknown)".
    static SentryStackFrameModel FromManagedStackFrame(const CapturedFrame& frame);

    // {"filename","function","declaringClass","line"} in this order.
    nlohmann::ordered_json ToJson() const;
    std::string ToString() const { return ToJson().dump(); }

    bool operator==(const SentryStackFrameModel&) const = default;
};

// Each frame's JSON text, in order.
std::vector<std::string> ToJsonArray(const std::vector<SentryStackFrameModel>& frames);

}  // namespace Kelo::Reporting::Sentry::Models
