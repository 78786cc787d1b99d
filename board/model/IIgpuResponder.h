#pragma once

#include "home/IGPUType.h"

// An item an in-game power-up (the claw, the laser gun) may be used on.
class IIgpuResponder {
public:
    virtual ~IIgpuResponder() = default;
    virtual bool CanBeActivatedByIgpu(IGPUType igpuType) const = 0;
};
