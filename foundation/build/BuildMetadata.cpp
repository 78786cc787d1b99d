/*
 * Serves build facts from one process-wide cache that fills on demand. A getter checks its own
 * cached value first and, when that is empty or not positive, asks
 * BuildMetadataScriptableObject(), which loads the asset and keeps the shared pointer. Values are
 * copied out of the asset, so they outlive it when only the asset is forgotten.
 */
#include "foundation/build/BuildMetadata.h"

#include <exception>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

struct Cache {
    std::string _internalProductName_;
    std::string _version_;
    std::string _gitHash_;
    std::string _buildTag_;
    std::string _iosBuildVersion_;
    int _androidVersionCode_ = -1;
    std::shared_ptr<const BuildMetadataScriptableObject> _buildmetadataScriptableObject_;
};

Cache& State() {
    // Built on the first call, so the cache is usable however early a getter runs.
    static Cache cache;
    return cache;
}

std::shared_ptr<const BuildMetadataScriptableObject> LoadAsset() {
    try {
        std::optional<nlohmann::ordered_json> json =
            engine::Resources::TryLoadJson(BuildMetadata::SCRIPTABLE_OBJECT_FILE_NAME);
        if (json)
            return std::make_shared<const BuildMetadataScriptableObject>(
                BuildMetadataScriptableObject::FromJson(*json));
    } catch (const std::exception& exception) {
        // A broken asset is no better than a missing one.
        engine::Log::Exception(exception, "BuildMetadata");
    }
    return nullptr;
}

// The cached text, or the asset's field while the cache is empty.
std::string Cached(std::string& cache, std::string BuildMetadataScriptableObject::*field) {
    // An empty field in the asset looks the same as not yet looked up: the next call asks again,
    // which costs no second load while the asset is held.
    if (cache.empty()) {
        if (auto asset = BuildMetadata::BuildMetadataScriptableObject())
            cache = (*asset).*field;
    }
    return cache;
}

}  // namespace

std::shared_ptr<const BuildMetadataScriptableObject>
BuildMetadata::BuildMetadataScriptableObject() {
    Cache& cache = State();
    if (!cache._buildmetadataScriptableObject_) {
        cache._buildmetadataScriptableObject_ = LoadAsset();
        if (!cache._buildmetadataScriptableObject_)
            engine::Log::Error("No BuildMetadataScriptableObject resource asset found");
    }
    return cache._buildmetadataScriptableObject_;
}

int BuildMetadata::VersionCode() {
    Cache& cache = State();
    if (cache._androidVersionCode_ <= 0) {
        auto asset = BuildMetadataScriptableObject();
        // With an asset holding 0 this returns 0; with no asset it returns -1.
        cache._androidVersionCode_ = asset ? asset->androidVersionCode : -1;
    }
    return cache._androidVersionCode_;
}

std::string BuildMetadata::InternalProductName() {
    Cache& cache = State();
    if (cache._internalProductName_.empty()) {
        if (auto asset = BuildMetadataScriptableObject())
            cache._internalProductName_ = asset->internalProductName;
        // Also reached when the asset exists but its name is empty. The fallback is cached like a
        // real name, so an asset that turns up later is not consulted for it.
        if (cache._internalProductName_.empty())
            cache._internalProductName_ = ENGINE_PRODUCT_NAME;
    }
    return cache._internalProductName_;
}

std::string BuildMetadata::Version() {
    // The leading :: is needed because inside the class the bare name means the static method, not
    // the struct.
    return Cached(State()._version_, &::BuildMetadataScriptableObject::version);
}

std::string BuildMetadata::GitHash() {
    return Cached(State()._gitHash_, &::BuildMetadataScriptableObject::gitHash);
}

std::string BuildMetadata::BuildTag() {
    return Cached(State()._buildTag_, &::BuildMetadataScriptableObject::buildTag);
}

void BuildMetadata::ResetForTesting() {
    State() = Cache{};
}

void BuildMetadata::ForgetAssetForTesting() {
    State()._buildmetadataScriptableObject_.reset();
}
