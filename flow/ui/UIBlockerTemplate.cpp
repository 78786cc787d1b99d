/*
 * Builds popups from a resource path, either as the one prototype that answers the queue's
 * questions or as copies to be shown. Both go through Build under the inactive Holder; Instantiate
 * then moves its copy to the real parent, leaving only the prototype behind.
 */
#include "flow/ui/UIBlockerTemplate.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "flow/ui/UIBlocker.h"
#include "foundation/logging/KeloLog.h"

UIBlockerTemplate::UIBlockerTemplate(std::string resourcePath)
    : _resourcePath(std::move(resourcePath)) {}

UIBlockerTemplate::~UIBlockerTemplate() {
    if (engine::GameObject* holder = _holder.Get())
        engine::Object::Destroy(holder);
}

engine::Transform* UIBlockerTemplate::Holder() {
    if (!_holder) {
        engine::GameObject* holder =
            engine::GameObject::Create("[UIBlockerTemplate] " + _resourcePath);
        // Made inactive before anything is built beneath it, so that what is built there does not
        // wake.
        holder->SetActive(false);
        _holder = holder;
    }
    return _holder->GetTransform();
}

UIBlocker* UIBlockerTemplate::Build(engine::Transform* parent) {
    if (!engine::Resources::HasTemplate(_resourcePath)) {
        // The exchange sets the flag and returns its old value, so the error is logged once
        // however often the queue asks.
        if (!std::exchange(_reportedMissing, true))
            KeloLog::Error("UI", "No popup template at " + _resourcePath);
        return nullptr;
    }
    engine::GameObject* root = engine::Resources::Instantiate(_resourcePath, parent);
    if (!root)
        return nullptr;
    auto* blocker = root->GetComponent<UIBlocker>();
    if (!blocker) {
        KeloLog::Error("UI", "The template at " + _resourcePath + " has no UIBlocker on its root");
        engine::Object::Destroy(root);
    }
    return blocker;
}

UIBlocker* UIBlockerTemplate::Prototype() {
    // A failed build leaves this null, so the next call tries again.
    if (!_prototype)
        _prototype = Build(Holder());
    return _prototype.Get();
}

UIBlocker* UIBlockerTemplate::Instantiate(engine::Transform* parent) {
    if (!Prototype())
        return nullptr;
    // Built under the inactive holder so nothing wakes, then made inactive
    // itself before it moves: it wakes when the queue animates it in.
    UIBlocker* copy = Build(Holder());
    if (!copy)
        return nullptr;
    copy->GetGameObject()->SetActive(false);
    copy->GetTransform()->SetParent(parent, false);
    return copy;
}
