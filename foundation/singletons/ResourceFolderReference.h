#pragma once

#include <string>
#include <utility>

// A resource folder path set in the content, serialized with its owner.
class ResourceFolderReference {
public:
    ResourceFolderReference() = default;
    explicit ResourceFolderReference(std::string path) : _path(std::move(path)) {}

    const std::string& Path() const { return _path; }
    operator const std::string&() const { return _path; }

private:
    std::string _path;
};
