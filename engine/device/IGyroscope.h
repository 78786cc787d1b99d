#pragma once

#include "engine/math/Quaternion.h"

namespace engine {

// The device's rotation sensor: whether there is one, switching it on, and the
// device's attitude (its rotation in space) as it stands now.
class IGyroscope {
public:
    virtual ~IGyroscope() = default;

    virtual bool IsSupported() const = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Identity while the sensor is off or missing.
    virtual Quaternion Attitude() const = 0;
};

}  // namespace engine
