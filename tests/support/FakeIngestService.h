#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace solvane::testing {

// A loopback HTTPS stand-in for the analytics ingest service: it answers POST
// /records as told and records every body and the headers that came with it.
// Its CA file is what the test's HttpClient must trust.
class FakeIngestService {
public:
    enum class Mode {
        Accept,  // 200
        Fail,    // 500
        Refuse,  // 400
        Stall,   // no answer until Release() or the service stops
    };

    struct Received {
        std::string body;
        std::string contentType;
        std::string authorization;
    };

    explicit FakeIngestService(const std::filesystem::path& folder);
    ~FakeIngestService();
    FakeIngestService(const FakeIngestService&) = delete;
    FakeIngestService& operator=(const FakeIngestService&) = delete;

    // "https://127.0.0.1:{port}" (no trailing slash).
    std::string BaseUrl() const;
    const std::filesystem::path& CaFile() const { return _caFile; }

    void SetMode(Mode mode) { _mode = mode; }
    // Lets every stalled request answer 200.
    void Release();

    std::vector<Received> Requests() const;
    std::size_t RequestCount() const;

private:
    std::filesystem::path _caFile;
    std::unique_ptr<httplib::SSLServer> _server;
    std::thread _thread;
    int _port = 0;
    std::atomic<Mode> _mode{Mode::Accept};
    mutable std::mutex _mutex;
    std::vector<Received> _received;
    std::promise<void> _release;
    std::shared_future<void> _released;
    bool _releasedOnce = false;
};

}  // namespace solvane::testing
