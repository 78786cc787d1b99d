/*
 * Builds a shared node set from JSON, either given directly or loaded from a resource path. Both
 * ways end in NodeAnimationJson::ReadSet.
 */
#include "commands/animation/NodeAnimationSet.h"

#include <exception>
#include <string>

#include "commands/animation/NodeAnimationJson.h"
#include "engine/assets/Resources.h"
#include "foundation/json/MalformedJsonException.h"

std::shared_ptr<NodeAnimationSet> NodeAnimationSet::FromJson(const nlohmann::ordered_json& json) {
    return std::make_shared<NodeAnimationSet>(NodeAnimationJson::ReadSet(json));
}

std::shared_ptr<NodeAnimationSet> NodeAnimationSet::Load(std::string_view resourcePath) {
    const nlohmann::ordered_json json = engine::Resources::LoadJson(resourcePath);
    // Loading stays outside the try, so its errors pass through unchanged. A content error is
    // thrown again with the path in front and the original exception attached as its cause.
    try {
        return FromJson(json);
    } catch (const MalformedJsonException& malformed) {
        throw MalformedJsonException(
            "Node animation set '" + std::string(resourcePath) + "': " + malformed.what(),
            std::current_exception());
    }
}
