#pragma once

#include <array>
#include <functional>
#include <vector>

#include "commands/motion/RenderPingPongColorAnimator.h"
#include "engine/core/Ref.h"
#include "flow/ui/ITutorialHighlightable.h"
#include "presentation/swatches/HighlightableInnerSwatchSprite.h"
#include "presentation/swatches/SwatchCell.h"

// A cell of a hint's outline: its corners flash while it is shown, and while a tutorial
// is in action its four highlight pieces cut the hinted cells out of the tutorial's
// dimming. Going back to its pool (being disabled) stops the hint.
class HintsSwatchCell : public SwatchCell, public ITutorialHighlightable {
public:
    std::vector<engine::Ref<RenderPingPongColorAnimator>> _cornerColorAnimator;
    engine::Ref<HighlightableInnerSwatchSprite> _tlTutorialHighlightSwatch;
    engine::Ref<HighlightableInnerSwatchSprite> _trTutorialHighlightSwatch;
    engine::Ref<HighlightableInnerSwatchSprite> _brTutorialHighlightSwatch;
    engine::Ref<HighlightableInnerSwatchSprite> _blTutorialHighlightSwatch;
    // Whether a tutorial is in action, asked each time a hint is shown or stopped; the
    // grid that lays the cell out passes its own. Unset: no tutorial.
    std::function<bool()> tutorialInAction;

    void SetSwatches(SquareGridNeighborDirection mask) override;
    void PlayHint();
    void StopHint();
    void HighlightForTutorial() override;
    void UnHighlightForTutorial() override;

protected:
    // Going inactive (back to the pool) stops the hint.
    void HandleDeactivated() override;

private:
    bool IsTutorialInAction() const;
    std::array<HighlightableInnerSwatchSprite*, 4> TutorialHighlightSwatches() const;
    void SetTutorialHighlightsActive(bool active);
};
