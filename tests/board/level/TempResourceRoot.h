#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"

namespace solvane::testing {

// A private resource root for one test: files written into it are the only content the
// loaders see until it goes, when the previous roots come back.
class TempResourceRoot {
public:
    TempResourceRoot() : _previous(engine::Resources::Roots()) {
        _root =
            std::filesystem::temp_directory_path() /
            ("solvane-resources-" + std::to_string(::getpid()) + "-" + std::to_string(++_counter));
        std::filesystem::create_directories(_root);
        engine::Resources::SetRoots({_root});
    }
    ~TempResourceRoot() {
        engine::Resources::SetRoots(_previous);
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempResourceRoot(const TempResourceRoot&) = delete;
    TempResourceRoot& operator=(const TempResourceRoot&) = delete;

    void Write(const std::string& resourcePath, const std::string& text) const {
        const std::filesystem::path file = _root / resourcePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    const std::filesystem::path& Path() const { return _root; }

private:
    std::vector<std::filesystem::path> _previous;
    std::filesystem::path _root;
    static inline int _counter = 0;
};

}  // namespace solvane::testing
