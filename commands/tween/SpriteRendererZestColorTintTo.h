#pragma once

#include "commands/tween/ZestCommand.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/EaseType.h"

// Tints the colour of a sprite renderer or a UI image (or of any object whose
// class registered a "color" property with the tween library) to a colour. With
// `inRelative` the target is the object's colour when the command is built plus
// `inColor`, channel by channel; that needs a sprite renderer or a UI image,
// anything else throws ArgumentException.
class SpriteRendererZestColorTintTo : public ZestCommand<engine::Color> {
public:
    SpriteRendererZestColorTintTo(engine::Object* imageObject, const engine::Color& inColor,
                                  float inDuration,
                                  engine::EaseType inEaseType = engine::EaseType::Linear,
                                  bool inRelative = false, float inDelay = 0.0f,
                                  bool inCompletion = true);

    const engine::Color& TintColor() const { return _tintColor; }

private:
    engine::Color _tintColor;
};
