/*
 * Runs the chest's two scripted animations as command sequences that scale its transform and
 * report through the callbacks given to Init. Init and Open each build a sequence whose last step
 * calls back into the box, and both start it through Play, which first retires the one before. The
 * end handlers and StopAnimation share _animationEnded, which tells whether the held sequence may
 * still be cancelled. Until Init has run, both callbacks are empty functions, so an Open before it
 * reports to nobody.
 */
#include "home/tasks/LootBox.h"

#include "commands/core/SerialCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using KeloDesignPatterns::Command::CommandList;
using KeloDesignPatterns::Command::SerialCommand;
using FrameworkSimpleCommand = KeloDesignPatterns::Command::SimpleCommand;

void LootBox::Init(Callback readyToOpenCallback, Callback openCompletionCallback) {
    GetGameObject()->SetActive(true);
    _readyToOpenCallback = std::move(readyToOpenCallback);
    _openAnimationCompletedCallback = std::move(openCompletionCallback);
    engine::GameObject* box = GetGameObject();
    box->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::Ref<LootBox> self(this);
    Play(ANIMATOR_START_TRIGGER,
         std::make_shared<SerialCommand>(CommandList{
             std::make_shared<GameObjectZestScaleTo>(box, engine::Vector3(1.0f, 1.0f, 1.0f),
                                                     START_DURATION, engine::EaseType::BackOut),
             std::make_shared<FrameworkSimpleCommand>([self] {
                 if (LootBox* shown = self.Get())
                     shown->OnLootBoxReadyToOpen();
             })}));
}

void LootBox::Open() {
    engine::GameObject* box = GetGameObject();
    engine::Ref<LootBox> self(this);
    // The box goes from scale 1 to 1.25 in 0.25 s and then to 0 in 0.2 s, so OnLootBoxOpened
    // follows about 0.45 s after Open.
    const engine::Vector3 swell(OPEN_SWELL_SCALE, OPEN_SWELL_SCALE, 1.0f);
    Play(ANIMATOR_OPEN_TRIGGER,
         std::make_shared<SerialCommand>(CommandList{
             std::make_shared<GameObjectZestScaleTo>(box, swell, OPEN_SWELL_DURATION,
                                                     engine::EaseType::QuadOut),
             std::make_shared<GameObjectZestScaleTo>(box, engine::Vector3(0.0f, 0.0f, 1.0f),
                                                     OPEN_BURST_DURATION, engine::EaseType::QuadIn),
             std::make_shared<FrameworkSimpleCommand>([self] {
                 if (LootBox* shown = self.Get())
                     shown->OnLootBoxOpened();
             })}));
}

void LootBox::OnLootBoxReadyToOpen() {
    // Set before the callback, which may call Open: Play would otherwise cancel the sequence whose
    // last step is still running.
    _animationEnded = true;
    _readyToOpenCallback();
}

void LootBox::OnLootBoxOpened() {
    // The animation is at its last step: hiding the box must not cancel it mid-step.
    _animationEnded = true;
    GetGameObject()->SetActive(false);
    // Called after the hide, so a callback that shows the box again through Init is not undone by
    // it.
    _openAnimationCompletedCallback();
}

void LootBox::Play(const char* trigger, KeloDesignPatterns::Command::CommandPtr animation) {
    StopAnimation();
    // StopAnimation above must still see the old sequence's flag. It is cleared before Execute, so
    // a sequence that ends within Execute leaves it true.
    _animationEnded = false;
    _lastTrigger = trigger;
    _animation = std::move(animation);
    _animation->Execute();
}

void LootBox::StopAnimation() {
    // An ended animation is kept until the next one replaces it: it may still be on the
    // stack when it ends.
    if (_animation && !_animationEnded) {
        // Set before Cancel, so a nested StopAnimation finds nothing left to cancel.
        _animationEnded = true;
        _animation->Cancel();
    }
}
