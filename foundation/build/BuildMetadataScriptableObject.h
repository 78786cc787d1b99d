#pragma once

#include <string>

#include <nlohmann/json.hpp>

// The facts of a build, read from the "BuildMetadata" data asset that the build
// writes (cmake/BuildMetadata.cmake). The game only reads them.
struct BuildMetadataScriptableObject {
    std::string internalProductName;
    std::string version;
    // The source revision.
    std::string gitHash;
    int androidVersionCode = -1;
    std::string iosBuildVersion;
    std::string buildTag;

    // Absent fields keep their defaults; a field of the wrong type throws
    // engine::FormatException naming it.
    static BuildMetadataScriptableObject FromJson(const nlohmann::ordered_json& json);
};
