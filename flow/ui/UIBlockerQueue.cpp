/*
 * Decides which waiting request may be shown next and tracks shown blockers until they close.
 * QueueBlocker puts a request on the waiting list; CheckQueue takes it off the head, finds or
 * builds its blocker, and AnimateBlocker puts it at the front of the shown list before
 * initialising and animating it. It leaves that list through BlockerDisabled on a normal close,
 * otherwise through DropShown, ForgetDeadBlockers or ForgetBlocker. Refs read as null once their
 * object is gone, so the lists can hold blockers they do not own.
 */
#include "flow/ui/UIBlockerQueue.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/logging/TypeName.h"

namespace {

std::string TypeOf(const UIBlocker& blocker) {
    return KeloUtilities::TypeName::FullNameOf(typeid(blocker));
}

std::string Describe(const UIBlocker& blocker) {
    return blocker.Name() + " (" + TypeOf(blocker) + ")";
}

// A request's own callback must not take the queue down with it.
void RunCallback(const UIBlockerQueue::Callback& callback, const char* which) {
    if (!callback)
        return;
    try {
        callback();
    } catch (const std::exception& e) {
        KeloLog::Error("UI", std::string("A blocker's ") + which + " callback threw: " + e.what());
        ErrorReporter::LogHandledException(e);
    }
}

}  // namespace

UIBlockerQueue::UIBlockerQueue(engine::Transform* blockerRoot)
    : _blockerRoot(blockerRoot ? blockerRoot->GetGameObject() : nullptr) {}

UIBlockerQueue::~UIBlockerQueue() {
    // Shown blockers can outlive the queue, so their pointer back to it is cleared; one that names
    // another queue is left alone.
    for (BlockerQueueEntry& entry : _currentBlockers) {
        if (UIBlocker* blocker = entry.blocker.Get(); blocker && blocker->_blockingOnQueue == this)
            blocker->_blockingOnQueue = nullptr;
    }
}

void UIBlockerQueue::QueueBlockerInScene(UIBlocker* blocker,
                                         std::shared_ptr<UIBlockerInitValues> withInitValues,
                                         Callback onOpened, Callback onClosed,
                                         Callback onAnimatingIn) {
    QueueBlocker({blocker, nullptr, std::move(withInitValues), std::move(onOpened),
                  std::move(onClosed), std::move(onAnimatingIn)});
}

void UIBlockerQueue::QueueBlockerFromPrefab(std::shared_ptr<UIBlockerTemplate> blockerPrefab,
                                            std::shared_ptr<UIBlockerInitValues> withInitValues,
                                            Callback onOpened, Callback onClosed,
                                            Callback onAnimatingIn) {
    QueueBlocker({nullptr, std::move(blockerPrefab), std::move(withInitValues), std::move(onOpened),
                  std::move(onClosed), std::move(onAnimatingIn)});
}

UIBlocker* UIBlockerQueue::Candidate(const BlockerQueueEntry& entry) {
    if (UIBlocker* blocker = entry.blocker.Get())
        return blocker;
    return entry.blockerPrefab ? entry.blockerPrefab->Prototype() : nullptr;
}

UIBlocker* UIBlockerQueue::GetBlockerInstanceFromEntry(const BlockerQueueEntry& entry) const {
    if (entry.blockerPrefab) {
        auto found = _instantiatedPrefabBlockers.find(entry.blockerPrefab);
        if (found != _instantiatedPrefabBlockers.end() && found->second)
            return found->second.Get();
    }
    return entry.blocker.Get();
}

UIBlocker* UIBlockerQueue::CurrentBlocker() const {
    return _currentBlockers.empty() ? nullptr : _currentBlockers.front().blocker.Get();
}

void UIBlockerQueue::QueueBlocker(BlockerQueueEntry entry) {
    entry.id = ++_nextId;
    UIBlocker* candidate = Candidate(entry);
    UIBlocker* top = CurrentBlocker();
    // Only the shown top is compared, so a second request for a blocker that is still waiting is
    // accepted.
    if (top && top == GetBlockerInstanceFromEntry(entry)) {
        engine::Log::Warning("Trying to queue a blocker of type " + TypeOf(*top) +
                             " above another blocker of the same type, this might have bad "
                             "consequences!");
        return;
    }
    // CheckQueue looks only at the head, so a blocker that can be above goes first and is not held
    // up by one that must wait. With A and B waiting, such a C gives C, A, B, and then D gives D,
    // C, A, B.
    if (candidate && candidate->CanBeAbove()) {
        _blockerQueue.push_front(std::move(entry));
    } else {
        _blockerQueue.push_back(std::move(entry));
    }
}

void UIBlockerQueue::CheckQueue() {
    // A dead entry at the front would make CurrentBlocker return null and hide a live blocker
    // beneath it, letting the head request past the stacking test.
    ForgetDeadBlockers();
    while (!_blockerQueue.empty()) {
        UIBlocker* candidate = Candidate(_blockerQueue.front());
        // Stacking needs the consent of both the top and the candidate. The test comes before the
        // pop, so a request that must wait keeps its place. One without a candidate also waits
        // here, and is reported only once nothing is on top.
        if (UIBlocker* top = CurrentBlocker();
            top && (!top->CanBeUnderneath() || !candidate || !candidate->CanBeAbove()))
            return;
        BlockerQueueEntry entry = std::move(_blockerQueue.front());
        _blockerQueue.pop_front();
        if (candidate) {
            bool canShow = false;
            try {
                canShow = candidate->CanShowForInitVals(entry.initValues);
            } catch (const std::exception& e) {
                KeloLog::Error("UI", "Asking " + Describe(*candidate) +
                                         " whether it can show threw, skipping it: " + e.what());
                ErrorReporter::LogHandledException(e);
            }
            // The request is already off the list, so a refusal or a throw discards it without
            // running its callbacks; the next one gets its turn on the next call.
            if (!canShow)
                return;
        }
        if (UIBlocker* instance = InstanceToShow(entry)) {
            AnimateBlocker(*instance, std::move(entry));
            return;
        }
        const std::string what =
            entry.blockerPrefab ? " from prefab " + entry.blockerPrefab->ResourcePath() : "";
        ErrorReporter::LogHandledException(
            engine::InvalidOperationException("Loading blocker" + what + " failed, skipping it"));
    }
}

