#pragma once

#include <memory>

#include "engine/device/IDevice.h"

namespace engine {

// The device the game talks to: the one installed, or the desktop device, made
// on first use. Tests install a recording fake with ScopedDevice.
class Device {
public:
    Device() = delete;

    static IDevice& Get();
    static std::shared_ptr<IDevice> Current();
    // Null goes back to the desktop device.
    static void Set(std::shared_ptr<IDevice> device);
};

// Installs a device for the lifetime of the scope and restores the one before.
class ScopedDevice {
public:
    explicit ScopedDevice(std::shared_ptr<IDevice> device);
    ~ScopedDevice();
    ScopedDevice(const ScopedDevice&) = delete;
    ScopedDevice& operator=(const ScopedDevice&) = delete;

private:
    std::shared_ptr<IDevice> _previous;
};

}  // namespace engine
