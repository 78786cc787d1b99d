#include "presentation/swatches/HintsSwatchCell.h"

#include "engine/core/GameObject.h"

bool HintsSwatchCell::IsTutorialInAction() const {
    return tutorialInAction && tutorialInAction();
}

std::array<HighlightableInnerSwatchSprite*, 4> HintsSwatchCell::TutorialHighlightSwatches() const {
    return {_tlTutorialHighlightSwatch.Get(), _trTutorialHighlightSwatch.Get(),
            _brTutorialHighlightSwatch.Get(), _blTutorialHighlightSwatch.Get()};
}

void HintsSwatchCell::SetSwatches(SquareGridNeighborDirection mask) {
    SwatchCell::SetSwatches(mask);
    if (IsTutorialInAction()) {
        // The highlight pieces sit unturned in the cell, so they take the mask as given.
        for (HighlightableInnerSwatchSprite* swatch : TutorialHighlightSwatches()) {
            if (swatch)
                swatch->SetNeighborStates(mask);
        }
    }
    PlayHint();
}

void HintsSwatchCell::PlayHint() {
    for (const engine::Ref<RenderPingPongColorAnimator>& animator : _cornerColorAnimator) {
        if (RenderPingPongColorAnimator* alive = animator.Get())
            alive->StartFlash();
    }
    if (IsTutorialInAction())
        HighlightForTutorial();
}

void HintsSwatchCell::StopHint() {
    for (const engine::Ref<RenderPingPongColorAnimator>& animator : _cornerColorAnimator) {
        if (RenderPingPongColorAnimator* alive = animator.Get())
            alive->StopFlash(true);
    }
    // Always, not only while a tutorial runs: a tutorial that ended while this cell was
    // shown would otherwise leave its masks on in the pool and cut holes in the next
    // tutorial's dimming wherever the cell is spawned again.
    UnHighlightForTutorial();
}

void HintsSwatchCell::HighlightForTutorial() {
    SetTutorialHighlightsActive(true);
}

void HintsSwatchCell::UnHighlightForTutorial() {
    SetTutorialHighlightsActive(false);
}

void HintsSwatchCell::SetTutorialHighlightsActive(bool active) {
    for (HighlightableInnerSwatchSprite* swatch : TutorialHighlightSwatches()) {
        if (swatch)
            swatch->GetGameObject()->SetActive(active);
    }
}

void HintsSwatchCell::HandleDeactivated() {
    StopHint();
}
