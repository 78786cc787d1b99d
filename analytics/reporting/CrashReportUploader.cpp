/*
 * Drains the report store through chained callbacks: SendPending starts a round, SendNext posts
 * the front report, and the done callback calls SendNext again after a 2xx code, with _inFlight
 * keeping two rounds from overlapping.
 */
#include "analytics/reporting/CrashReportUploader.h"

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace Kelo::Reporting {

CrashReportUploader::CrashReportUploader(CrashReportStore& store, std::string endpoint)
    : _store(store), _endpoint(std::move(endpoint)) {}

CrashReportUploader::~CrashReportUploader() {
    *_alive = false;
    if (_inFlight)
        _inFlight->Abort();
}

void CrashReportUploader::SendPending() {
    if (_inFlight || !engine::HttpClient::Current())
        return;
    SendNext();
}

void CrashReportUploader::SendNext() {
    const auto pending = _store.Pending();
    if (pending.empty())
        return;
    const std::filesystem::path report = pending.front();
    const auto body = _store.Read(report);
    if (!body) {
        // A report that cannot be read is removed so that it does not stay at the front; this ends
        // the round.
        _store.Remove(report);
        return;
    }
    auto request = engine::HttpRequest::Create("POST", _endpoint);
    request->SetRequestHeader("Content-Type", CONTENT_TYPE);
    request->SetUploadData(*body);
    std::weak_ptr<bool> alive = _alive;
    request->OnDone([this, alive, report](engine::HttpRequest& done) {
        const auto stillAlive = alive.lock();
        if (!stillAlive || !*stillAlive)
            return;
        _inFlight.reset();
        const long code = done.ResponseCode();
        if (code >= 200 && code < 300) {
            _store.Remove(report);
            SendNext();
        }
    });
    // Set before Send, so that a callback run during Send clears this request.
    _inFlight = request;
    request->Send();
}

}  // namespace Kelo::Reporting
