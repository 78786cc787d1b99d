#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The bookkeeping both pool families share: the instances a pool made, which of
// them are idle (a stack, last returned on top) and which are handed out, and
// the pooled components of each, looked up once.
//
// It also holds the guard against stray returns. Callers return an instance once
// per hand-out, to the pool it came from; a return of an instance this pool has
// not handed out (returned twice, or to the wrong pool), or a late return of an
// instance that was returned and handed out again since, is refused with a
// warning instead of putting the instance on the stack twice or taking it from
// its new user.
//
// Instances are held weakly: one destroyed behind the pool's back (with its
// scene) is forgotten when the pool comes across it. `TPooled` is the interface
// of the pool family's pooled components.
template <typename TPooled>
class PoolInstanceLedger {
public:
    // Identifies one hand-out of an instance; 0 while the instance is idle.
    using HandOutId = std::uint64_t;

    struct PooledComponent {
        engine::Ref<engine::Component> component;
        TPooled* pooled;
    };
    struct Instance {
        int id = 0;
        engine::Ref<engine::GameObject> object;
        std::vector<PooledComponent> components;
        bool componentsCached = false;
        HandOutId handOut = 0;
    };

    // `owner` starts the warning lines ("[DeltaPool]").
    explicit PoolInstanceLedger(std::string owner) : _owner(std::move(owner)) {}

    void Reserve(std::size_t count) { _idle.reserve(count); }

    // A new instance, idle.
    void AddIdle(engine::GameObject* object) {
        const int id = object->GetInstanceID();
        Instance& record = _instances[id];
        record.id = id;
        record.object = object;
        _idle.push_back({id, object, &record});
    }

    // Pops idle entries until one still exists (destroyed ones are forgotten);
    // null when the stack ran empty.
    engine::GameObject* PopIdle() {
        while (!_idle.empty()) {
            IdleEntry top = _idle.back();
            _idle.pop_back();
            if (engine::GameObject* live = top.object.Get()) {
                _popped = top.record;
                return live;
            }
            _instances.erase(top.id);
        }
        _popped = nullptr;
        return nullptr;
    }

    // Records a new hand-out of an instance just popped.
    Instance& BeginHandOut(engine::GameObject* object) {
        const int id = object->GetInstanceID();
        // The record of the instance just popped is known without a search.
        Instance& record = _popped && _popped->object.Raw() == object ? *_popped : _instances[id];
        _popped = nullptr;
        record.id = id;
        record.object = object;
        record.handOut = ++_lastHandOut;
        return record;
    }

    // The record of an instance to take back, or null (with a warning) when this
    // pool has not handed it out.
    Instance* AcceptReturn(const engine::GameObject* object) {
        Instance* record = Find(object);
        if (!record || record->handOut == 0) {
            Warn(object, "it is not handed out by this pool.");
            return nullptr;
        }
        return record;
    }

    // As above, but only while the instance is still in hand-out `handOut`.
    Instance* AcceptReturn(const engine::GameObject* object, HandOutId handOut) {
        Instance* record = Find(object);
        if (record && record->handOut != 0 && record->handOut != handOut) {
            Warn(object, "it was returned and handed out again since.");
            return nullptr;
        }
        if (!record || record->handOut == 0) {
            Warn(object, "it is not handed out by this pool.");
            return nullptr;
        }
        return record;
    }

    // A return in two steps: first no longer handed out (marked before the
    // pool tells the pooled components, so one that returns it again is
    // refused), then on top of the idle stack.
    void MarkReturned(Instance& instance) { instance.handOut = 0; }
    void PushIdle(Instance& instance) {
        _idle.push_back({instance.id, instance.object, &instance});
    }

    // Calls `returnOne(instance)` once for every instance handed out now (a
    // snapshot: returns made meanwhile are not repeated). Instances destroyed
    // while handed out are forgotten instead.
    template <typename F>
    void ReturnAll(F&& returnOne) {
        _scratch.clear();
        for (const auto& [id, instance] : _instances) {
            if (instance.handOut != 0)
                _scratch.push_back(id);
        }
        for (int id : _scratch) {
            auto found = _instances.find(id);
            if (found == _instances.end() || found->second.handOut == 0)
                continue;
            if (found->second.object) {
                returnOne(found->second);
            } else {
                _instances.erase(found);
            }
        }
    }

    // Pops every idle entry, forgets it and calls `destroy(object)` for each one
    // that still exists. Instances handed out are untouched.
    template <typename F>
    void DrainIdle(F&& destroy) {
        while (!_idle.empty()) {
            IdleEntry idle = _idle.back();
            _idle.pop_back();
            _instances.erase(idle.id);
            if (engine::GameObject* live = idle.object.Get())
                destroy(live);
        }
    }

    // The pooled components of an instance and its descendants (inactive ones
    // included, the instance first), looked up the first time they are needed.
    const std::vector<PooledComponent>& ComponentsOf(Instance& instance) {
        if (instance.componentsCached)
            return instance.components;
        instance.componentsCached = true;
        engine::GameObject* object = instance.object.Get();
        if (!object)
            return instance.components;
        std::vector<TPooled*> found;
        object->GetComponentsInChildren<TPooled>(found, true);
        for (TPooled* pooled : found) {
            if (auto* component = dynamic_cast<engine::Component*>(pooled))
                instance.components.push_back({component, pooled});
        }
        return instance.components;
    }

    Instance* Find(const engine::GameObject* object) {
        if (!object)
            return nullptr;
        auto found = _instances.find(object->GetInstanceID());
        if (found == _instances.end() || found->second.object.Raw() != object)
            return nullptr;
        return &found->second;
    }
    const Instance* Find(const engine::GameObject* object) const {
        return const_cast<PoolInstanceLedger*>(this)->Find(object);
    }

    HandOutId HandOutOf(const engine::GameObject* object) const {
        const Instance* record = Find(object);
        return record ? record->handOut : 0;
    }
    // Idle entries, destroyed ones included.
    int IdleCount() const { return static_cast<int>(_idle.size()); }
    // Instances handed out and still there.
    int HandedOutCount() const {
        int count = 0;
        for (const auto& entry : _instances) {
            if (entry.second.handOut != 0 && entry.second.object)
                ++count;
        }
        return count;
    }

private:
    struct IdleEntry {
        int id;
        engine::Ref<engine::GameObject> object;
        // The entry's record in _instances (a map's nodes stay where they are
        // until erased, and a record is erased only with its idle entry or
        // while it is handed out).
        Instance* record;
    };

    void Warn(const engine::GameObject* object, const char* why) const {
        const std::string name = object ? object->Name() : std::string("null");
        engine::Log::Warning(_owner + " Ignored the return of '" + name + "': " + why);
    }

    std::string _owner;
    std::vector<IdleEntry> _idle;
    // Every instance by its instance id (ids are never reused).
    std::map<int, Instance> _instances;
    HandOutId _lastHandOut = 0;
    // The record of the instance PopIdle returned last, until it is handed out.
    Instance* _popped = nullptr;
    // Kept between calls so that ReturnAll allocates nothing after warm-up.
    std::vector<int> _scratch;
};
