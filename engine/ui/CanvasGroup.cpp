/*
 * Answers what the canvas groups at and above an object add up to: whether controls may take
 * input, whether pointers may hit graphics, and the combined alpha. The three static queries share
 * one upward walk and differ only in the callback they pass, which takes one group at a time and
 * can end the walk early. No result is stored, so a query always reflects the current settings and
 * parents.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenProperties.h"

namespace engine {

namespace {

// Tweens fade a group by the name "alpha".
void RegisterTweenProperties() {
    // The initialiser of this static runs once, when the first group is constructed; later
    // constructions skip the registration.
    static const bool registered = [] {
        TweenProperties::Register<CanvasGroup, float>(
            "alpha", "CanvasGroup", [](const CanvasGroup& group) { return group.Alpha(); },
            [](CanvasGroup& group, const float& alpha) { group.SetAlpha(alpha); });
        return true;
    }();
    (void)registered;
}

// Visits the enabled groups from `object` upwards until one ignores its
// parents; `visit` returns false to stop.
template <typename F>
void ForEachGroup(const GameObject* object, F&& visit) {
    std::vector<CanvasGroup*> groups;
    for (const GameObject* current = object; current; current = current->Parent()) {
        groups.clear();
        current->GetComponents<CanvasGroup>(groups);
        bool stop = false;
        for (CanvasGroup* group : groups) {
            if (!group->Enabled())
                continue;
            if (!visit(*group))
                return;
            // Stopping waits until the whole object is visited, so groups beside the ignoring one
            // still count, whatever their order.
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop)
            return;
    }
}

}  // namespace

CanvasGroup::CanvasGroup() {
    RegisterTweenProperties();
}

void CanvasGroup::SetAlpha(float alpha) {
    // NaN and both infinities become 1, so even minus infinity gives an opaque group.
    _alpha = std::isfinite(alpha) ? Mathf::Clamp01(alpha) : 1.0f;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // Overwriting is enough: the walk ends at the first false, so no later group can turn the
        // answer back to true.
        allowed = group.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        allowed = group.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        // A group at 0.5 under another at 0.5 gives 0.25.
        alpha *= group.Alpha();
        return true;
    });
    return alpha;
}

}  // namespace engine
