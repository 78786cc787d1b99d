#include "commands/setters/ColorTintTween.h"

#include <memory>
#include <utility>

#include "commands/effects/EaseBounceQRB.h"
#include "engine/core/BlockPool.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

bool ColorTintTween::Play(KeloDesignPatterns::Command::CommandDriver& driver,
                          KeloDesignPatterns::Command::CommandPtr command, engine::Object* target,
                          const engine::Color& to, float duration, engine::EaseType ease,
                          const std::function<void()>& finished) {
    if (!engine::TweenManager::Instance())
        return false;
    EaseBounceQRB::Register();
    auto tween = engine::Tweens::Property<engine::Color>(target, "color", to, duration);
    tween->SetEase(ease);
    // The tween owns the run (the token and what to call at its end), so a tween
    // dropped unfinished ends it, and the handler captures one plain pointer.
    struct Run {
        KeloDesignPatterns::Command::CommandDriver::Token token;
        std::function<void()> finished;
    };
    auto run = engine::MakePooled<Run>(Run{driver.Begin(std::move(command), finished), finished});
    Run* live = run.get();
    tween->SetOnComplete(
        [live](engine::Tween&) {
            if (live->token.Finish())
                live->finished();
        },
        std::move(run));
    tween->Play();
    return true;
}
