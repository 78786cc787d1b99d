#include "commands/setters/ColorTintTween.h"

#include <memory>
#include <utility>

#include "commands/effects/EaseBounceQRB.h"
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
    auto token = std::make_shared<KeloDesignPatterns::Command::CommandDriver::Token>(
        driver.Begin(std::move(command), finished));
    tween->SetOnComplete([token, finished](engine::Tween&) {
        if (token->Finish())
            finished();
    });
    tween->Play();
    return true;
}
