/*
 * Covers an object's life from construction to destruction. Each object gets an id and a lifetime
 * token, and clearing that token is what makes handles read as missing. Destroy queues the object
 * on the current application or, without one, falls through to DestroyImmediate, and both refuse a
 * Transform. The remaining code moves a hierarchy to the persistent scene and walks the components
 * of the loaded scenes, which the find templates build on.
 */
#include "engine/core/Object.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Incremented before use, so the first object gets id 1.
int g_nextInstanceId = 0;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : _name(std::move(name)),
      _instanceId(++g_nextInstanceId),
      _lifetime(std::make_shared<Lifetime>()),
      _lifetimeView(_lifetime) {}

void Object::WriteDeferredName() const {
    // The pending writer is taken out before the call, so later reads return _name directly. The
    // writer is handed the previous text, so it has to replace it rather than append.
    const NameWriter writer = _nameWriter;
    _nameWriter = nullptr;
    writer(_nameValues, _name);
}

Object::~Object() {
    // Handles share ownership of the token, so they can still read this flag after the object's
    // memory is gone.
    _lifetime->alive = false;
}

void Object::Destroy(Object* object, float delay) {
    // IsAlive reads the token through the object, so the pointer must still refer to an existing
    // object.
    if (!object || !object->IsAlive())
        return;
    if (dynamic_cast<Transform*>(object)) {
        Log::Error(
            "Destroying the transform component is not permitted. Destroy the scene object "
            "instead.");
        return;
    }
    Application* app = Application::Current();
    if (!app) {
        DestroyImmediate(object);
        return;
    }
    // Without a delay the flag is set now, so component walks skip the object although it stays
    // alive until the queue is processed. With a delay of 2 the flag is left unset here.
    if (delay <= 0)
        object->MarkDestroyRequested();
    app->QueueDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive())
        return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->DestroyNow();
        return;
    }
    if (dynamic_cast<Transform*>(object)) {
        Log::Error(
            "Destroying the transform component is not permitted. Destroy the scene object "
            "instead.");
        return;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        if (GameObject* owner = component->GetGameObject())
            owner->RemoveComponent(component);
    }
}

void Object::DontDestroyOnLoad(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject) {
        if (auto* component = dynamic_cast<Component*>(object))
            gameObject = component->GetGameObject();
    }
    if (!gameObject || !gameObject->IsAlive())
        return;
    // A scene's list holds roots only, so a child or component given here takes its whole
    // hierarchy along.
    while (gameObject->Parent())
        gameObject = gameObject->Parent();
    Scene* persistent = SceneManager::PersistentScene();
    Scene* current = gameObject->GetScene();
    if (current == persistent || !current)
        return;
    persistent->AddRoot(current->TakeRoot(gameObject));
    gameObject->SetScene(persistent);
}

namespace {

bool VisitObject(GameObject* object, bool includeInactive,
                 const std::function<bool(Component*)>& visit) {
    // True skips this branch but lets the walk go on; false is kept for a visitor that wants to
    // stop.
    if (!includeInactive && !object->ActiveInHierarchy())
        return true;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (!component->IsAlive() || component->IsDestroyRequested())
            continue;
        if (!visit(component))
            return false;
    }
    for (std::size_t i = 0; i < object->ChildCount(); ++i) {
        if (!VisitObject(object->ChildAt(i), includeInactive, visit))
            return false;
    }
    return true;
}

}  // namespace

void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Component*)>& visit) {
    // The scene callback returns nothing, so once a visitor stops the walk this flag makes the
    // loops of the remaining scenes end at once.
    bool going = true;
    SceneManager::ForEachScene([&](Scene& scene) {
        for (std::size_t i = 0; going && i < scene.RootCount(); ++i) {
            GameObject* root = scene.RootAt(i);
            if (root->IsDestroyRequested())
                continue;
            going = VisitObject(root, includeInactive, visit);
        }
    });
}

}  // namespace engine
