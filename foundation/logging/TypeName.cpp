/*
 * Turns the compiler's type names into readable text with the C++ ABI demangler, falling back to
 * the raw name when demangling fails. Both public methods start from that text: one rewrites each
 * "::" as a dot, the other cuts the leading namespaces.
 */
#include "foundation/logging/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KeloUtilities {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The position just after the last "::" outside template arguments.
std::size_t SimpleNameStart(const std::string& name) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && name[i + 1] == ':') {
            // In "a::B<c::D>" the first "::" sets start to 3; the inner one is at depth 1 and is
            // passed over, giving "B<c::D>".
            start = i + 2;
        }
    }
    return start;
}

}  // namespace

std::string TypeName::FullNameOf(const std::type_info& type) {
    std::string name = Demangled(type);
    std::string result;
    result.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            result += '.';
            ++i;
        } else {
            result += name[i];
        }
    }
    return result;
}

std::string TypeName::SimpleNameOf(const std::type_info& type) {
    std::string name = Demangled(type);
    return name.substr(SimpleNameStart(name));
}

}  // namespace KeloUtilities
