#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/EaseType.h"
#include "engine/ui/Graphic.h"

// Flashes its object's colour (its UI graphic's, else its sprite renderer's)
// between the colour it had and a flash colour, sweeping one way per `duration`
// seconds. The sweep follows the shared game clock, so every animator with the
// same duration flashes in step with the others (the board's hint cells).
//
// Idle -> flashing (StartFlash) -> idle (StopFlash with snap) or resetting
// (StopFlash without, a fade back within one second) -> idle. The progress is
// always eased on a clamped 0..1, so no colour ever becomes NaN; a duration of
// zero or less has no sweep and keeps the colour it started from.
class RenderPingPongColorAnimator : public engine::Behaviour {
public:
    RenderPingPongColorAnimator(const engine::Color& flashColor, float duration,
                                engine::EaseType ease = engine::EaseType::Linear,
                                bool startHidden = false);

    // Starts flashing from the current colour; nothing while flashing. A flash
    // started during a fade back keeps the colour from before the first flash.
    void StartFlash();
    // Stops: with `snap` back to the colour before the flash at once, else
    // fading back to it. Nothing when it is neither flashing nor fading back.
    void StopFlash(bool snap);

    bool IsFlashing() const { return _isFlashing; }
    bool IsResetting() const { return _isResetting; }
    float Progress() const { return _progress; }

protected:
    void Update() override;

private:
    // The colour accessor: the object's UI graphic, else its sprite renderer,
    // looked up on first use and again while missing.
    struct Solver {
        engine::Ref<engine::Graphic> graphic;
        engine::Ref<engine::SpriteRenderer> sprite;
    };
    Solver& RendererSolver();
    std::optional<engine::Color> ReadColor();
    void WriteColor(const engine::Color& color);
    // Sets the time, the eased progress at it and the colour between start and end.
    void ApplyTime(float t);
    float EasedAt(float t) const;

    engine::Color _flashColor;
    float _duration;
    engine::EaseType _ease;
    bool _startHidden;
    Solver _rendererSolver;
    engine::Color _startColor;
    engine::Color _endColor;
    float _progress = 0.0f;
    bool _isFlashing = false;
    float _currentTime = 0.0f;
    bool _isResetting = false;
    bool _isFirstFlash = false;
    float _startTime = 0.0f;
};
