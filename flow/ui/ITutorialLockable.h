#pragma once

// A control a tutorial step can lock: while locked it ignores the player, so a step
// decides which button may be pressed.
class ITutorialLockable {
public:
    virtual ~ITutorialLockable() = default;

    virtual void LockForTutorial() = 0;
    virtual void UnLockForTutorial() = 0;
};
