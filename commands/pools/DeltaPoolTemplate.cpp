/*
 * Wraps a resource path or a caller's function as a maker of object trees. Instantiate turns both
 * an absent maker and one that gives null into the same exception, so its callers never receive
 * null.
 */
#include "commands/pools/DeltaPoolTemplate.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

namespace {

constexpr const char* MISSING_TEMPLATE = "The Object you want to instantiate is null.";

// "board/items/Gem" gives "Gem"; a path without a slash is returned whole.
std::string LastPart(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

DeltaPoolTemplate::DeltaPoolTemplate(std::string name, Factory factory)
    : _name(std::move(name)), _factory(std::move(factory)) {}

DeltaPoolTemplate DeltaPoolTemplate::FromResource(const std::string& resourcePath) {
    // The path is captured by value because the factory outlives this call's argument.
    return DeltaPoolTemplate(LastPart(resourcePath), [resourcePath](engine::Transform* parent) {
        // Logs the missing path itself and gives null.
        return engine::Resources::Instantiate(resourcePath, parent);
    });
}

engine::GameObject* DeltaPoolTemplate::Instantiate(engine::Transform* parent) const {
    engine::GameObject* instance = _factory ? _factory(parent) : nullptr;
    if (!instance)
        throw engine::ArgumentException(MISSING_TEMPLATE);
    return instance;
}
