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

    std::size_t RootCount() const { return _roots.size(); }
    GameObject* RootAt(std::size_t index) const { return _roots.at(index).get(); }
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
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    int IndexOfRoot(const GameObject* root) const;

    std::string _name;
    int _handle;
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
