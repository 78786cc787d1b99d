#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "foundation/logging/TypeName.h"
#include "foundation/routines/CoroutineRunner.h"

// The base of the configuration assets: one read-only asset per type, read from
// the JSON data asset "ScriptableObjectSingletons/" + the class name, or an
// in-memory default (the fields' defaults) when there is none.
//
//     class SpawnOptionsConfig : public ScriptableObjectSingleton<SpawnOptionsConfig> {
//     public:
//         void LoadFrom(const nlohmann::ordered_json& json);  // or a static FromJson
//     };
//
// T reads itself from the asset's JSON, either with a member LoadFrom(json)
// onto a default-made T (absent fields keep their defaults) or with a static
// FromJson(json) returning T. An asset that fails to read is an error on the
// engine log naming the path, and the default is used; play goes on.
//
// The class name is T's own, without namespace; T may name itself with a
// static FILE_NAME instead.
template <typename T>
class ScriptableObjectSingleton {
public:
    using Callback = std::function<void()>;

    static constexpr const char* RESOURCE_FOLDER = "ScriptableObjectSingletons/";

    virtual ~ScriptableObjectSingleton() = default;

    // The asset, read on first use, or the default instance. Never fails.
    static T& Instance();
    // Reads the asset in a later frame on the runner and then runs `callback`
    // (at once when the asset is already here). When the asset is missing the
    // callbacks still run, with no instance made.
    static void LoadInstanceAsync(Callback callback = {});
    static engine::Routine LoadAssetAsync();

    static std::string FileName();
    static std::string ResourcePath() { return RESOURCE_FOLDER + FileName(); }

    // Tests and tools: forgets the asset, so the next use reads the resource again.
    static void ForgetCachedInstance();

protected:
    // Run on a default instance right after it is made.
    virtual void OnCreate() {}

private:
    struct LoadRequest {
        bool done = false;
        engine::RoutineHandle routine;
    };
    struct State {
        std::shared_ptr<T> cachedInstance;
        std::shared_ptr<LoadRequest> loadInstanceAsyncRequest;
        std::vector<Callback> loadInstanceAsyncCallback;
    };
    static State& GetState() {
        static State state;
        return state;
    }

    // The asset read from its resource, or null when it is missing or unreadable.
    static std::shared_ptr<T> ReadAsset();
    static void RunQueuedCallbacks();
    static bool LoadPending();
};

template <typename T>
std::string ScriptableObjectSingleton<T>::FileName() {
    if constexpr (requires { T::FILE_NAME; }) {
        return T::FILE_NAME;
    } else {
        return KeloUtilities::TypeName::SimpleNameOf(typeid(T));
    }
}

template <typename T>
std::shared_ptr<T> ScriptableObjectSingleton<T>::ReadAsset() {
    const std::string path = ResourcePath();
    try {
        std::optional<nlohmann::ordered_json> json = engine::Resources::TryLoadJson(path);
        if (!json)
            return nullptr;
        if constexpr (requires(T & asset, const nlohmann::ordered_json& data) {
                          asset.LoadFrom(data);
                      }) {
            auto asset = std::make_shared<T>();
            asset->LoadFrom(*json);
            return asset;
        } else {
            static_assert(
                requires(const nlohmann::ordered_json& data) { T::FromJson(data); },
                "A configuration asset reads itself: give it LoadFrom(json) or a static "
                "FromJson(json).");
            return std::make_shared<T>(T::FromJson(*json));
        }
    } catch (const std::exception& exception) {
        engine::Log::Exception(exception, "Configuration asset '" + path + "' could not be read");
        return nullptr;
    }
}

template <typename T>
T& ScriptableObjectSingleton<T>::Instance() {
    State& state = GetState();
    if (!state.cachedInstance)
        state.cachedInstance = ReadAsset();
    if (!state.cachedInstance) {
        engine::Log::Warning("No instance of " + FileName() + " found, using default values");
        auto made = std::make_shared<T>();
        static_cast<ScriptableObjectSingleton<T>&>(*made).OnCreate();
        state.cachedInstance = std::move(made);
    }
    return *state.cachedInstance;
}

template <typename T>
void ScriptableObjectSingleton<T>::RunQueuedCallbacks() {
    // Callbacks may queue others: run the ones queued so far, then any new ones.
    State& state = GetState();
    while (!state.loadInstanceAsyncCallback.empty()) {
        std::vector<Callback> queued = std::exchange(state.loadInstanceAsyncCallback, {});
        for (const Callback& callback : queued) {
            if (callback)
                callback();
        }
    }
}

template <typename T>
bool ScriptableObjectSingleton<T>::LoadPending() {
    // A load whose routine was stopped (its application went) never completes:
    // it counts as not pending, so a new one starts.
    const auto& request = GetState().loadInstanceAsyncRequest;
    return request && !request->done && !request->routine.IsDone();
}

template <typename T>
void ScriptableObjectSingleton<T>::LoadInstanceAsync(Callback callback) {
    State& state = GetState();
    state.loadInstanceAsyncCallback.push_back(std::move(callback));
    if (state.cachedInstance) {
        RunQueuedCallbacks();
        return;
    }
    if (LoadPending())
        return;
    KeloUtilities::CoroutineRunner* runner = KeloUtilities::CoroutineRunner::Instance();
    if (!runner) {
        // Shutting down: there is no frame left to load in.
        if (std::shared_ptr<T> asset = ReadAsset())
            state.cachedInstance = std::move(asset);
        RunQueuedCallbacks();
        return;
    }
    engine::RoutineHandle routine = runner->StartRoutine(LoadAssetAsync());
    if (state.loadInstanceAsyncRequest && !state.loadInstanceAsyncRequest->done)
        state.loadInstanceAsyncRequest->routine = routine;
}

template <typename T>
engine::Routine ScriptableObjectSingleton<T>::LoadAssetAsync() {
    auto request = std::make_shared<LoadRequest>();
    GetState().loadInstanceAsyncRequest = request;
    // Reading completes off the calling frame, as a background load would.
    co_await engine::NextFrame{};
    std::shared_ptr<T> asset = ReadAsset();
    request->done = true;
    // An instance made meanwhile (the default of a synchronous Instance) is kept
    // when nothing was found.
    if (asset)
        GetState().cachedInstance = std::move(asset);
    RunQueuedCallbacks();
}

template <typename T>
void ScriptableObjectSingleton<T>::ForgetCachedInstance() {
    State& state = GetState();
    state.cachedInstance.reset();
    state.loadInstanceAsyncRequest.reset();
    state.loadInstanceAsyncCallback.clear();
}
