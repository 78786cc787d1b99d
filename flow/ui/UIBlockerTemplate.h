#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UIBlocker;

namespace engine {
class Transform;
}

// A popup template by resource path, as the popup queue takes it.
//
// The queue asks a template questions before any copy exists (may it stack
// above another blocker, will it show for these values, what type is it), so
// the template keeps a prototype: one copy built under a hidden, inactive
// holder, which therefore never wakes. The prototype is built on first use and
// again when its scene has gone; it is never shown.
//
// Share one template between the requests of a scene (std::shared_ptr): the
// queue keeps one shown copy per template and reuses it.
class UIBlockerTemplate {
public:
    explicit UIBlockerTemplate(std::string resourcePath);
    ~UIBlockerTemplate();
    UIBlockerTemplate(const UIBlockerTemplate&) = delete;
    UIBlockerTemplate& operator=(const UIBlockerTemplate&) = delete;

    static std::shared_ptr<UIBlockerTemplate> FromResource(std::string resourcePath) {
        return std::make_shared<UIBlockerTemplate>(std::move(resourcePath));
    }

    const std::string& ResourcePath() const { return _resourcePath; }

    // The template's own blocker; null (with the resource error logged) when
    // the resources hold no such template or its root has no UIBlocker.
    UIBlocker* Prototype();
    // A new copy as a child of `parent`, inactive (not woken) until it is
    // animated in; null when there is no prototype.
    UIBlocker* Instantiate(engine::Transform* parent);

private:
    UIBlocker* Build(engine::Transform* parent);
    engine::Transform* Holder();

    std::string _resourcePath;
    engine::Ref<engine::GameObject> _holder;
    engine::Ref<UIBlocker> _prototype;
    bool _reportedMissing = false;
};
