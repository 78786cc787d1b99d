#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "foundation/build/BuildMetadata.h"
#include "foundation/logging/ErrorReporter.h"
#include "services/game/KeloService.h"
#include "services/game/TarnikPlayerRequest.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeGameService.h"

namespace solvane::testing {

// A fresh engine, an in-memory preference store, a recording error reporter,
// the fake game service and a transport that trusts its CA, with the game
// pointed at it.
class GameServiceFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Requests name the build in their agent header: the build's own metadata.
        previousRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots;
        if (auto generated = engine::Resources::GeneratedRoot())
            roots.push_back(*generated);
        roots.insert(roots.end(), previousRoots.begin(), previousRoots.end());
        engine::Resources::SetRoots(roots);
        BuildMetadata::ResetForTesting();
        reports = RecordingErrorReporter::Install();
        service = std::make_unique<FakeGameService>(dataDir / "tls");
        http = std::make_unique<engine::HttpClient>(
            *app, engine::HttpClientSettings{service->CaCertificate()});
        KeloServices::KeloService::SetBaseUrl(service->BaseUrl());
    }

    void TearDown() override {
        KeloServices::KeloService::ResetForTesting();
        KeloServices::PlayerTokenSource::Set({});
        http.reset();
        service.reset();
        ErrorReporter::ResetForTesting();
        engine::Resources::SetRoots(previousRoots);
        EngineFixture::TearDown();
    }

    // Frames and sockets until `done` holds (bounded by a count of polls, not
    // by a clock), then one more frame for the routines that report.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            http->Poll(20);
            Step();
        }
        Step();
        return done();
    }

    std::vector<std::filesystem::path> previousRoots;
    engine::ScopedPrefsStore prefs;
    std::shared_ptr<RecordingErrorReporter> reports;
    std::unique_ptr<FakeGameService> service;
    std::unique_ptr<engine::HttpClient> http;
};

}  // namespace solvane::testing
