#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

// Holds the type of the callbacks the native device code calls back with.
class DeviceUtilitiesHelper : public engine::Behaviour {
public:
    using NativeCallbackDelegate = std::function<void()>;
};
