#pragma once

#include <string>

namespace engine {

// A component on an animator's object that hears the events of the clips the
// animator plays (a loading screen told its reveal has ended). Behaviours hear
// them only while active and enabled.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace engine
