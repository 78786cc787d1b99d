/*
 * Builds the struct from parsed JSON one field at a time, turning a bad root or a wrongly typed
 * field into a FormatException.
 */
#include "foundation/build/BuildMetadataScriptableObject.h"

#include "engine/core/Exceptions.h"

namespace {

template <typename T>
void Read(const nlohmann::ordered_json& json, const char* field, T& into) {
    auto found = json.find(field);
    // A null counts as absent, so "androidVersionCode": null leaves -1.
    if (found == json.end() || found->is_null())
        return;
    try {
        into = found->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw engine::FormatException(std::string("BuildMetadata: field '") + field +
                                      "' has the wrong type");
    }
}

}  // namespace

BuildMetadataScriptableObject BuildMetadataScriptableObject::FromJson(
    const nlohmann::ordered_json& json) {
    // Lookups in a non-object find nothing, so without this check an array would pass as an asset
    // full of defaults.
    if (!json.is_object())
        throw engine::FormatException("BuildMetadata: the asset is not a JSON object");
    BuildMetadataScriptableObject asset;
    Read(json, "internalProductName", asset.internalProductName);
    Read(json, "version", asset.version);
    Read(json, "gitHash", asset.gitHash);
    Read(json, "androidVersionCode", asset.androidVersionCode);
    Read(json, "iosBuildVersion", asset.iosBuildVersion);
    Read(json, "buildTag", asset.buildTag);
    return asset;
}
