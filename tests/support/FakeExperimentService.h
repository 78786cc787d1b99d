#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/TestCertificates.h"

namespace httplib {
class SSLServer;
}

namespace solvane::testing {

// A local stand-in for the experiment service: HTTPS on 127.0.0.1 with a CA
// made for it, the device and player experiment routes, an answer the test
// sets (status and body), and a record of what it was asked. Its handlers
// run on the server's own threads; every accessor locks.
class FakeExperimentService {
public:
    struct Received {
        std::string path;
        // The query's keys and values in the order they came, decoded.
        std::vector<std::pair<std::string, std::string>> query;
    };

    // Starts listening on a free port; certificates go under `folder`.
    explicit FakeExperimentService(const std::filesystem::path& folder);
    ~FakeExperimentService();
    FakeExperimentService(const FakeExperimentService&) = delete;
    FakeExperimentService& operator=(const FakeExperimentService&) = delete;

    // "https://127.0.0.1:<port>", scheme and host as the client takes it.
    std::string BaseUrl() const;
    const std::filesystem::path& CaCertificate() const { return _certificates.caCertificate; }

    // What every later request is answered with (200 and an empty object at first).
    void SetAnswer(int status, std::string body);
    std::vector<Received> Requests() const;

private:
    TestCertificates _certificates;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;

    mutable std::mutex _mutex;
    int _status = 200;
    std::string _body = "{}";
    std::vector<Received> _requests;
};

}  // namespace solvane::testing
