#pragma once

#include <memory>
#include <string>

#include "foundation/build/BuildMetadataScriptableObject.h"

// The facts of the running build, read on first use from the data asset
// "BuildMetadata" at the root of the resources. Each value is kept once found;
// while the asset is missing every use looks for it again and logs an error,
// and the values fall back to the engine's product name, -1 and empty texts.
class BuildMetadata {
public:
    BuildMetadata() = delete;

    static constexpr const char* SCRIPTABLE_OBJECT_FILE_NAME = "BuildMetadata";
    // The product name the engine knows the game by, for a build without the asset.
    static constexpr const char* ENGINE_PRODUCT_NAME = "Solvane";

    // The asset, or null when there is none (or it cannot be read).
    static std::shared_ptr<const ::BuildMetadataScriptableObject> BuildMetadataScriptableObject();

    // The Android version code; -1 without the asset. A code of zero or less is
    // looked up again on every use.
    static int VersionCode();
    static std::string InternalProductName();
    static std::string Version();
    static std::string GitHash();
    static std::string BuildTag();

    // Tests: forgets the asset and every value.
    static void ResetForTesting();
    // Tests: forgets the asset only, as if it had been unloaded, keeping the values.
    static void ForgetAssetForTesting();
};
