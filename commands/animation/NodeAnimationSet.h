#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "commands/animation/NodeAnimation.h"

// A shared node set: the data asset node animators copy their poses from. It
// is stored as JSON (see NodeAnimationJson for the form).
class NodeAnimationSet {
public:
    NodeAnimationSet() = default;
    explicit NodeAnimationSet(NodeAnimation inAnimation) : animation(std::move(inAnimation)) {}

    // Reads {"animation": {"nodes": [...]}}. Throws MalformedJsonException
    // naming the field that is wrong.
    static std::shared_ptr<NodeAnimationSet> FromJson(const nlohmann::ordered_json& json);
    // The data asset at a resource path. Throws engine::ResourceException when it
    // is missing or not JSON, MalformedJsonException (naming the path) when its
    // content is wrong.
    static std::shared_ptr<NodeAnimationSet> Load(std::string_view resourcePath);

    NodeAnimation animation;
};
