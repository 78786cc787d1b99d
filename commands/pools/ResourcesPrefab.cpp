/*
 * Hands out one copy of a resource template: a live copy is returned whatever parent is passed,
 * and once it is destroyed the next call makes another under its own parent.
 */
#include "commands/pools/ResourcesPrefab.h"

#include "engine/assets/Resources.h"

engine::GameObject* ResourcesPrefab::GetOrInstantiateInstance(engine::Transform* parent) {
    if (engine::GameObject* existing = _instance.Get())
        return existing;
    engine::GameObject* made = engine::Resources::HasTemplate(_prefabPath)
                                   ? engine::Resources::Instantiate(_prefabPath, parent)
                                   : nullptr;
    if (!made)
        throw FileNotFoundException("No prefab found at path: " + _prefabPath);
    _instance = made;
    return made;
}
