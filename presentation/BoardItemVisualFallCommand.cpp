#include "presentation/BoardItemVisualFallCommand.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenInterpolation.h"
#include "engine/tween/TweenManager.h"
#include "foundation/routines/CoroutineRunner.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualAnimationPhase.h"

using KeloDesignPatterns::Command::CommandDriver;

namespace {

constexpr std::size_t INITIAL_STEP_ROOM = 4;

}  // namespace

// The motion of one step: the world position on a straight line (linear), and
// the local scale back to one with the growth's own ease when the step
// regrows. One tween for both: they share target, start and duration, as the
// two tweens of a parallel would. It carries the run's token, so a tween the
// library drops without completing it ends the fall like a tween command.
class BoardItemVisualFallCommand::StepTween final : public engine::Tween {
public:
    StepTween(engine::Transform* target, const Step& step, CommandDriver::Token token)
        : Tween(target, "Transform", step.duration),
          _transform(target),
          _to(step.target),
          _regrows(step.regrows),
          _token(std::move(token)) {
        SetEase(engine::EaseType::Linear);
    }

    // The run was still on: the fall goes on.
    bool EndRun() {
        // Released here, so the next step's run reuses the driver's state.
        CommandDriver::Token token = std::move(_token);
        return token.Finish();
    }

protected:
    void CaptureStart() override {
        _fromPosition = _transform->Position();
        _fromScale = _transform->LocalScale();
    }

    void Apply(float eased) override {
        if (_regrows) {
            const float grown = engine::Ease::Evaluate(GROWTH_EASE, Elapsed(), Duration());
            _transform->SetLocalScale(
                engine::TweenInterpolate(_fromScale, engine::Vector3::One(), grown));
        }
        _transform->SetPosition(engine::TweenInterpolate(_fromPosition, _to, eased));
    }

private:
    static constexpr engine::EaseType GROWTH_EASE = engine::EaseType::BackOut;

    engine::Transform* _transform;
    engine::Vector3 _to;
    engine::Vector3 _fromPosition;
    engine::Vector3 _fromScale;
    bool _regrows;
    CommandDriver::Token _token;
};

BoardItemVisualFallCommand::BoardItemVisualFallCommand(engine::Transform* moved) : _moved(moved) {}

BoardItemVisualFallCommand::~BoardItemVisualFallCommand() {
    StopStep();
}

void BoardItemVisualFallCommand::AddStep(float spawnDelay, const engine::Vector3& target,
                                         float duration, bool regrows) {
    // Most falls are a few cells: one block for them, not a growth per step.
    if (_steps.empty())
        _steps.reserve(INITIAL_STEP_ROOM);
    _steps.push_back(Step{spawnDelay, target, duration, regrows});
}

void BoardItemVisualFallCommand::SetLanding(BoardItemVisual& visual,
                                            std::shared_ptr<BoardItemVisualAnimationPhase> phase,
                                            KeloDesignPatterns::Command::CommandPtr bounce,
                                            float settleSeconds) {
    _visual.Reset(&visual);
    _phase = std::move(phase);
    _bounce = std::move(bounce);
    _settleSeconds = settleSeconds;
}

void BoardItemVisualFallCommand::Execute() {
    // A second Execute plays the path again from its first step.
    StopStep();
    _next = 0;
    _delayDone = false;
    _landingStarted = false;
    PlaySteps();
}

void BoardItemVisualFallCommand::PlaySteps() {
    while (_next < _steps.size()) {
        const Step& step = _steps[_next];
        if (!_delayDone) {
            _delayDone = true;
            if (StartDelay(step.spawnDelay))
                return;
        }
        if (StartMove(step))
            return;
        ++_next;
        _delayDone = false;
    }
    if (!_landingStarted) {
        _landingStarted = true;
        if (_bounce) {
            _bounce->Execute();
            if (StartDelay(_settleSeconds))
                return;
        }
    }
    Land();
    OnComplete();
}

void BoardItemVisualFallCommand::Land() {
    if (BoardItemVisual* visual = _visual.Get())
        visual->OnMoveGroupLanded(_phase);
    else if (_phase)
        _phase->RemoveVisualFromPhase(_visual.Raw());
}

bool BoardItemVisualFallCommand::StartDelay(float delay) {
    // No time (or no number of seconds at all) is no wait.
    if (!(delay > 0.0f) || std::isnan(delay))
        return false;
    KeloUtilities::CoroutineRunner* runner = KeloUtilities::CoroutineRunner::Instance();
    engine::GameObject* host = runner ? runner->GetGameObject() : nullptr;
    // Without a runner to time it the delay is over at once, as a wait's is.
    if (!host || !host->ActiveInHierarchy())
        return false;
    CommandDriver::Token token = _driver.Begin(SharedSelf(), [this] { OnDelayOver(); });
    engine::RoutineHandle started =
        runner->StartRoutine(DelayRoutine(this, std::move(token), delay));
    if (!started.IsDone())
        _delayRoutine = std::move(started);
    return true;
}

engine::Routine BoardItemVisualFallCommand::DelayRoutine(BoardItemVisualFallCommand* self,
                                                         CommandDriver::Token token, float delay) {
    co_await engine::WaitForSeconds{delay};
    // `self` lives as long as the token.
    if (token.Finish())
        self->OnDelayOver();
}

void BoardItemVisualFallCommand::OnDelayOver() {
    _delayRoutine = {};
    // Its time is up with its host: the step moves on as after the delay.
    PlaySteps();
}

bool BoardItemVisualFallCommand::StartMove(const Step& step) {
    engine::Transform* moved = _moved.Get();
    // Nothing to move, or nothing to move it with: the step is over.
    if (!moved || !engine::TweenManager::Instance())
        return false;
    auto tween = engine::MakePooled<StepTween>(
        moved, step, _driver.Begin(SharedSelf(), [this] { OnDropped(); }));
    tween->SetOnComplete(
        [this](engine::Tween& ended) { OnMoveOver(static_cast<StepTween&>(ended)); });
    _tween = tween;
    tween->Play();
    return true;
}

void BoardItemVisualFallCommand::OnMoveOver(StepTween& tween) {
    // The tween's token holds this command alive; ending the run releases it,
    // which may be the last owner.
    KeloDesignPatterns::Command::CommandPtr keepAlive = SharedSelf();
    if (!tween.EndRun())
        return;
    _tween.reset();
    ++_next;
    _delayDone = false;
    PlaySteps();
}

void BoardItemVisualFallCommand::OnDropped() {
    _tween.reset();
    // The library drops a tween of a destroyed target (its watchdog); any
    // other drop (a scene load) stops the fall where it stands.
    if (!_moved) {
        // The visual is gone: there is nothing left to move.
        _next = _steps.size();
        _landingStarted = true;
        Land();
        OnComplete();
        return;
    }
    Command::Cancel();
}

void BoardItemVisualFallCommand::StopStep() {
    _driver.End();
    if (std::shared_ptr<engine::Tween> tween = _tween.lock()) {
        if (tween->IsPlaying())
            tween->Kill();
    }
    _tween.reset();
    if (_delayRoutine.IsValid())
        _delayRoutine.Stop();
    _delayRoutine = {};
}

void BoardItemVisualFallCommand::Cancel() {
    StopStep();
    Command::Cancel();
}
