#pragma once

#include "engine/math/Color.h"

namespace engine {
class GameObject;
}  // namespace engine

// The effect templates of the board's items, under "Prefabs/Gameplay/Effects/":
// bursts of particles (a soft flash, shards, sparkles, crumbs, leaves,
// splinters, links) that play each time a pooled effect object is activated.
class BoardEffectTemplates {
public:
    // The child of an effect that takes the colour of what broke.
    static constexpr const char* TINTED_CHILD = "Shards";
    // Effects draw over davi and tiles, under a visual flying to the HUD.
    static constexpr int EFFECT_SORTING_ORDER = 5;

    static void Register();
    // Tints the effect's coloured part for the next burst.
    static void TintBurst(engine::GameObject& effect, const engine::Color& color);
};
