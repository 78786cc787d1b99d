/*
 * Answers what size a rectangle's object asks for by polling its components. The public getters
 * pick an axis and pass a small reader to one shared search, which settles priorities and ties. A
 * separate query tells layout groups which children to pass over. Nothing is cached, so each call
 * scans the components again.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

namespace {

bool IsOn(Component* component) {
    if (!component->IsAlive() || component->IsDestroyRequested())
        return false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        return behaviour->IsActiveAndEnabled();
    return true;
}

}  // namespace

// Finds the winning value in one pass. With priority 1 giving -1 and two elements of priority 0
// giving 50 and 80, the result is 80; if the first gave 0 instead, the result would be 0, since 0
// is a real value.
template <typename F>
float LayoutUtility::Property(const RectTransform& rect, F&& read) {
    GameObject* owner = rect.GetGameObject();
    if (!owner)
        return 0.0f;
    float value = 0.0f;
    int best = -2147483647;
    // Decides whether a value has been accepted yet, so the first valid one wins whatever its
    // priority.
    bool found = false;
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i) {
        Component* component = owner->ComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !IsOn(component))
            continue;
        const int priority = element->LayoutPriority();
        // Skipped before reading, as a lower priority cannot win once a value is found.
        if (found && priority < best)
            continue;
        const float candidate = read(*element);
        // Written as a negation so that NaN is rejected along with negative values. A rejected
        // element leaves the best priority alone, which lets lower ones fill in.
        if (!(candidate >= 0.0f))
            continue;
        if (!found || priority > best) {
            value = candidate;
            best = priority;
            found = true;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                  : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // Minimum and preferred may come from different components, so a minimum of 120 lifts a
    // preferred size of 100 to 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    GameObject* owner = rect.GetGameObject();
    // Without an object there is nothing to place, so it counts as ignored.
    if (!owner)
        return true;
    for (std::size_t i = 0; i < owner->ComponentCount(); ++i) {
        Component* component = owner->ComponentAt(i);
        auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component);
        if (ignorer && IsOn(component) && ignorer->IgnoreLayout())
            return true;
    }
    return false;
}

}  // namespace engine
