#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/client/Constants.h"
#include "analytics/client/NSPlayerPrefs.h"
#include "analytics/client/Utils.h"
#include "analytics/client/VexloInstance.h"
#include "engine/assets/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/build/BuildMetadata.h"
#include "foundation/time/DateTime.h"
#include "tests/support/EngineFixture.h"

namespace solvane::testing {

// An engine with a wall clock that follows the manual clock (plus a shift a
// test may set to move it back), a fresh in-memory preference store, and a way
// to make client instances over that store, as successive starts would.
class VexloFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::PlayerPrefs::DeleteAll();
        // Headers carry the build's version: the generated build metadata asset.
        previousRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots = previousRoots;
        if (auto generated = engine::Resources::GeneratedRoot())
            roots.push_back(*generated);
        engine::Resources::SetRoots(roots);
        BuildMetadata::ResetForTesting();
        VexloKit::Utils::SetUtcClock([this] {
            const auto ticks = static_cast<std::int64_t>((clock->NowSeconds() + shiftSeconds) *
                                                         DateTime::TICKS_PER_SECOND);
            return START.AddTicks(ticks);
        });
    }

    void TearDown() override {
        instance.reset();
        VexloKit::Utils::SetUtcClock({});
        VexloKit::Utils::enableLogs = false;
        engine::PlayerPrefs::DeleteAll();
        engine::Resources::SetRoots(previousRoots);
        EngineFixture::TearDown();
    }

    virtual VexloKit::VexloConfiguration Config() const {
        VexloKit::VexloConfiguration config("test-token");
        config.enableSandbox = false;
        return config;
    }

    // A new instance over the stored state (the previous one is dropped first,
    // as a process that ends without closing its session).
    VexloKit::VexloInstance& Start() {
        instance.reset();
        instance = std::make_unique<VexloKit::VexloInstance>(Config());
        return *instance;
    }

    // Frames of a quarter second, so timers of any length fire exactly.
    void Advance(double seconds) {
        const int frames = static_cast<int>(seconds / 0.25 + 0.5);
        app->StepFrames(frames, 0.25);
    }

    std::string Stored(const char* key) const {
        return engine::PlayerPrefs::GetString(std::string("namespace::vexlo::") + key);
    }
    nlohmann::json StoredQueue() const {
        const std::string text = Stored(VexloKit::Constants::ANALYTICS_RECORDS_QUEUE_KEY);
        return text.empty() ? nlohmann::json{{"payloads", nlohmann::json::array()}}
                            : nlohmann::json::parse(text);
    }
    // Every stored record of one kind ("session_opens", ...), queue order.
    nlohmann::json StoredRecords(const char* kind) const {
        nlohmann::json all = nlohmann::json::array();
        const nlohmann::json queue = StoredQueue();
        for (const auto& payload : queue["payloads"])
            for (const auto& record : payload[kind])
                all.push_back(record);
        return all;
    }

    static inline const DateTime START{2026, 3, 14, 9, 26, 53, 0, DateTimeKind::Utc};
    double shiftSeconds = 0;
    std::vector<std::filesystem::path> previousRoots;
    std::unique_ptr<VexloKit::VexloInstance> instance;
};

}  // namespace solvane::testing
