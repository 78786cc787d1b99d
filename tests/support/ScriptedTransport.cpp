/*
 * Plays queued replies back to HTTP requests through the frame loop. Start records a request and
 * pairs it with the front of the script, or leaves it without a reply until Answer fills one in.
 * Deliver, run in the PollEvents stage, finishes the requests that have one, so a test must run a
 * frame to see a result.
 */
#include "tests/support/ScriptedTransport.h"

#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpRequest.h"

namespace solvane::testing {

std::string ScriptedTransport::Sent::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (engine::HttpHeaders::NamesEqual(key, name))
            return value;
    }
    return {};
}

bool ScriptedTransport::Sent::HasHeader(const std::string& name) const {
    for (const auto& header : headers) {
        if (engine::HttpHeaders::NamesEqual(header.first, name))
            return true;
    }
    return false;
}

ScriptedTransport::ScriptedTransport(engine::Application& app) : _app(app) {
    _pumpHandle = _app.AddFrameSystem(engine::FrameStage::PollEvents, [this] { Deliver(); });
}

ScriptedTransport::~ScriptedTransport() {
    // The frame system captures this, so it must go before the object does. Each Abort then erases
    // the entry it finishes, which ends the loop.
    _app.RemoveFrameSystem(engine::FrameStage::PollEvents, _pumpHandle);
    while (!_inFlight.empty())
        Abort(*_inFlight.back().request);
}

void ScriptedTransport::Script(Reply reply) {
    _script.push_back(std::move(reply));
}

bool ScriptedTransport::Answer(Reply reply) {
    for (Flight& flight : _inFlight) {
        // Flights are kept in start order, so the first without a reply is the oldest held one.
        if (!flight.reply) {
            flight.reply = std::make_unique<Reply>(std::move(reply));
            return true;
        }
    }
    return false;
}

void ScriptedTransport::Start(std::shared_ptr<engine::HttpRequest> request) {
    // Must come before the move below, which leaves request null.
    _sent.push_back(
        {request->Method(), request->Url(), request->RequestHeaders(), request->UploadData()});
    Flight flight{std::move(request), nullptr};
    if (!_script.empty()) {
        flight.reply = std::make_unique<Reply>(std::move(_script.front()));
        _script.pop_front();
    }
    _inFlight.push_back(std::move(flight));
}

void ScriptedTransport::Abort(engine::HttpRequest& request) {
    for (auto it = _inFlight.begin(); it != _inFlight.end(); ++it) {
        if (it->request.get() == &request) {
            // The list entry may be the last owner, so this copy keeps the request alive through
            // the erase and Finish.
            const std::shared_ptr<engine::HttpRequest> keep = it->request;
            _inFlight.erase(it);
            HttpTransport::Finish(*keep, 0, "Request aborted", true);
            return;
        }
    }
}

void ScriptedTransport::Deliver() {
    // Finishing runs completion handlers, which may start further requests:
    // take the answered ones out first.
    std::vector<Flight> answered;
    for (auto it = _inFlight.begin(); it != _inFlight.end();) {
        if (it->reply) {
            answered.push_back(std::move(*it));
            it = _inFlight.erase(it);
        } else {
            ++it;
        }
    }
    // A request started by a handler here joins _inFlight, not answered, so even with a scripted
    // reply it waits for the next Deliver.
    for (Flight& flight : answered)
        Finish(*flight.request, *flight.reply);
}

void ScriptedTransport::Finish(engine::HttpRequest& request, const Reply& reply) {
    if (reply.status == 0) {
        HttpTransport::Finish(request, 0, reply.error.empty() ? "Scripted error" : reply.error,
                              false);
        return;
    }
    BeginResponse(request);
    for (const auto& [name, value] : reply.headers)
        AddResponseHeaderLine(request, name + ": " + value + "\r\n");
    std::string error;
    // A body that is not accepted ends the request as a transport error with status 0, whatever
    // status was scripted.
    if (!ReceiveBody(request, reply.body, error)) {
        HttpTransport::Finish(request, 0, error, false);
        return;
    }
    HttpTransport::Finish(request, reply.status, {}, false);
}

}  // namespace solvane::testing
