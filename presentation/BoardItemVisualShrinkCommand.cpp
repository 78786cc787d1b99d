/*
 * Scales a visual to zero with one tween and reports the end through a driver token that the tween
 * owns. Execute begins the driver's run and the tween together; a normal end and a lost tween both
 * lead to Finish. StopTween undoes both, and serves a restart, a cancel and the destructor.
 */
#include "presentation/BoardItemVisualShrinkCommand.h"

#include <utility>

#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "presentation/BoardItemVisual.h"

using KeloDesignPatterns::Command::CommandDriver;

BoardItemVisualShrinkCommand::BoardItemVisualShrinkCommand(BoardItemVisual* boardItemVisual)
    : _boardItemVisual(boardItemVisual) {}

BoardItemVisualShrinkCommand::~BoardItemVisualShrinkCommand() {
    // The callbacks capture a plain `this`, so a tween still playing must not call back after the
    // command is gone.
    StopTween();
}

void BoardItemVisualShrinkCommand::Execute() {
    // A second Execute shrinks again from the size the visual has now.
    StopTween();
    BoardItemVisual* visual = _boardItemVisual.Get();
    engine::Transform* transform = visual ? visual->GetTransform() : nullptr;
    if (!transform || !engine::TweenManager::Instance()) {
        OnComplete();
        return;
    }
    auto tween = engine::Tweens::ScaleLocal(transform, engine::Vector3::Zero(),
                                            BoardItemVisual::REMOVAL_SHRINK_DURATION);
    tween->SetEase(engine::EaseType::BackIn);
    // The tween owns the token: dropped unfinished, it ends the run.
    auto token =
        engine::MakePooled<CommandDriver::Token>(_driver.Begin(SharedSelf(), [this] { Finish(); }));
    // Taken before the move below empties `token`; it stays valid while the tween holds the token.
    CommandDriver::Token* run = token.get();
    tween->SetOnComplete(
        [this, run](engine::Tween&) {
            if (run->Finish())
                Finish();
        },
        std::move(token));
    _tween = tween;
    tween->Play();
}

void BoardItemVisualShrinkCommand::Finish() {
    _tween.reset();
    OnComplete();
}

void BoardItemVisualShrinkCommand::StopTween() {
    // Ended before the kill, because a token dropped during a run would count as its end.
    _driver.End();
    if (std::shared_ptr<engine::Tween> tween = _tween.lock()) {
        if (tween->IsPlaying())
            tween->Kill();
    }
    _tween.reset();
}

void BoardItemVisualShrinkCommand::Cancel() {
    StopTween();
    Command::Cancel();
}
