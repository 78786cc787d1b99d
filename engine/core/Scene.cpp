/*
 * Keeps a scene's roots in order and owns them through unique_ptr. Taking a root leaves an empty
 * slot, and code that depends on positions compacts the list first. Each root stores its own slot,
 * so it is found without a search, and whatever shifts roots must renumber them.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SlotList.h"

namespace engine {

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() {
    DestroyAll();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    Compact();
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    root->_parent = nullptr;
    // Empty slots may make up at most half the list, so compacting stays
    // amortised constant per taken root.
    if (_vacantRoots > 0 && (_vacantRoots * 2 > _roots.size() || index >= 0))
        Compact();
    if (index < 0 || static_cast<std::size_t>(index) >= _roots.size()) {
        root->_rootSlot = _roots.size();
        _roots.push_back(std::move(root));
        return;
    }
    _roots.insert(_roots.begin() + index, std::move(root));
    // The inserted root and all those behind it have a new position, so their stored slots are
    // rewritten.
    for (std::size_t i = static_cast<std::size_t>(index); i < _roots.size(); ++i)
        _roots[i]->_rootSlot = i;
}

std::size_t Scene::SlotOf(const GameObject* root) const {
    const std::size_t slot = root->_rootSlot;
    // The stored slot counts only if this list really holds the root there; otherwise the list
    // size is returned to mean not found.
    if (slot < _roots.size() && _roots[slot].get() == root)
        return slot;
    return _roots.size();
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    const std::size_t slot = root ? SlotOf(root) : _roots.size();
    if (slot == _roots.size())
        return nullptr;
    return TakeFromSlot(_roots, slot, _vacantRoots);
}

int Scene::IndexOfRoot(const GameObject* root) const {
    // Slots equal positions only without gaps: in A, empty, C the last root has slot 2 but index
    // 1.
    Compact();
    const std::size_t slot = SlotOf(root);
    return slot == _roots.size() ? -1 : static_cast<int>(slot);
}

void Scene::MoveRoot(GameObject* root, int index) {
    std::unique_ptr<GameObject> owned = TakeRoot(root);
    if (!owned)
        return;
    // The index refers to the order without the moved root: moving A to 1 in A, B, C first leaves
    // B, C and then gives B, A, C.
    Compact();
    AddRoot(std::move(owned), index < 0 ? static_cast<int>(_roots.size()) : index);
}

void Scene::Compact() const {
    if (_vacantRoots == 0)
        return;
    SqueezeVacantSlots(_roots, &GameObject::_rootSlot);
    _vacantRoots = 0;
}

void Scene::DestroyAll() {
    // Last root first; each destroy removes the root from the list.
    for (Compact(); !_roots.empty(); Compact()) {
        GameObject* root = _roots.back().get();
        root->DestroyNow();
        Compact();
        // Drops the root if destroying it left it in the list, so the loop always gets shorter.
        // The pointer is only compared here, not followed.
        if (!_roots.empty() && _roots.back().get() == root)
            _roots.pop_back();
    }
    _loaded = false;
}

}  // namespace engine
