/*
 * Sets a layer through a whole object subtree and flips an object's own active flag; a null object
 * throws NullReferenceException before anything changes.
 */
#include "foundation/extensions/GameObjectExtensions.h"

namespace KeloUtilities {

void GameObjectExtensions::SetLayerRecursive(engine::GameObject* thisObject, int layer) {
    engine::GameObject& object = Require(thisObject);
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        SetLayerRecursive(object.ChildAt(i), layer);
}

void GameObjectExtensions::ToggleActive(engine::GameObject* gameObject) {
    engine::GameObject& object = Require(gameObject);
    object.SetActive(!object.ActiveSelf());
}

}  // namespace KeloUtilities
