#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace solvane::testing {

// A fresh engine per test: a manual clock, a seeded random generator and a
// private data folder. Frames run only when the test steps them.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("solvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(++_counter));
        std::filesystem::create_directories(dataDir);
        clock = std::make_shared<engine::ManualClock>();
        StartApplication();
        engine::Random::InitState(12345);
    }

    void TearDown() override {
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // Starts an Application on the test's clock, with its data and cache
    // folders ("<prefix>data", "<prefix>cache") in the test's folder. A
    // running one is reset first by the caller.
    void StartApplication(const std::string& folderPrefix = "") {
        engine::ApplicationSettings settings;
        settings.clock = clock;
        settings.persistentDataPath = dataDir / (folderPrefix + "data");
        settings.temporaryCachePath = dataDir / (folderPrefix + "cache");
        app = std::make_unique<engine::Application>(settings);
    }

    void Step(double seconds = 1.0 / 60.0) { app->Step(seconds); }
    void StepFrames(int count) { app->StepFrames(count); }

    std::filesystem::path dataDir;
    std::shared_ptr<engine::ManualClock> clock;
    std::unique_ptr<engine::Application> app;

private:
    static inline int _counter = 0;
};

}  // namespace solvane::testing
