/*
 * Runs an HTTPS server on the loopback address that answers both experiment routes with the status
 * and body last set, and records the path and decoded query of each request. The constructor
 * returns only once the listening thread is serving; the destructor stops the loop and joins it.
 * The server's threads and the test share the answer and the record under one mutex.
 */
#include "tests/support/FakeExperimentService.h"

#include <httplib.h>

#include <stdexcept>

namespace solvane::testing {

namespace {

// The query of a request target, split in order and percent-decoded.
std::vector<std::pair<std::string, std::string>> QueryOf(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> query;
    const auto mark = target.find('?');
    if (mark == std::string::npos)
        return query;
    std::string rest = target.substr(mark + 1);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const auto equals = pair.find('=');
        // "?a=1&b&c=x+y" gives (a, 1), (b, empty) and (c, "x y"): a key without '=' gets an empty
        // value, and the flag turns '+' into a space.
        query.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
                           equals == std::string::npos
                               ? std::string()
                               : httplib::detail::decode_url(pair.substr(equals + 1), true));
        rest = amp == std::string::npos ? std::string() : rest.substr(amp + 1);
    }
    return query;
}

}  // namespace

FakeExperimentService::FakeExperimentService(const std::filesystem::path& folder)
    : _certificates(TestCertificates::Make(folder)) {
    _server = std::make_unique<httplib::SSLServer>(_certificates.serverCertificate.c_str(),
                                                   _certificates.serverKey.c_str());
    if (!_server->is_valid())
        throw std::runtime_error("fake experiment service: the TLS server did not start");
    _server->Get(R"(/api/v2/(device|player)_experiments/([^/]+))",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     std::lock_guard lock(_mutex);
                     // Taken from the raw target because httplib's parsed parameters are ordered
                     // by key, which loses the order of arrival.
                     _requests.push_back({request.path, QueryOf(request.target)});
                     response.status = _status;
                     // An empty body is sent without a content type.
                     if (!_body.empty())
                         response.set_content(_body, "application/json");
                 });
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0)
        throw std::runtime_error("fake experiment service: no port");
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // A stop before the loop runs is lost: wait for it to run.
    while (!_server->is_running())
        std::this_thread::yield();
}

FakeExperimentService::~FakeExperimentService() {
    // Has to come before the join: the thread ends only when the listening loop does.
    _server->stop();
    _thread.join();
}

std::string FakeExperimentService::BaseUrl() const {
    return "https://127.0.0.1:" + std::to_string(_port);
}

void FakeExperimentService::SetAnswer(int status, std::string body) {
    std::lock_guard lock(_mutex);
    _status = status;
    _body = std::move(body);
}

std::vector<FakeExperimentService::Received> FakeExperimentService::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

}  // namespace solvane::testing