UIBlocker* UIBlockerQueue::InstanceToShow(const BlockerQueueEntry& entry) {
    if (UIBlocker* blocker = entry.blocker.Get())
        return blocker;
    if (!entry.blockerPrefab)
        return nullptr;
    // The lookup adds an empty Ref on first use. A failed build leaves it empty and a destroyed
    // copy reads as empty, so a later request builds again.
    engine::Ref<UIBlocker>& kept = _instantiatedPrefabBlockers[entry.blockerPrefab];
    if (!kept) {
        engine::GameObject* root = _blockerRoot.Get();
        kept = entry.blockerPrefab->Instantiate(root ? root->GetTransform() : nullptr);
    }
    return kept.Get();
}

void UIBlockerQueue::AnimateBlocker(UIBlocker& instance, BlockerQueueEntry entry) {
    const std::uint64_t id = entry.id;
    entry.blocker = &instance;
    // Listed before any blocker code runs, so that BlockerDisabled finds a blocker deactivated
    // during Initialize or onAnimatingIn. The list gets a copy; the local entry keeps the
    // callbacks usable if that copy is erased.
    _currentBlockers.push_front(entry);
    engine::Ref<UIBlocker> shown(&instance);
    try {
        instance.Initialize(entry.initValues);
    } catch (const std::exception& e) {
        ErrorReporter::LogHandledException(e);
        DropShown(id, std::string("its initialisation threw: ") + e.what());
        return;
    }
    RunCallback(entry.onAnimatingIn, "onAnimatingIn");
    // onAnimatingIn may have destroyed the blocker, so it is fetched again instead of using
    // instance.
    UIBlocker* live = shown.Get();
    Callback onOpened = entry.onOpened;
    if (!live || !live->AnimateIn(*this, false, [onOpened] { RunCallback(onOpened, "onOpened"); }))
        DropShown(id, "its animate-in did not start");
}

// The id singles out one showing, since a reused blocker has the same address each time. Nothing
// happens if that entry has already left the list, and onClosed is not run.
void UIBlockerQueue::DropShown(std::uint64_t id, const std::string& why) {
    for (auto it = _currentBlockers.begin(); it != _currentBlockers.end(); ++it) {
        if (it->id != id)
            continue;
        const UIBlocker* blocker = it->blocker.Get();
        KeloLog::Error("UI", "Dropped blocker " + (blocker ? Describe(*blocker) : "(gone)") +
                                 " from the queue: " + why);
        _currentBlockers.erase(it);
        return;
    }
}

void UIBlockerQueue::BlockerDisabled(UIBlocker& blocker) {
    KeloLog::Log("UI", "Blocker Disabled " + Describe(blocker));
    for (auto it = _currentBlockers.begin(); it != _currentBlockers.end(); ++it) {
        if (it->blocker.Get() != &blocker)
            continue;
        // Moved out and erased first, so onClosed sees the queue without this blocker and may
        // queue it again; while still on top it would be refused by QueueBlocker.
        Callback onClosed = std::move(it->onClosed);
        _currentBlockers.erase(it);
        RunCallback(onClosed, "onClosed");
        return;
    }
    throw engine::ArgumentException("Blocker disabled that isn't in queue");
}

void UIBlockerQueue::ForgetDeadBlockers() {
    for (auto it = _currentBlockers.begin(); it != _currentBlockers.end();) {
        if (it->blocker) {
            ++it;
            continue;
        }
        KeloLog::Error("UI", "A shown blocker was destroyed without closing; dropped it");
        it = _currentBlockers.erase(it);
    }
}

void UIBlockerQueue::ForgetBlocker(UIBlocker& blocker) {
    for (auto it = _currentBlockers.begin(); it != _currentBlockers.end(); ++it) {
        // Compares the stored address through Raw(), because the blocker is already being
        // destroyed; onClosed is not run.
        if (it->blocker.Raw() == &blocker) {
            _currentBlockers.erase(it);
            return;
        }
    }
}

bool UIBlockerQueue::HasQueuedElementOfType(const std::type_info& type) const {
    if (FindShowing(type))
        return true;
    // Waiting template requests are judged by their prototype, so this query can load a template;
    // one that cannot be built is passed over.
    for (const BlockerQueueEntry& entry : _blockerQueue) {
        if (const UIBlocker* candidate = Candidate(entry); candidate && typeid(*candidate) == type)
            return true;
    }
    return false;
}

UIBlocker* UIBlockerQueue::FindShowing(const std::type_info& type) const {
    for (const BlockerQueueEntry& entry : _currentBlockers) {
        if (UIBlocker* blocker = entry.blocker.Get(); blocker && typeid(*blocker) == type)
            return blocker;
    }
    return nullptr;
}
