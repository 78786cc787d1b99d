#include "analytics/reporting/StackCapture.h"

#define BOOST_STACKTRACE_LINK
#include <boost/stacktrace.hpp>

#include <cctype>

namespace Kelo::Reporting {

namespace {

// A demangled name without the suffixes the optimiser gives its copies of a
// function (" [clone .constprop.0]", " [clone .cold]"), which follow the
// parameter list.
std::string WithoutCloneSuffixes(const std::string& name) {
    const std::size_t clone = name.find(" [clone ");
    return clone == std::string::npos ? name : name.substr(0, clone);
}

// Where the parameter list of a demangled name begins: the "(" that matches its
// last ")" (after trailing qualifiers such as " const").
std::size_t ParameterListStart(const std::string& name, std::size_t& close) {
    close = name.rfind(')');
    if (close == std::string::npos)
        return std::string::npos;
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (name[i] == ')')
            ++depth;
        else if (name[i] == '(' && --depth == 0)
            return i;
    }
    return std::string::npos;
}

// The parts of a qualified name between top-level "::" (not inside template
// arguments, lambda names or parentheses).
std::vector<std::string> SplitQualified(const std::string& name) {
    std::vector<std::string> parts(1);
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if ((c == '>' || c == ')' || c == '}') && depth > 0)
            --depth;
        if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            parts.emplace_back();
            ++i;
            continue;
        }
        parts.back() += c;
    }
    return parts;
}

// A name part made safe for the one-line form: no blanks (a line's class path
// ends at the first blank), no points (they separate the path) and no
// parentheses (they open the parameter list).
std::string Sanitised(const std::string& part) {
    if (part == "(anonymous namespace)")
        return "anonymous";
    std::string out;
    for (char c : part) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (c == '.')
            out += '_';
        else if (c == '(')
            out += '[';
        else if (c == ')')
            out += ']';
        else
            out += c;
    }
    return out;
}

// A template function's demangled name starts with its return type, which ends
// at the last blank outside brackets ("void ns::Fn<int>").
std::string WithoutReturnType(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(' || c == '{')
            ++depth;
        else if ((c == '>' || c == ')' || c == '}') && depth > 0)
            --depth;
        else if (c == ' ' && depth == 0 && name.compare(0, 8, "operator") != 0)
            start = i + 1;
    }
    return name.substr(start);
}

}  // namespace

CapturedFrame StackCapture::FromDemangled(const std::string& demangledName, const std::string& file,
                                          int line) {
    const std::string demangled = WithoutCloneSuffixes(demangledName);
    CapturedFrame frame;
    frame.file = file;
    frame.line = line;
    std::size_t close = 0;
    const std::size_t open = ParameterListStart(demangled, close);
    std::string qualified = open == std::string::npos ? demangled : demangled.substr(0, open);
    std::string parameters =
        open == std::string::npos ? "()" : demangled.substr(open, close - open + 1);
    qualified = WithoutReturnType(qualified);
    std::vector<std::string> parts = SplitQualified(qualified);
    for (auto& part : parts)
        part = Sanitised(part);
    frame.function = parts.back() + parameters;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!frame.declaringClass.empty())
            frame.declaringClass += '.';
        frame.declaringClass += parts[i];
    }
    return frame;
}

std::vector<CapturedFrame> StackCapture::Current() {
    std::vector<CapturedFrame> frames;
    // Skip this function's own frame.
    const boost::stacktrace::stacktrace stack(1, static_cast<std::size_t>(-1));
    frames.reserve(stack.size());
    for (const boost::stacktrace::frame& frame : stack) {
        const std::string name = frame.name();
        if (name.empty())
            continue;
        frames.push_back(
            FromDemangled(name, frame.source_file(), static_cast<int>(frame.source_line())));
    }
    return frames;
}

std::string StackCapture::LineOf(const CapturedFrame& frame) {
    std::string line =
        frame.declaringClass.empty() ? frame.function : frame.declaringClass + "." + frame.function;
    // The parser reads a location only with a folder in its path.
    if (!frame.file.empty() && frame.file.find('/') != std::string::npos)
        line += " (at " + frame.file + ":" + std::to_string(frame.line) + ")";
    return line;
}

std::string StackCapture::TextOf(const std::vector<CapturedFrame>& frames) {
    std::string text;
    for (const auto& frame : frames) {
        text += LineOf(frame);
        text += '\n';
    }
    return text;
}

}  // namespace Kelo::Reporting
