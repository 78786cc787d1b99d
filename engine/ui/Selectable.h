#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class Graphic;

// The tints of a control's states (multiplied by ColorMultiplier) and how long
// a change fades.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The pictures a control shows instead of its image's sprite in each state;
// an empty one keeps the sprite.
struct SpriteState {
    std::optional<Sprite> highlightedSprite;
    std::optional<Sprite> pressedSprite;
    std::optional<Sprite> disabledSprite;
};

// The base of the controls a pointer works (buttons, toggles, text fields):
// whether it takes input, and how its target graphic shows the state it is in
// (normal, highlighted while a pointer is over it, pressed, disabled). A
// control takes input when it is interactable, active and enabled, and no
// canvas group above it says otherwise. Without a target graphic set, the
// graphic on its own object is the target.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable, active and enabled, and allowed by the canvas groups above.
    bool IsInteractable() const;

    Transition GetTransition() const { return _transition; }
    void SetTransition(Transition transition);
    Graphic* TargetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    const SpriteState& GetSpriteState() const { return _spriteState; }
    void SetSpriteState(const SpriteState& state);

    SelectionState CurrentSelectionState() const { return _state; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shows the current state on the target graphic (at once, or fading).
    void Refresh(bool instant);

private:
    SelectionState Evaluate() const;
    void ApplyState(SelectionState state, bool instant);

    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    Ref<Graphic> _targetGraphic;
    ColorBlock _colors;
    SpriteState _spriteState;
    bool _pointerInside = false;
    bool _pointerDown = false;
    SelectionState _state = SelectionState::Normal;
    bool _applied = false;
};

}  // namespace engine
