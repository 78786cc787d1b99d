#pragma once

#include "commands/setters/RendererSetColorTint.h"

// The sprite renderer's name for the renderer tint: the same command (the
// engine's sprites carry their tint themselves, so there is nothing to add).
template <typename T>
class SpriteRendererSetColorTint : public RendererSetColorTint<T> {
public:
    using RendererSetColorTint<T>::RendererSetColorTint;
};
