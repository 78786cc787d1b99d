#pragma once

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/EaseType.h"

// Tints a sprite renderer's colour over a duration and completes when the tween
// ends; a renderer that is gone completes the command at once. Cancelling does
// not stop the tween.
class GameObjectSpriteColorTint : public KeloDesignPatterns::Command::Command {
public:
    GameObjectSpriteColorTint(engine::SpriteRenderer* inRenderer, float inDuration,
                              const engine::Color& inColor,
                              engine::EaseType inEase = engine::EaseType::SineIn);

    void Execute() override;

private:
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Color _tintColor;
    float _duration;
    engine::EaseType _tintEase;
    KeloDesignPatterns::Command::CommandDriver _driver;
};
