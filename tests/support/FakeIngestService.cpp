/*
 * Runs an HTTPS server on its own thread; the handler stores each request before it picks an
 * answer from the current mode. _mutex guards the stored requests, while the mode is atomic. A
 * promise, seen through a shared future, holds back stalled answers until Release() or the
 * destructor fulfils it.
 */
#include "tests/support/FakeIngestService.h"

#include <stdexcept>

// The tests' httplib targets carry this flag only to their users; the support
// library needs it too for its TLS server.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include "tests/support/TestCertificates.h"

namespace solvane::testing {

FakeIngestService::FakeIngestService(const std::filesystem::path& folder)
    : _released(_release.get_future().share()) {
    const TestCertificates certificates = TestCertificates::Make(folder);
    _caFile = certificates.caCertificate;
    _server = std::make_unique<httplib::SSLServer>(certificates.serverCertificate.c_str(),
                                                   certificates.serverKey.c_str());
    if (!_server->is_valid())
        throw std::runtime_error("FakeIngestService: TLS server did not start");
    _server->Post("/records", [this](const httplib::Request& request, httplib::Response& response) {
        {
            // The lock ends with this block, before the handler may stall: Release() takes the
            // same mutex, so waiting with it held would deadlock.
            std::lock_guard lock(_mutex);
            _received.push_back({request.body, request.get_header_value("Content-Type"),
                                 request.get_header_value("Authorization")});
        }
        switch (_mode.load()) {
            case Mode::Accept:
                response.status = 200;
                break;
            case Mode::Fail:
                response.status = 500;
                break;
            case Mode::Refuse:
                response.status = 400;
                break;
            case Mode::Stall:
                // The future stays ready once fulfilled, so after the first Release() later
                // requests in Stall mode are answered at once.
                _released.wait();
                response.status = 200;
                break;
        }
        response.set_content("{}", "application/json");
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
        throw std::runtime_error("FakeIngestService: no port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop() that arrives before the server loop runs is lost and the
    // destructor's join would then wait for ever: wait for the loop to run.
    while (!_server->is_running())
        std::this_thread::yield();
}

FakeIngestService::~FakeIngestService() {
    // Stalled handlers must go first: the server loop waits for its workers before it ends, and
    // the join waits for the loop.
    Release();
    _server->stop();
    _thread.join();
}

std::string FakeIngestService::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(_port);
}

void FakeIngestService::Release() {
    std::lock_guard lock(_mutex);
    // A second set_value() on the promise would throw; the flag lets a test call Release() before
    // the destructor does.
    if (!_releasedOnce) {
        _releasedOnce = true;
        _release.set_value();
    }
}

std::vector<FakeIngestService::Received> FakeIngestService::Requests() const {
    std::lock_guard lock(_mutex);
    return _received;
}

std::size_t FakeIngestService::RequestCount() const {
    std::lock_guard lock(_mutex);
    return _received.size();
}

}  // namespace solvane::testing
