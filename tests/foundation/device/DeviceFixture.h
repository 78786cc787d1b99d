/*
 * Shared base for the device tests: swaps in a recording device and a recording error reporter,
 * captures the log, and resets the reporter after a test.
 */
#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/device/RecordingDevice.h"
#include "foundation/logging/ErrorReporter.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"

// A fresh engine with the recording device installed and the error reports
// recorded.
class DeviceFixture : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        reporter = RecordingErrorReporter::Install();
    }
    void TearDown() override {
        ErrorReporter::ResetForTesting();
        EngineFixture::TearDown();
    }

    std::shared_ptr<engine::RecordingDevice> device = std::make_shared<engine::RecordingDevice>();
    // Declared after device, because members are initialised in declaration order and this one is
    // built from it.
    engine::ScopedDevice scopedDevice{device};
    std::shared_ptr<RecordingErrorReporter> reporter;
    engine::ScopedLogCapture capture;
};
