#include "commands/motion/RenderPingPongColorAnimator.h"

#include "commands/effects/EaseBounceQRB.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

RenderPingPongColorAnimator::RenderPingPongColorAnimator(const engine::Color& flashColor,
                                                         float duration, engine::EaseType ease,
                                                         bool startHidden)
    : _flashColor(flashColor), _duration(duration), _ease(ease), _startHidden(startHidden) {
    engine::Ease::Validate(ease);
    EaseBounceQRB::Register();
}

RenderPingPongColorAnimator::Solver& RenderPingPongColorAnimator::RendererSolver() {
    if (!_rendererSolver.graphic && !_rendererSolver.sprite && GetGameObject()) {
        _rendererSolver.graphic = GetGameObject()->GetComponent<engine::Graphic>();
        if (!_rendererSolver.graphic)
            _rendererSolver.sprite = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    }
    return _rendererSolver;
}

std::optional<engine::Color> RenderPingPongColorAnimator::ReadColor() {
    Solver& solver = RendererSolver();
    if (engine::Graphic* graphic = solver.graphic.Get())
        return graphic->GetColor();
    if (engine::SpriteRenderer* sprite = solver.sprite.Get())
        return sprite->GetColor();
    return std::nullopt;
}

void RenderPingPongColorAnimator::WriteColor(const engine::Color& color) {
    Solver& solver = RendererSolver();
    if (engine::Graphic* graphic = solver.graphic.Get()) {
        graphic->SetColor(color);
    } else if (engine::SpriteRenderer* sprite = solver.sprite.Get()) {
        sprite->SetColor(color);
    }
}

float RenderPingPongColorAnimator::EasedAt(float t) const {
    // Without a duration there is no sweep: the start until time moves, then
    // the end (so a fade back still lands on the start colour).
    if (!(_duration > 0.0f))
        return t > 0.0f ? 1.0f : 0.0f;
    // The ease table clamps the time to the duration, so the progress is
    // always a number.
    return engine::Ease::Evaluate(_ease, t, _duration);
}

void RenderPingPongColorAnimator::ApplyTime(float t) {
    _currentTime = t;
    _progress = EasedAt(t);
    WriteColor(engine::Color::Lerp(_startColor, _endColor, engine::Mathf::Clamp01(_progress)));
}

void RenderPingPongColorAnimator::StartFlash() {
    if (_isFlashing)
        return;
    const std::optional<engine::Color> current = ReadColor();
    // Mid fade-back the renderer shows a blend; the colour to return to is
    // still the one from before the first flash.
    if (!_isResetting)
        _startColor = current.value_or(engine::Color::White());
    _isResetting = false;
    _startTime = engine::Time::ElapsedTime();
    _isFirstFlash = true;
    _currentTime = 0.0f;
    _endColor = _flashColor;
    _isFlashing = true;
    WriteColor(_startHidden ? _startColor.WithAlpha(0.0f) : _startColor);
}

void RenderPingPongColorAnimator::StopFlash(bool snap) {
    // Nothing to stop: an animator that never flashed has no colour to go back to, and
    // writing one would paint its renderer black (pooled objects are stopped as they are
    // put away, before they ever flash).
    if (!_isFlashing && !_isResetting)
        return;
    _isFlashing = false;
    if (snap) {
        _isResetting = false;
        WriteColor(_startColor);
        return;
    }
    _currentTime = 1.0f;
    _endColor = ReadColor().value_or(_startColor);
    _isResetting = true;
}

void RenderPingPongColorAnimator::Update() {
    const float delta = engine::Time::DeltaTime();
    if (_isResetting) {
        const float t = _currentTime - delta;
        ApplyTime(engine::Mathf::Clamp01(t));
        if (_currentTime <= 0.0f)
            _isResetting = false;
    }
    if (!_isFlashing)
        return;
    if (_startHidden && _isFirstFlash) {
        if (_currentTime < _duration) {
            _progress = EasedAt(_currentTime);
            WriteColor(engine::Color::Lerp(_startColor.WithAlpha(0.0f), _endColor,
                                           engine::Mathf::Clamp01(_progress)));
            _currentTime += delta;
            return;
        }
        _isFirstFlash = false;
        _currentTime = _duration;
    }
    const float now = engine::Time::ElapsedTime();
    ApplyTime(engine::Mathf::PingPong(now, _duration));
    if (_isFirstFlash && now - _startTime >= _duration)
        _isFirstFlash = false;
}
