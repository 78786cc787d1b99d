#pragma once

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "commands/setters/ColorTintTween.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/EaseType.h"

// Tints a renderer of type T over a duration; completes when the tween ends, at
// once when the renderer is gone. Cancelling does not stop the tween.
//
// The engine's renderers carry their tint themselves rather than in a shared
// material, so the tween drives the renderer's own "color" property (T must
// have registered one with the tween library).
template <typename T>
class RendererSetColorTint : public KeloDesignPatterns::Command::Command {
public:
    RendererSetColorTint(T* inRenderer, float inDuration, const engine::Color& inColor,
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
