#pragma once

#include "presentation/PowerUpDizVisual.h"

// The picture of a blackhole (and the base of the super blackhole's and the
// baby bomb's): it explodes in place and its targets break in rings, later the
// further they are.
class BlackholeDizVisual : public PowerUpDizVisual {
public:
    static constexpr float _DELAY_BETWEEN_ITEM_HITS = 0.085f;
    static constexpr float _DELAY_BEFORE_EXPLOSION = 0.1f;
    // Each ring waits this share of the stagger longer than the one inside it.
    static constexpr float RING_SPREAD = 1.3f;

    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Blackhole_Create;
    }
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
};
