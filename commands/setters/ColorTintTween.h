#pragma once

#include <functional>

#include "commands/core/Command.h"
#include "commands/core/CommandDriver.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/tween/EaseType.h"

// The one untracked tween the colour-tint commands run: the target's property
// "color" to a colour, with an ease and no delay. `finished` runs once when the
// tween ends, and also when the library drops it unfinished (killed on a scene
// load, or because its target was destroyed), so the command never waits on a
// tween that is gone. Nothing stops the tween when the command is cancelled: its
// later end raises nothing, the command's lists being empty by then.
class ColorTintTween {
public:
    ColorTintTween() = delete;

    // False (nothing played) when the tween manager is missing (the application
    // quits). The driver keeps `command` alive until the tween ends.
    static bool Play(KeloDesignPatterns::Command::CommandDriver& driver,
                     KeloDesignPatterns::Command::CommandPtr command, engine::Object* target,
                     const engine::Color& to, float duration, engine::EaseType ease,
                     const std::function<void()>& finished);
};
