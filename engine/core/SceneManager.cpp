/*
 * Keeps the loaded scenes and the changes asked of them in one registry shared by the whole
 * program. LoadScene and UnloadScene only queue a request; ProcessPending later takes the queue
 * and runs Load or Unload for each entry. The registry owns the scenes, so the raw pointers handed
 * out last only until their scene is unloaded or Reset runs. Between changes the active pointer is
 * null or refers to an entry of the loaded list. The persistent scene is held outside that list,
 * which is why a Single load leaves it alone.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {

struct PendingChange {
    std::string name;
    bool load;
    LoadSceneMode mode;
};

struct Registry {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<PendingChange> pending;
    // Starts at 1 because the persistent scene takes handle 0. Reset does not rewind it, so a
    // handle is not given out twice.
    int nextHandle = 1;
};

// Built on the first call, so scenes can be registered even from static initializers.
Registry& State() {
    static Registry registry;
    return registry;
}

std::unique_ptr<Scene> TakeLoaded(Scene* scene) {
    auto& loaded = State().loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(),
                           [scene](const auto& owned) { return owned.get() == scene; });
    if (it == loaded.end())
        return nullptr;
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded.erase(it);
    return owned;
}

// Listeners run while the scene is still listed. It then leaves the list before its objects are
// destroyed, so code run by their destruction no longer finds it in LoadedScenes or as the active
// scene; the oldest remaining scene takes that place.
void Unload(Scene* scene) {
    SceneManager::SceneUnloaded().Raise(scene);
    std::unique_ptr<Scene> owned = TakeLoaded(scene);
    Registry& state = State();
    if (state.active == scene)
        state.active = state.loaded.empty() ? nullptr : state.loaded.front().get();
    if (owned)
        owned->DestroyAll();
}

void Load(const std::string& name, LoadSceneMode mode) {
    Registry& state = State();
    auto builder = state.builders.find(name);
    if (builder == state.builders.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered.");
        return;
    }
    // This comes after the registration check, so an unknown name leaves the current scenes
    // standing. The list is tested afresh on each pass, so a scene added by a SceneUnloaded
    // listener goes too.
    if (mode == LoadSceneMode::Single) {
        while (!state.loaded.empty())
            Unload(state.loaded.back().get());
    }
    state.loaded.push_back(std::make_unique<Scene>(name, state.nextHandle++));
    Scene* scene = state.loaded.back().get();
    // New root objects go to the scene being built.
    Scene* previousActive = state.active;
    state.active = scene;
    Guarded("Scene builder '" + name + "'", [&] { builder->second(*scene); });
    // An additive load gives the active place back, even if the builder called SetActiveScene. If
    // nothing was active before, the new scene keeps the place.
    if (mode == LoadSceneMode::Additive && previousActive)
        state.active = previousActive;
    SceneManager::SceneLoaded().Raise(scene, mode);
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    State().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) {
    return State().builders.count(name) != 0;
}

// The name is not checked here: an unregistered one is logged when the queue runs.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    State().pending.push_back({name, true, mode});
}

void SceneManager::UnloadScene(const std::string& name) {
    State().pending.push_back({name, false, LoadSceneMode::Additive});
}

Scene* SceneManager::GetActiveScene() {
    Registry& state = State();
    if (!state.active) {
        // Objects made before any scene loaded (tests, start-up) go to an untitled scene.
        state.loaded.push_back(std::make_unique<Scene>("Untitled", state.nextHandle++));
        state.active = state.loaded.back().get();
    }
    return state.active;
}

// Null and the persistent scene are refused, since neither is in the loaded list.
bool SceneManager::SetActiveScene(Scene* scene) {
    Registry& state = State();
    for (const auto& loaded : state.loaded) {
        if (loaded.get() == scene) {
            state.active = scene;
            return true;
        }
    }
    return false;
}

// When a name is loaded twice, the one loaded first is returned, so that is also the one an unload
// by name removes.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& loaded : State().loaded) {
        if (loaded->Name() == name)
            return loaded.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (const auto& loaded : State().loaded)
        scenes.push_back(loaded.get());
    return scenes;
}

Scene* SceneManager::PersistentScene() {
    Registry& state = State();
    if (!state.persistent)
        state.persistent = std::make_unique<Scene>("DontDestroyOnLoad", 0);
    return state.persistent.get();
}

Event<Scene*, LoadSceneMode>& SceneManager::SceneLoaded() {
    static Event<Scene*, LoadSceneMode> event;
    return event;
}

Event<Scene*>& SceneManager::SceneUnloaded() {
    static Event<Scene*> event;
    return event;
}

void SceneManager::ProcessPending() {
    Registry& state = State();
    // Builders may ask for further changes; those run in the next frame.
    std::vector<PendingChange> pending;
    pending.swap(state.pending);
    // Names are looked up when their turn comes: with no "A" loaded, an additive load of "A"
    // followed by its unload builds the scene and takes it down again.
    for (const PendingChange& change : pending) {
        if (change.load) {
            Load(change.name, change.mode);
        } else if (Scene* scene = GetSceneByName(change.name)) {
            Unload(scene);
        } else {
            Log::Warning("Scene '" + change.name + "' is not loaded; nothing to unload.");
        }
    }
}

void SceneManager::Reset() {
    Registry& state = State();
    state.pending.clear();
    while (!state.loaded.empty()) {
        // Unlike Unload, this raises no SceneUnloaded.
        std::unique_ptr<Scene> scene = std::move(state.loaded.back());
        state.loaded.pop_back();
        scene->DestroyAll();
    }
    if (state.persistent) {
        state.persistent->DestroyAll();
        state.persistent.reset();
    }
    state.active = nullptr;
}

void SceneManager::ForEachScene(const std::function<void(Scene&)>& visit) {
    Registry& state = State();
    // Indexing with the size read on each pass lets `visit` add a scene, which would invalidate
    // iterators; the added scene is visited too.
    for (std::size_t i = 0; i < state.loaded.size(); ++i)
        visit(*state.loaded[i]);
    if (state.persistent)
        visit(*state.persistent);
}

}  // namespace engine
