#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "foundation/build/BuildMetadata.h"
#include "foundation/logging/ErrorReporter.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScriptedTransport.h"

namespace solvane::testing {

// A fresh engine, an in-memory preference store, a recording error reporter
// and a scripted transport in place of the network. Requests name the build
// in their agent header, so the build's own metadata is reachable.
class ScriptedWebFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previousRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots;
        if (auto generated = engine::Resources::GeneratedRoot())
            roots.push_back(*generated);
        roots.insert(roots.end(), previousRoots.begin(), previousRoots.end());
        engine::Resources::SetRoots(roots);
        BuildMetadata::ResetForTesting();
        reports = RecordingErrorReporter::Install();
        transport = std::make_unique<ScriptedTransport>(*app);
    }

    void TearDown() override {
        transport.reset();
        ErrorReporter::ResetForTesting();
        engine::Resources::SetRoots(previousRoots);
        EngineFixture::TearDown();
    }

    // Whether a breadcrumb holds `fragment`.
    bool HasBreadcrumb(const std::string& fragment) const {
        for (const std::string& breadcrumb : reports->breadcrumbs) {
            if (breadcrumb.find(fragment) != std::string::npos)
                return true;
        }
        return false;
    }
    // The messages of the handled exceptions, in order.
    std::vector<std::string> HandledMessages() const {
        std::vector<std::string> messages;
        for (const auto& handled : reports->handled)
            messages.push_back(handled.message);
        return messages;
    }

    std::vector<std::filesystem::path> previousRoots;
    engine::ScopedPrefsStore prefs;
    std::shared_ptr<RecordingErrorReporter> reports;
    std::unique_ptr<ScriptedTransport> transport;
};

}  // namespace solvane::testing
