/*
 * Holds an attitude that a test writes directly and hands it to code reading engine::IGyroscope,
 * but only while enabled; until then readers get the identity rotation.
 */
#pragma once

#include "engine/device/IGyroscope.h"

namespace solvane::testing {

// A gyroscope whose attitude the test sets; supported unless told otherwise.
class ScriptedGyroscope final : public engine::IGyroscope {
public:
    explicit ScriptedGyroscope(bool supported = true) : supported(supported) {}

    bool IsSupported() const override { return supported; }
    bool Enabled() const override { return enabled; }
    // Takes effect even when supported is false.
    void SetEnabled(bool value) override { enabled = value; }
    engine::Quaternion Attitude() const override {
        return enabled ? attitude : engine::Quaternion::Identity();
    }

    bool supported;
    bool enabled = false;
    engine::Quaternion attitude = engine::Quaternion::Identity();
};

}  // namespace solvane::testing
