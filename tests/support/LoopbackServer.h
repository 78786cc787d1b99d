#pragma once

#include <httplib.h>

#include <stdexcept>
#include <thread>

namespace solvane::testing {

// Runs an httplib server on 127.0.0.1 on its own thread for one test. The
// port is chosen by the system. Start returns only once the server accepts,
// and Stop only acts on a running server: httplib ignores a stop that comes
// before its loop has begun, and the loop would then wait in accept forever.
class LoopbackServer {
public:
    explicit LoopbackServer(httplib::Server& server) : _server(server) {}
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0)
            throw std::runtime_error("no loopback port to bind");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
            std::this_thread::yield();
        return _port;
    }

    void Stop() {
        if (!_thread.joinable())
            return;
        _server.stop();
        _thread.join();
    }

    int Port() const { return _port; }

private:
    httplib::Server& _server;
    std::thread _thread;
    int _port = 0;
};

}  // namespace solvane::testing
