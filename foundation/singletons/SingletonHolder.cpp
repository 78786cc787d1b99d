/*
 * Searches the loaded scenes depth first for an active object with the holder's name, creates one
 * when none is found, and marks the result to survive scene loads.
 */
#include "foundation/singletons/SingletonHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace {

engine::GameObject* FindActive(engine::GameObject* object, const char* name) {
    // An inactive or dying object ends the search of its whole subtree, so a match below it is
    // passed over.
    if (!object->ActiveInHierarchy() || object->IsDestroyRequested())
        return nullptr;
    if (object->Name() == name)
        return object;
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        if (engine::GameObject* found = FindActive(object->ChildAt(i), name))
            return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* SingletonHolder::FindOrCreate() {
    engine::GameObject* holder = nullptr;
    engine::SceneManager::ForEachScene([&](engine::Scene& scene) {
        for (std::size_t i = 0; !holder && i < scene.RootCount(); ++i)
            holder = FindActive(scene.RootAt(i), NAME);
    });
    if (!holder)
        holder = engine::GameObject::Create(NAME);
    engine::Object::DontDestroyOnLoad(holder);
    return holder;
}
