#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() {
    DestroyAll();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
        roots.push_back(root.get());
    return roots;
}

void Scene::AddRoot(std::unique_ptr<GameObject> root, int index) {
    root->_parent = nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= _roots.size()) {
        _roots.push_back(std::move(root));
    } else {
        _roots.insert(_roots.begin() + index, std::move(root));
    }
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* root) {
    auto it = std::find_if(_roots.begin(), _roots.end(),
                           [root](const auto& owned) { return owned.get() == root; });
    if (it == _roots.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

int Scene::IndexOfRoot(const GameObject* root) const {
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        if (_roots[i].get() == root)
            return static_cast<int>(i);
    }
    return -1;
}

void Scene::DestroyAll() {
    // Last root first; each destroy removes the root from the list.
    while (!_roots.empty()) {
        GameObject* root = _roots.back().get();
        root->DestroyNow();
        if (!_roots.empty() && _roots.back().get() == root)
            _roots.pop_back();
    }
    _loaded = false;
}

}  // namespace engine
