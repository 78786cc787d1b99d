#pragma once

#include <string>
#include <vector>

namespace Kelo::Reporting {

// One frame of the running program's call stack, in the dotted form the crash
// reports use: "Kelo.Reporting.Sentry.SentryReporter" and
// "LogHandledException(std::exception const&)".
struct CapturedFrame {
    std::string declaringClass;  // empty for a free function in no namespace
    std::string function;        // name and parameter list
    std::string file;            // full source path, empty when unknown
    int line = 0;                // 0 when unknown
};

// Captures the call stack with file and line through Boost.Stacktrace's
// libbacktrace backend (the DWARF line tables of the binary itself, so no
// external tool runs), and writes frames as one stack text line each:
//     Namespace.Class.Method(args) (at /path/to/File.cpp:42)
// the form the stack-line parser reads back.
class StackCapture {
public:
    StackCapture() = delete;

    // The frames of the caller's stack, innermost first; frames without a symbol
    // are left out.
    static std::vector<CapturedFrame> Current();

    // A compiler's demangled name ("ns::Cls::fn(int) const") as a frame.
    static CapturedFrame FromDemangled(const std::string& demangled, const std::string& file,
                                       int line);

    static std::string LineOf(const CapturedFrame& frame);
    static std::string TextOf(const std::vector<CapturedFrame>& frames);
};

}  // namespace Kelo::Reporting
