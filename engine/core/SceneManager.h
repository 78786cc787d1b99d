#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Scenes are built by builder functions registered under their names. Loads and
// unloads asked for during a frame take effect at its end, in the order asked.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void RegisterScene(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Single: every loaded scene but the persistent one is unloaded first, and
    // the new scene becomes the active one. Additive: added beside the others.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static void UnloadScene(const std::string& name);

    // Where new root objects go.
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    // Loaded scenes in load order, the persistent one excluded.
    static std::vector<Scene*> LoadedScenes();
    static std::size_t SceneCount() { return LoadedScenes().size(); }

    // The scene of objects kept across loads.
    static Scene* PersistentScene();
    // Visits loaded scenes (the persistent one last).
    static void ForEachScene(const std::function<void(Scene&)>& visit);

    // Raised after a scene's builder ran and its objects woke.
    static Event<Scene*, LoadSceneMode>& SceneLoaded();
    // Raised before a scene's objects are destroyed.
    static Event<Scene*>& SceneUnloaded();

private:
    friend class Application;
    // Applies the loads and unloads asked for so far.
    static void ProcessPending();
    // Forgets every scene and registration (a new Application).
    static void Reset();
};

}  // namespace engine
