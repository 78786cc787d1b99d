#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/ui/UIBlockerQueue.h"

namespace engine {
class Transform;
}

// The base of a scene's UI manager: it owns the scene's popup queue and
// advances it once a frame. Subclasses that handle Update call the base.
class UIManager : public engine::Behaviour {
public:
    // Where popups made from templates are placed; set before the first
    // request (the queue is made with it on first use).
    engine::Transform* BlockerRoot() const;
    void SetBlockerRoot(engine::Transform* root);

    UIBlockerQueue& BlockerQueue();
    bool HasCurrentBlocker() { return BlockerQueue().CurrentBlocker() != nullptr; }
    // A popup on top is closed as by its close button; another blocker animates out.
    void CloseCurrentBlocker();

    template <typename T>
    bool HasQueuedElementOfType() {
        return BlockerQueue().HasQueuedElementOfType<T>();
    }
    template <typename T>
    bool TryGetShowingElementOfType(T*& element) {
        return BlockerQueue().TryGetShowingElementOfType<T>(element);
    }

protected:
    void Update() override;

private:
    engine::Ref<engine::GameObject> _blockerRoot;
    std::unique_ptr<UIBlockerQueue> _blockerQueue_;
};
