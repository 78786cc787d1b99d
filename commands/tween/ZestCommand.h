#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "commands/core/SharedAction.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Guard.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

template <typename T = void>
class ZestCommand;

// The untyped base of every tween command, written ZestCommand<> (a class and a
// class template cannot share a name): a command whose whole work is one tween.
template <>
class ZestCommand<void> : public KeloDesignPatterns::Command::Command {
public:
    void Execute() override = 0;

protected:
    ZestCommand() = default;

    // "Zest Command Execution Failure" line: the tween manager is missing, or
    // the target is.
    static void LogExecutionFailure(bool managerMissing, const std::string& targetName);
    // The tween's target as the failure line names it.
    static std::string DescribeTarget(const engine::Tween& tween);
    static void LogAlreadyPlayed(const std::string& targetName);
};

// A command that runs one tween of the tween library (engine/tween) over a value
// of type T. Concrete commands build the tween in their constructor and hand it
// to SetupTween; nothing moves before Execute, and the tween reads its start
// value when it starts (at Execute, or when its delay ends).
//
// A waiting command completes when its tween ends, after the callback; a command
// that does not wait completes inside Execute, before its tween starts, and the
// callback runs when the tween ends. Cancelling stops the tween where it stands,
// without its end value and without the callback.
//
// A tween can also be stopped by the library itself. One killed by the watchdog
// because its target was destroyed ends like a command whose target is missing at
// Execute: the callback runs and the command completes. One stopped otherwise (on
// a scene load, or killed by other code) ends the command as a cancel. Both
// happen on the next frame, so no parent or queue waits on a tween that is gone.
// While the application shuts down the command is abandoned instead
// (Command::Abandon).
template <typename T>
class ZestCommand : public ZestCommand<void> {
public:
    using TweenType = engine::ValueTween<T>;

    void Execute() override;
    void Cancel() override;

    // The tween ended: runs the callback, then completes if the command waits
    // (or its target is missing).
    void CompleteCommand();
    // True when there is a tween and it was given no target object at all; a
    // target destroyed since is not detected here.
    bool IsTargetNull() const { return _zestTween && !_zestTween->HasTarget(); }

    const std::shared_ptr<TweenType>& ZestTween() const { return _zestTween; }
    bool WaitsForCompletion() const { return _waitForCompletion; }
    // Built on first request: most commands never need it, and naming the
    // target costs a string per tween.
    const std::string& TargetName() const;

protected:
    ZestCommand() = default;

    void SetupTween(std::shared_ptr<TweenType> tween, bool inIsWaitingForAnimationToComplete = true,
                    std::function<void()> inCallbackMethod = {});

private:
    void RunCallback();
    void OnTweenDropped();

    mutable std::string _targetName;
    mutable bool _targetNamed = false;
    std::shared_ptr<TweenType> _zestTween;
    bool _waitForCompletion = true;
    KeloDesignPatterns::Command::SharedAction _callbackMethod;
    KeloDesignPatterns::Command::CommandDriver _driver;
};

template <typename T>
void ZestCommand<T>::SetupTween(std::shared_ptr<TweenType> tween,
                                bool inIsWaitingForAnimationToComplete,
                                std::function<void()> inCallbackMethod) {
    _zestTween = std::move(tween);
    _waitForCompletion = inIsWaitingForAnimationToComplete;
    _callbackMethod = std::move(inCallbackMethod);
    _targetName.clear();
    _targetNamed = false;
}

template <typename T>
const std::string& ZestCommand<T>::TargetName() const {
    if (!_targetNamed) {
        _targetName = _zestTween ? DescribeTarget(*_zestTween) : "null";
        _targetNamed = true;
    }
    return _targetName;
}

template <typename T>
void ZestCommand<T>::Execute() {
    engine::TweenManager* manager = engine::TweenManager::Instance();
    if (!_zestTween || IsTargetNull() || !manager) {
        LogExecutionFailure(manager == nullptr, TargetName());
        RunCallback();
        OnComplete();
        return;
    }
    if (_zestTween->IsDone()) {
        // A tween plays once: a command executed again after its tween ended has
        // nothing left to move.
        LogAlreadyPlayed(TargetName());
        OnComplete();
        return;
    }
    // The library never recycles a tween, so the command may keep referring to
    // it after it ends.
    // The tween owns the token, so a tween that is dropped unfinished ends the run.
    auto token = engine::MakePooled<KeloDesignPatterns::Command::CommandDriver::Token>(
        _driver.Begin(SharedSelf(), [this] { OnTweenDropped(); }));
    KeloDesignPatterns::Command::CommandDriver::Token* run = token.get();
    _zestTween->SetOnComplete(
        [this, run](engine::Tween&) {
            if (run->Finish())
                CompleteCommand();
        },
        std::move(token));
    if (!_waitForCompletion)
        OnComplete();
    _zestTween->Play();
}

template <typename T>
void ZestCommand<T>::CompleteCommand() {
    RunCallback();
    if (_waitForCompletion || IsTargetNull())
        OnComplete();
}

template <typename T>
void ZestCommand<T>::Cancel() {
    _driver.End();
    if (_zestTween && _zestTween->IsPlaying())
        _zestTween->Kill();
    Command::Cancel();
}

template <typename T>
void ZestCommand<T>::RunCallback() {
    _callbackMethod.Run("ZestCommand callback");
}

template <typename T>
void ZestCommand<T>::OnTweenDropped() {
    if (_zestTween->WasTargetLost()) {
        CompleteCommand();
    } else {
        Command::Cancel();
    }
}
