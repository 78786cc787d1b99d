/*
 * Works out one selection state from a few flags and shows it on the target graphic. Pointer
 * handlers and setters change a flag or setting, then call Refresh, which evaluates the state and
 * calls ApplyState if there is something new to show. _applied says whether the graphic already
 * shows _state under the current settings; code that changes a setting must clear it, or Refresh
 * would take an unchanged state as done.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    // Without this a control disabled in mid-press would come back pressed when made interactable
    // again.
    if (!interactable)
        _pointerDown = false;
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTransition(Transition transition) {
    // Tinting does not touch the override sprite, so one left by SpriteSwap has to go before the
    // transition changes.
    if (_transition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(_targetGraphic.Get()))
            image->SetOverrideSprite(std::nullopt);
    }
    _transition = transition;
    _applied = false;
    Refresh(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    _targetGraphic.Reset(graphic);
    _applied = false;
    Refresh(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    _applied = false;
    Refresh(true);
}

void Selectable::SetSpriteState(const SpriteState& state) {
    _spriteState = state;
    _applied = false;
    Refresh(true);
}

void Selectable::Awake() {
    if (!_targetGraphic)
        _targetGraphic.Reset(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    _applied = false;
    Refresh(true);
}

void Selectable::OnDisable() {
    // Forgotten so that the control is neither pressed nor highlighted when enabled again.
    // ApplyState is then called directly because Refresh returns early for an inactive component.
    _pointerDown = false;
    _pointerInside = false;
    // Leave the graphic looking normal, as a disabled component no longer
    // speaks for it.
    ApplyState(SelectionState::Normal, true);
    _applied = false;
}

void Selectable::Update() {
    // Canvas groups above say nothing when they change; follow them here.
    Refresh(false);
}

Selectable::SelectionState Selectable::Evaluate() const {
    // The order ranks the states: pressed beats highlighted, so a control held down stays pressed
    // after the pointer slides off it.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pointerDown)
        return SelectionState::Pressed;
    if (_pointerInside)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Refresh(bool instant) {
    if (!IsActiveAndEnabled())
        return;
    const SelectionState state = Evaluate();
    // Keeps the call from Update from restarting the fade on each frame.
    if (_applied && state == _state)
        return;
    _state = state;
    ApplyState(state, instant);
    _applied = true;
}

void Selectable::ApplyState(SelectionState state, bool instant) {
    Graphic* target = _targetGraphic.Get();
    if (!target)
        return;
    switch (_transition) {
        case Transition::None:
            break;
        case Transition::ColorTint: {
            Color tint = state == SelectionState::Highlighted ? _colors.highlightedColor
                         : state == SelectionState::Pressed   ? _colors.pressedColor
                         : state == SelectionState::Disabled  ? _colors.disabledColor
                                                              : _colors.normalColor;
            tint = tint * _colors.colorMultiplier;
            target->CrossFadeColor(tint, instant ? 0.0f : _colors.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            auto* image = dynamic_cast<Image*>(target);
            if (!image)
                break;
            // The last choice is a temporary, so the whole expression yields a copy, which this
            // reference keeps alive.
            const std::optional<Sprite>& swap =
                state == SelectionState::Highlighted ? _spriteState.highlightedSprite
                : state == SelectionState::Pressed   ? _spriteState.pressedSprite
                : state == SelectionState::Disabled  ? _spriteState.disabledSprite
                                                     : std::optional<Sprite>();
            image->SetOverrideSprite(swap);
            break;
        }
    }
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable())
        return;
    _pointerDown = true;
    Refresh(false);
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left)
        return;
    // There is no IsInteractable check here: a release has to end the press even if a canvas group
    // has blocked the control meanwhile.
    _pointerDown = false;
    Refresh(false);
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Recorded even while interaction is refused, so the highlight can appear once it is allowed.
    _pointerInside = true;
    Refresh(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _pointerInside = false;
    Refresh(false);
}

}  // namespace engine
