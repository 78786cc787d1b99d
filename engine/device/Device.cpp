/*
 * Keeps one process-wide device in a function-local static; Current() fills an empty slot with a
 * desktop device, which then stays until Set replaces it.
 */
#include "engine/device/Device.h"

#include <utility>

#include "engine/device/DesktopDevice.h"

namespace engine {

namespace {
std::shared_ptr<IDevice>& Installed() {
    static std::shared_ptr<IDevice> installed;
    return installed;
}
}  // namespace

std::shared_ptr<IDevice> Device::Current() {
    std::shared_ptr<IDevice>& installed = Installed();
    if (!installed)
        installed = std::make_shared<DesktopDevice>();
    return installed;
}

IDevice& Device::Get() {
    return *Current();
}

void Device::Set(std::shared_ptr<IDevice> device) {
    Installed() = std::move(device);
}

// Reads the slot directly, not through Current(), so an empty slot is saved and later restored as
// empty.
ScopedDevice::ScopedDevice(std::shared_ptr<IDevice> device) : _previous(Installed()) {
    Device::Set(std::move(device));
}

ScopedDevice::~ScopedDevice() {
    Device::Set(std::move(_previous));
}

}  // namespace engine
