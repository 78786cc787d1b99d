#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "flow/ui/UIBlocker.h"
#include "flow/ui/UIBlockerInitValues.h"
#include "flow/ui/UIBlockerTemplate.h"

namespace engine {
class Transform;
}

// One scene's queue of modal elements: which blocker is on top, which may
// stack above another and which must wait. Its UI manager advances it once a
// frame (CheckQueue), by one request at a time.
//
// A request names a blocker in the scene or a popup template; a template's
// copy is made on first use under the blocker root and reused for every later
// request of the same template, never destroyed by the queue. Each request is
// told when its blocker starts animating in (onAnimatingIn), is fully in
// (onOpened) and has been deactivated (onClosed).
//
// A blocker that cannot be shown is dropped with an error and the queue moves
// on: a template that cannot be loaded, an initialisation that throws, an
// animate-in that does not start. No request can stop the queue for the rest
// of the scene.
class UIBlockerQueue {
public:
    using Callback = std::function<void()>;

    struct BlockerQueueEntry {
        engine::Ref<UIBlocker> blocker;  // the blocker in the scene, or the shown copy
        std::shared_ptr<UIBlockerTemplate> blockerPrefab;
        std::shared_ptr<UIBlockerInitValues> initValues;
        Callback onOpened;
        Callback onClosed;
        Callback onAnimatingIn;
        std::uint64_t id = 0;
    };

    explicit UIBlockerQueue(engine::Transform* blockerRoot);
    ~UIBlockerQueue();
    UIBlockerQueue(const UIBlockerQueue&) = delete;
    UIBlockerQueue& operator=(const UIBlockerQueue&) = delete;

    void QueueBlockerInScene(UIBlocker* blocker,
                             std::shared_ptr<UIBlockerInitValues> withInitValues = nullptr,
                             Callback onOpened = {}, Callback onClosed = {},
                             Callback onAnimatingIn = {});
    void QueueBlockerFromPrefab(std::shared_ptr<UIBlockerTemplate> blockerPrefab,
                                std::shared_ptr<UIBlockerInitValues> withInitValues = nullptr,
                                Callback onOpened = {}, Callback onClosed = {},
                                Callback onAnimatingIn = {});

    // Shows the head request when nothing on top forbids it; moves past
    // requests whose blocker cannot be loaded within the same call.
    void CheckQueue();

    bool IsShowingBlocker() const { return !_currentBlockers.empty(); }
    // The top shown blocker, or null.
    UIBlocker* CurrentBlocker() const;
    std::size_t WaitingCount() const { return _blockerQueue.size(); }

    // Told by a shown blocker when it is deactivated. Throws ArgumentException
    // "Blocker disabled that isn't in queue" for a blocker it is not showing.
    void BlockerDisabled(UIBlocker& blocker);

    // Whether a blocker of exactly type T (not a subtype) is shown or waiting.
    template <typename T>
    bool HasQueuedElementOfType() const {
        return HasQueuedElementOfType(typeid(T));
    }
    bool HasQueuedElementOfType(const std::type_info& type) const;
    // The first shown blocker of exactly type T.
    template <typename T>
    bool TryGetShowingElementOfType(T*& foundElement) const {
        foundElement = static_cast<T*>(FindShowing(typeid(T)));
        return foundElement != nullptr;
    }

private:
    friend class UIBlocker;

    void QueueBlocker(BlockerQueueEntry entry);
    // The entry's blocker when it lives, else its template's prototype.
    static UIBlocker* Candidate(const BlockerQueueEntry& entry);
    UIBlocker* GetBlockerInstanceFromEntry(const BlockerQueueEntry& entry) const;
    // The blocker to show for the entry, made from its template when needed;
    // null when there is none.
    UIBlocker* InstanceToShow(const BlockerQueueEntry& entry);
    void AnimateBlocker(UIBlocker& instance, BlockerQueueEntry entry);
    void DropShown(std::uint64_t id, const std::string& why);
    UIBlocker* FindShowing(const std::type_info& type) const;
    // Shown entries whose blocker was destroyed without being deactivated.
    void ForgetDeadBlockers();
    // A blocker being destroyed while it still names this queue.
    void ForgetBlocker(UIBlocker& blocker);

    engine::Ref<engine::GameObject> _blockerRoot;
    std::list<BlockerQueueEntry> _blockerQueue;
    std::list<BlockerQueueEntry> _currentBlockers;  // top first
    std::map<std::shared_ptr<UIBlockerTemplate>, engine::Ref<UIBlocker>>
        _instantiatedPrefabBlockers;
    std::uint64_t _nextId = 0;
};
