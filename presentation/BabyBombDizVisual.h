#pragma once

#include "presentation/BlackholeDizVisual.h"

// The picture of a baby bomb: a blackhole's timing and pop-in, with an
// explosion and a sound of its own.
class BabyBombDizVisual : public BlackholeDizVisual {
public:
    const char* EffectPrefabPath() const override { return "BabyBombDizExplosion"; }
    AudioPlayer::SFX_IDs ExplosionSFX() const override {
        return AudioPlayer::SFX_IDs::BabyBomb_Trigger;
    }
};
