#pragma once

#include <memory>
#include <string>

#include "analytics/reporting/CrashReportStore.h"

namespace engine {
class HttpRequest;
}

namespace Kelo::Reporting {

// Sends stored crash reports, oldest first and one at a time, to the
// configured endpoint through the engine's HTTP client; a report leaves the
// store only once the endpoint has accepted it (a 2xx answer). A failure stops
// the round: the reports wait for the next report or the next start.
//
// It uses the engine's transport directly, not the game's web requests: those
// leave breadcrumbs, which would come back here as part of the next report.
class CrashReportUploader {
public:
    static constexpr const char* CONTENT_TYPE = "application/json";

    CrashReportUploader(CrashReportStore& store, std::string endpoint);
    ~CrashReportUploader();
    CrashReportUploader(const CrashReportUploader&) = delete;
    CrashReportUploader& operator=(const CrashReportUploader&) = delete;

    // Starts sending when nothing is in flight and an HTTP client exists.
    void SendPending();
    bool InFlight() const { return _inFlight != nullptr; }

private:
    void SendNext();

    CrashReportStore& _store;
    std::string _endpoint;
    std::shared_ptr<engine::HttpRequest> _inFlight;
    // Lets a request that finishes after the uploader is gone find that out.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Kelo::Reporting
