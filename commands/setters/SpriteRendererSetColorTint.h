#pragma once

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "commands/setters/ColorTintTween.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/EaseType.h"

// Tints the colour of a renderer of type T (any class that registered a
// "color" property with the tween library) over a duration; completes when the
// tween ends, at once when the renderer is gone. Cancelling does not stop the
// tween.
template <typename T>
class SpriteRendererSetColorTint : public KeloDesignPatterns::Command::Command {
public:
    SpriteRendererSetColorTint(T* inRenderer, float inDuration, const engine::Color& inColor,
                               engine::EaseType inEase = engine::EaseType::SineIn)
        : _renderer(inRenderer), _tintColor(inColor), _duration(inDuration), _tintEase(inEase) {}

    void Execute() override {
        T* renderer = _renderer.Get();
        if (!renderer || !ColorTintTween::Play(_driver, SharedSelf(), renderer, _tintColor,
                                               _duration, _tintEase, [this] { OnComplete(); }))
            OnComplete();
    }

private:
    engine::Ref<T> _renderer;
    engine::Color _tintColor;
    float _duration;
    engine::EaseType _tintEase;
    KeloDesignPatterns::Command::CommandDriver _driver;
};
