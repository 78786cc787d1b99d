#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/HttpTransport.h"

namespace solvane::testing {

// A transport without a network for unit tests: each request that starts
// takes the next scripted reply, and the frame's event stage delivers it, as
// the real client's pump would. A request that starts while no reply is
// scripted is held until Answer() gives it one. Every request is recorded.
class ScriptedTransport : public engine::HttpTransport {
public:
    struct Reply {
        // 0 with `error` set: a transport error instead of a response.
        long status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string error;

        static Reply Status(long status, std::string body = {}) {
            Reply reply;
            reply.status = status;
            reply.body = std::move(body);
            return reply;
        }
        static Reply TransportError(std::string error) {
            Reply reply;
            reply.status = 0;
            reply.error = std::move(error);
            return reply;
        }
        Reply& WithHeader(std::string name, std::string value) {
            headers.emplace_back(std::move(name), std::move(value));
            return *this;
        }
    };
    struct Sent {
        std::string method;
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        // The value of a request header (letter case ignored), empty when none.
        std::string Header(const std::string& name) const;
        bool HasHeader(const std::string& name) const;
    };

    explicit ScriptedTransport(engine::Application& app);
    ~ScriptedTransport() override;

    // The reply of the next request that starts.
    void Script(Reply reply);
    // Gives the oldest held request its reply (delivered in the next frame);
    // false when none is held.
    bool Answer(Reply reply);

    const std::vector<Sent>& Requests() const { return _sent; }
    // Requests started and not yet finished.
    std::size_t InFlight() const { return _inFlight.size(); }

protected:
    void Start(std::shared_ptr<engine::HttpRequest> request) override;
    void Abort(engine::HttpRequest& request) override;

private:
    struct Flight {
        std::shared_ptr<engine::HttpRequest> request;
        std::unique_ptr<Reply> reply;  // none while held
    };
    void Deliver();
    void Finish(engine::HttpRequest& request, const Reply& reply);

    engine::Application& _app;
    engine::EventHandle _pumpHandle = 0;
    std::deque<Reply> _script;
    std::vector<Flight> _inFlight;
    std::vector<Sent> _sent;
};

}  // namespace solvane::testing
