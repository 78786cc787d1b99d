/*
 * Forwards lookups to the object that owns the component, giving null or an empty name while
 * unattached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::GetTransform() const {
    return _gameObject ? _gameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    static const std::string none;
    return _gameObject ? _gameObject->Name() : none;
}

}  // namespace engine
