/*
 * Runs four walks over a tree: calculate and control horizontally, then the same vertically.
 * Calculation visits children before their parent, control visits the parent first, and both leave
 * out inactive branches and components that are off. The elements and controllers keep the results
 * between walks; nothing is stored here.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Components that are not behaviours have no enabled state and count as on while alive and not
// marked for destruction.
bool IsOn(Component* component) {
    if (!component->IsAlive() || component->IsDestroyRequested())
        return false;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component))
        return behaviour->IsActiveAndEnabled();
    return true;
}

}  // namespace

void LayoutRebuilder::RebuildTree(RectTransform& root) {
    GameObject* object = root.GetGameObject();
    if (!object || !object->ActiveInHierarchy())
        return;
    Calculate(*object, true);
    Control(*object, true);
    Calculate(*object, false);
    Control(*object, false);
}

void LayoutRebuilder::Calculate(GameObject& object, bool horizontal) {
    if (!object.ActiveInHierarchy())
        return;
    // Children go first because a group's own request is built from what its children ask for.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Calculate(*object.ChildAt(i), horizontal);
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        if (!element || !IsOn(component))
            continue;
        Guarded("Layout", [&] {
            if (horizontal) {
                element->CalculateLayoutInputHorizontal();
            } else {
                element->CalculateLayoutInputVertical();
            }
        });
    }
}

void LayoutRebuilder::Control(GameObject& object, bool horizontal) {
    // An object without a rectangle ends the walk for its whole branch here, whereas the
    // calculation walk still passes through it.
    if (!object.ActiveInHierarchy() || !dynamic_cast<RectTransform*>(object.GetTransform()))
        return;
    std::vector<ILayoutController*> controllers;
    // Pass 0 takes the self controllers and pass 1 the rest, so an object has settled its own size
    // before it divides that size among its children.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* component = object.ComponentAt(i);
            auto* controller = dynamic_cast<ILayoutController*>(component);
            if (controller && IsOn(component) && controller->IsSelfController() == (pass == 0))
                controllers.push_back(controller);
        }
    }
    for (ILayoutController* controller : controllers) {
        Guarded("Layout", [&] {
            if (horizontal) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        });
    }
    // Comes after this object's controllers, since they may have just resized the children that
    // now lay out their own.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Control(*object.ChildAt(i), horizontal);
}

}  // namespace engine
