#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace solvane::testing {

// A crash-reporting endpoint on 127.0.0.1 that keeps the bodies it receives
// at "/reports" and answers with a chosen status.
class FakeReportingService {
public:
    FakeReportingService();
    ~FakeReportingService();
    FakeReportingService(const FakeReportingService&) = delete;
    FakeReportingService& operator=(const FakeReportingService&) = delete;

    std::string Url() const;
    void SetStatus(int status);
    std::vector<std::string> Bodies() const;
    std::vector<std::string> ContentTypes() const;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    int _status = 200;
    mutable std::mutex _mutex;
    std::vector<std::string> _bodies;
    std::vector<std::string> _contentTypes;
};

}  // namespace solvane::testing
