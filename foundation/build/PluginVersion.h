#pragma once

#include <string>

namespace Kelo::Build {

// The version of the build tooling this project's builds were made with.
class PluginVersion {
public:
    PluginVersion() = delete;

    struct Value {
        int major;
        int minor;
        int patch;
    };

    static constexpr const char* VERSION_STRING = "1.7.4";
    static constexpr int VERSION_MAJOR = 1;
    static constexpr int VERSION_MINOR = 7;
    static constexpr int VERSION_PATCH = 4;
    static constexpr Value VERSION_OBJECT{VERSION_MAJOR, VERSION_MINOR, VERSION_PATCH};
};

}  // namespace Kelo::Build
