/*
 * Serves plain HTTP on a thread of its own; the handler and the accessors share one mutex, so a
 * test may change the status or take copies of what arrived while the server runs.
 */
#include "tests/support/FakeReportingService.h"

#include <httplib.h>

namespace solvane::testing {

FakeReportingService::FakeReportingService() : _server(std::make_unique<httplib::Server>()) {
    _server->Post("/reports", [this](const httplib::Request& request, httplib::Response& response) {
        // Held for the whole handler, so both lists grow together and the same index in each
        // belongs to the same request.
        std::lock_guard<std::mutex> lock(_mutex);
        _bodies.push_back(request.body);
        _contentTypes.push_back(request.get_header_value("Content-Type"));
        response.status = _status;
    });
    _port = _server->bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop() before the server loop runs is lost and the join would hang.
    while (!_server->is_running())
        std::this_thread::yield();
}

FakeReportingService::~FakeReportingService() {
    // Makes listen_after_bind() return, which the join below waits for.
    _server->stop();
    _thread.join();
}

std::string FakeReportingService::Url() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/reports";
}

void FakeReportingService::SetStatus(int status) {
    std::lock_guard<std::mutex> lock(_mutex);
    _status = status;
}

std::vector<std::string> FakeReportingService::Bodies() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _bodies;
}

std::vector<std::string> FakeReportingService::ContentTypes() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _contentTypes;
}

}  // namespace solvane::testing
