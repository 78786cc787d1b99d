#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/net/HttpTransport.h"

namespace engine {

class Application;
class HttpRequest;

struct HttpClientSettings {
    // Trust this CA bundle instead of the system's (tests make their own CA).
    // Peer and host verification stay on either way.
    std::optional<std::filesystem::path> caFile;
    // A request still connecting after this many seconds fails; the callers'
    // own time-outs run on game time and are usually shorter.
    long connectTimeoutSeconds = 30;
};

// The engine's HTTP transport: libcurl's multi interface, pumped once a frame
// on the main thread, so transfers never block the frame and no thread of
// ours touches the game. It is the current transport while it lives; the app
// makes one at start-up and tests make their own.
class HttpClient : public HttpTransport {
public:
    explicit HttpClient(Application& app, HttpClientSettings settings = {});
    ~HttpClient() override;

    // Moves every transfer on as far as it can without waiting and finishes
    // the ones that are done. Runs in the frame's event stage.
    void Pump();
    // Waits up to `timeoutMs` for network activity, then pumps: for tools and
    // tests that have no frame loop to spend the wait in.
    void Poll(int timeoutMs);

    std::size_t ActiveCount() const { return _transfers.size(); }

protected:
    void Start(std::shared_ptr<HttpRequest> request) override;
    void Abort(HttpRequest& request) override;

private:
    struct Transfer;

    std::unique_ptr<Transfer> Detach(HttpRequest& request);
    void Complete(Transfer& transfer, int curlResult);

    Application& _app;
    HttpClientSettings _settings;
    void* _multi = nullptr;  // CURLM*, kept out of the header
    std::vector<std::unique_ptr<Transfer>> _transfers;
    EventHandle _pumpHandle = 0;
};

}  // namespace engine
