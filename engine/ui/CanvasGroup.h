#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

// Settings for a whole subtree of UI: its alpha multiplies every graphic's
// alpha below it (groups nest by multiplying), `Interactable` off makes every
// control below it non-interactable, `BlocksRaycasts` off lets pointers pass
// through every graphic below it. A group that ignores parent groups starts
// afresh. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    CanvasGroup();

    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

    // Whether the groups at and above `object` let its controls take input.
    static bool AllowsInteraction(const GameObject* object);
    // Whether they let pointers hit its graphics.
    static bool AllowsRaycasts(const GameObject* object);
    // The product of their alphas.
    static float CombinedAlpha(const GameObject* object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
