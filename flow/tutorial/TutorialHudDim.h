#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {
class RectTransform;
class SpriteMask;
}  // namespace engine

// The tutorial's dimming over the HUD: the board has its own dimming in the world, which
// the HUD is drawn over, so this dims the HUD's controls one rectangle each and leaves
// out every control whose tutorial mask is on (the one a step points at). Its colour's
// alpha is animated with the board's dimming.
class TutorialHudDim : public engine::MaskableGraphic {
public:
    // A HUD control, and the mask its highlight for a tutorial switches on (may be null:
    // the control is then always dimmed).
    struct Target {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::SpriteMask> highlight;
        // The corners' radius in canvas units, as the control is drawn; half the
        // smaller side or more makes a round control's disc.
        float cornerRadius = 0.0f;
    };
    // How many points each rounded corner is drawn with.
    static constexpr int CORNER_POINTS = 10;

    void SetTargets(std::vector<Target> targets);
    // The rectangles dimmed now, in this graphic's local space.
    std::vector<engine::Rect> DimmedRects() const;

protected:
    void OnPopulateMesh(engine::VertexHelper& vertices) override;
    // Follows the controls' places and highlights; rebuilt only when they changed.
    void LateUpdate() override;

private:
    // The dimmed rectangles with their corner radii (in local units).
    std::vector<std::pair<engine::Rect, float>> Dimmed() const;

    std::vector<Target> _targets;
    std::vector<engine::Rect> _shown;
};
