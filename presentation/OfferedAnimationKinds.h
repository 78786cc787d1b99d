#pragma once

#include "commands/core/Command.h"

// Whether an animation an attacker offers for its target's break is "no
// animation": an EmptyCommand or a command derived from one. The answer
// depends only on the command's dynamic type, so it is worked out once per
// type (a failed cast walks the whole class tree, and nearly every break asks)
// and read back by the type's identity after that.
class OfferedAnimationKinds {
public:
    static bool IsNoAnimation(const KeloDesignPatterns::Command::Command& offered);
};
