#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineRunner.h"

namespace KeloUtilities {

// The runner's delayed and conditional callbacks with a behaviour as their own
// host, so they stop with it.
class MonoBehaviourExtensions {
public:
    MonoBehaviourExtensions() = delete;

    static void DoAfterDelay(engine::Behaviour* monoBehaviour, CoroutineRunner::Action action,
                             float delay);
    static void DoAfterConditionBecomesTrue(engine::Behaviour* monoBehaviour,
                                            CoroutineRunner::Action action,
                                            CoroutineRunner::Predicate predicate, float timeout,
                                            CoroutineRunner::Action onTimeout = {},
                                            float checkInterval = 0.5f);

    // The T on the scene object of `child`, or a T newly added there.
    template <typename T>
    static T* GetOrAddComponent(engine::Component* child) {
        if (!child || !child->GetGameObject())
            throw engine::ArgumentNullException("child");
        if (T* existing = child->GetComponent<T>())
            return existing;
        return child->GetGameObject()->AddComponent<T>();
    }
};

}  // namespace KeloUtilities
