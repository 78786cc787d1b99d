#pragma once

#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/logging/TypeName.h"
#include "foundation/singletons/ApplicationScope.h"
#include "foundation/singletons/SingletonHolder.h"

// The base of the process-wide scene-object managers: one live component of
// type T, found in the loaded scenes or made on first request as
// "[singleton] " + the full type name under "SingletonHolder", and kept across
// scene changes.
//
//     class AudioPlayer : public Singleton<AudioPlayer> {
//     public:
//         static constexpr const char* FULL_TYPE_NAME = "AudioPlayer";
//     protected:
//         void Awake() override {
//             Singleton::Awake();
//             if (IsDuplicate()) return;
//             ...
//         }
//     };
//
// T names itself with FULL_TYPE_NAME (namespace, a point, the class name; a
// nested class joins its outer class with "+"); without one the compiler's
// name of the type is used. Overrides of Awake and OnApplicationQuit call the
// base first.
//
// Once the application quits nothing new is made: Instance gives the instance
// while it lives and null after, so code that may run at shutdown tests for null
// (or asks InScene first).
template <typename T>
class Singleton : public engine::Behaviour {
public:
    // The one instance, found or made; null once the application is quitting and
    // the instance is gone. Safe to call from the wake handler of the component
    // it is making.
    static T* Instance();
    // Whether a live instance is recorded. Never makes one.
    static bool InScene();
    static std::string FullTypeName();

protected:
    Singleton() = default;

    // A second component of T that wakes while an instance lives removes its whole
    // scene object; otherwise this component becomes the instance.
    void Awake() override;
    // Run on the live instance when the application quits: from then on nothing
    // of type T is made again in this application.
    virtual void OnApplicationQuit();

    // True once this component woke as a duplicate and is on its way out; a
    // derived wake handler stops there.
    bool IsDuplicate() const { return _duplicate; }

private:
    struct Record {
        engine::Ref<T> instance;
        bool applicationIsQuitting = false;
        ApplicationScope::Token application;
    };
    struct State {
        // Re-entrant: the component made inside Instance wakes and asks again.
        std::recursive_mutex lock;
        Record record;
    };

    static State& GetState() {
        static State state;
        return state;
    }
    // The record of the running Application (a new Application starts afresh).
    // The caller holds the lock.
    static Record& CurrentRecord();
    static T* Create(Record& record);
    static void ReportIfDuplicated();
    void ListenForQuit();

    bool _duplicate = false;
};

template <typename T>
std::string Singleton<T>::FullTypeName() {
    if constexpr (requires { T::FULL_TYPE_NAME; }) {
        return T::FULL_TYPE_NAME;
    } else {
        return KeloUtilities::TypeName::FullNameOf(typeid(T));
    }
}

template <typename T>
typename Singleton<T>::Record& Singleton<T>::CurrentRecord() {
    Record& record = GetState().record;
    if (!ApplicationScope::IsCurrent(record.application)) {
        record = Record{};
        record.application = ApplicationScope::Current();
    }
    return record;
}

template <typename T>
T* Singleton<T>::Instance() {
    std::lock_guard<std::recursive_mutex> guard(GetState().lock);
    Record& record = CurrentRecord();
    if (T* live = record.instance.Get())
        return live;
    engine::Application* app = engine::Application::Current();
    if (!app) {
        engine::Log::Warning("[#Singleton] Instance '" + FullTypeName() +
                             "' requested with no running application - returning null.");
        return nullptr;
    }
    // Also while the Application tears itself down: nothing new may be made
    // in a scene that is being destroyed.
    if (record.applicationIsQuitting || app->IsQuitting()) {
        engine::Log::Warning("[#Singleton] Instance '" + FullTypeName() +
                             "' already destroyed on application quit. Won't create again - "
                             "returning null.");
        return nullptr;
    }
    T* found = engine::Object::FindObjectOfType<T>();
    record.instance = found;
    if (found) {
        engine::Object::DontDestroyOnLoad(found);
    } else {
        Create(record);
    }
    ReportIfDuplicated();
    return record.instance.Get();
}

template <typename T>
T* Singleton<T>::Create(Record& record) {
    const std::string name = FullTypeName();
    engine::Log::Info("[#Singleton] No object of type : " + name + " found in scene. Creating");
    engine::GameObject* object = engine::GameObject::Create(name);
    // Wakes at once; its wake handler records it through a re-entrant Instance.
    T* created = object->AddComponent<T>();
    record.instance = created;
    object->SetName(SingletonHolder::CHILD_PREFIX + name);
    engine::GameObject* holder = SingletonHolder::FindOrCreate();
    object->GetTransform()->SetParent(holder->GetTransform());
    engine::Object::DontDestroyOnLoad(holder);
    return created;
}

template <typename T>
void Singleton<T>::ReportIfDuplicated() {
    if (engine::Object::FindObjectsOfType<T>().size() <= 1)
        return;
    engine::Log::Info(FullTypeName());
    engine::Log::Error(
        "[Singleton] Something went really wrong  - there should never be more than 1 "
        "singleton! Reopening the scene might fix it.");
}

template <typename T>
bool Singleton<T>::InScene() {
    std::lock_guard<std::recursive_mutex> guard(GetState().lock);
    return CurrentRecord().instance.IsAlive();
}

template <typename T>
void Singleton<T>::Awake() {
    std::lock_guard<std::recursive_mutex> guard(GetState().lock);
    Record& record = CurrentRecord();
    T* live = record.instance.Get();
    if (live && static_cast<engine::Behaviour*>(live) != this) {
        _duplicate = true;
        KeloLog::Log("[SINGLETON]", "Duplicate instance of " + FullTypeName() +
                                        " found. Removing " + Name() + " and gameobject");
        engine::Object::Destroy(GetGameObject());
        return;
    }
    ListenForQuit();
    T* instance = Instance();
    CurrentRecord().instance = instance;
}

template <typename T>
void Singleton<T>::ListenForQuit() {
    engine::Application* app = engine::Application::Current();
    if (!app)
        return;
    // The subscription outlives this component when it is destroyed first; the
    // handle then reads as missing and nothing runs.
    engine::Ref<Singleton<T>> self(this);
    app->Quitting().Add([self] {
        if (Singleton<T>* live = self.Get())
            engine::Guarded("OnApplicationQuit", [live] { live->OnApplicationQuit(); });
    });
}

template <typename T>
void Singleton<T>::OnApplicationQuit() {
    std::lock_guard<std::recursive_mutex> guard(GetState().lock);
    CurrentRecord().applicationIsQuitting = true;
}
