#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its root scene objects, in order.
class Scene {
public:
    explicit Scene(std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }

    std::size_t RootCount() const { return _roots.size() - _vacantRoots; }
    GameObject* RootAt(std::size_t index) const {
        Compact();
        return _roots.at(index).get();
    }
    std::vector<GameObject*> GetRootGameObjects() const;

    // Destroys every object of the scene and marks it unloaded.
    void DestroyAll();

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Application;
    friend class Transform;
    friend class Object;

    void AddRoot(std::unique_ptr<GameObject> root, int index = -1);
    // Leaves the root's slot empty (closed up by the next look at the order), so
    // taking a root costs the same however many roots the scene holds.
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    int IndexOfRoot(const GameObject* root) const;
    // Moves a root to `index` of the order (past the end or negative: last).
    void MoveRoot(GameObject* root, int index);
    // Closes up the empty slots, keeping the roots' order, and renumbers them.
    void Compact() const;
    std::size_t SlotOf(const GameObject* root) const;

    std::string _name;
    int _handle;
    bool _loaded = true;
    // In order, with empty slots where roots were taken; every root knows its slot.
    mutable std::vector<std::unique_ptr<GameObject>> _roots;
    mutable std::size_t _vacantRoots = 0;
};

}  // namespace engine
