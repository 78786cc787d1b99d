/*
 * Creates the scene's blocker queue on first use and checks it on every Update.
 */
#include "flow/ui/UIManager.h"

#include "flow/ui/UIPopup.h"

#include "engine/core/Transform.h"

engine::Transform* UIManager::BlockerRoot() const {
    engine::GameObject* root = _blockerRoot.Get();
    return root ? root->GetTransform() : nullptr;
}

void UIManager::SetBlockerRoot(engine::Transform* root) {
    _blockerRoot = root ? root->GetGameObject() : nullptr;
}

UIBlockerQueue& UIManager::BlockerQueue() {
    // Update also gets here, so a root set after the first frame no longer reaches the queue.
    if (!_blockerQueue_)
        _blockerQueue_ = std::make_unique<UIBlockerQueue>(BlockerRoot());
    return *_blockerQueue_;
}

void UIManager::CloseCurrentBlocker() {
    UIBlocker* top = BlockerQueue().CurrentBlocker();
    if (!top)
        return;
    // OnCloseButton runs the popup's hook and ignores a popup that is not fully in.
    if (auto* popup = dynamic_cast<UIPopup*>(top)) {
        popup->OnCloseButton();
    } else {
        top->AnimateOut(false, {});
    }
}

void UIManager::Update() {
    BlockerQueue().CheckQueue();
}
