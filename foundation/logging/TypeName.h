#pragma once

#include <string>
#include <typeinfo>

namespace KeloUtilities {

// Readable names of C++ types for log lines and resource paths: the compiler's
// mangled name turned back into source form, with "::" written as ".".
class TypeName {
public:
    TypeName() = delete;

    // "KeloUtilities.CoroutineRunner"; a type in no namespace gives its class name alone.
    static std::string FullNameOf(const std::type_info& type);
    // The class name without its namespaces: "CoroutineRunner".
    static std::string SimpleNameOf(const std::type_info& type);
};

}  // namespace KeloUtilities
