/*
 * Stores layout overrides and bumps the shared layout revision when they may have changed. The six
 * size setters share one helper that bumps on a real difference; priority, the ignore flag,
 * enabling and disabling bump without comparing.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRevision.h"

namespace engine {

namespace {
void Set(float& field, float value) {
    // Writing the same size every frame therefore causes no new layout.
    if (field == value)
        return;
    field = value;
    LayoutRevision::Bump();
}
}  // namespace

void LayoutElement::SetMinWidth(float value) {
    Set(_minWidth, value);
}
void LayoutElement::SetMinHeight(float value) {
    Set(_minHeight, value);
}
void LayoutElement::SetPreferredWidth(float value) {
    Set(_preferredWidth, value);
}
void LayoutElement::SetPreferredHeight(float value) {
    Set(_preferredHeight, value);
}
void LayoutElement::SetFlexibleWidth(float value) {
    Set(_flexibleWidth, value);
}
void LayoutElement::SetFlexibleHeight(float value) {
    Set(_flexibleHeight, value);
}

// Bumps even when the priority is unchanged, unlike the size setters.
void LayoutElement::SetLayoutPriority(int priority) {
    _priority = priority;
    LayoutRevision::Bump();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    _ignoreLayout = ignore;
    LayoutRevision::Bump();
}

void LayoutElement::OnEnable() {
    LayoutRevision::Bump();
}

void LayoutElement::OnDisable() {
    LayoutRevision::Bump();
}

}  // namespace engine
