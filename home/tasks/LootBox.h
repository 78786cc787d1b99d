#pragma once

#include <functional>
#include <memory>

#include "commands/core/Command.h"
#include "engine/core/Behaviour.h"

// The chest of a loot-box reward. It comes up (its "start" animation), says when it is
// ready to be opened, bursts open on Open (its "open" animation) and then hides itself and
// says so.
class LootBox : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr const char* ANIMATOR_OPEN_TRIGGER = "open";
    static constexpr const char* ANIMATOR_START_TRIGGER = "start";
    // The looks of the two animations.
    static constexpr float START_DURATION = 0.6f;
    static constexpr float OPEN_SWELL_DURATION = 0.25f;
    static constexpr float OPEN_BURST_DURATION = 0.2f;
    static constexpr float OPEN_SWELL_SCALE = 1.25f;

    // Shows the box, plays "start", and replaces both callbacks.
    void Init(Callback readyToOpenCallback, Callback openCompletionCallback);
    void Open();

    // The ends of the two animations.
    void OnLootBoxReadyToOpen();
    void OnLootBoxOpened();

    // The animator trigger last fired; empty before Init.
    const char* LastTrigger() const { return _lastTrigger; }

protected:
    void OnDisable() override { StopAnimation(); }

private:
    void Play(const char* trigger, KeloDesignPatterns::Command::CommandPtr animation);
    void StopAnimation();

    Callback _readyToOpenCallback = [] {};
    Callback _openAnimationCompletedCallback = [] {};
    KeloDesignPatterns::Command::CommandPtr _animation;
    bool _animationEnded = true;
    const char* _lastTrigger = "";
};
