/*
 * Plays a request's life without a network: Send raises the sent event at once, then a delayed
 * routine marks the request done and raises the completed event. The status and text given to the
 * constructor are the whole answer. Members with no meaningful answer either return empty text or
 * throw.
 */
#include "services/http/MockWebRequest.h"

#include "engine/core/Exceptions.h"
#include "foundation/routines/CoroutineRunner.h"

namespace KeloUtilities::Networking {

namespace {

// Being noreturn, it lets the members that return a value end here without a return statement.
[[noreturn]] void NotImplemented() {
    throw engine::NotImplementedException();
}

// Gives the members that return a reference an empty string that outlives the call.
const std::string& None() {
    static const std::string none;
    return none;
}

}  // namespace

MockWebRequest::MockWebRequest(std::int64_t responseCode, std::string mockJsonResponse)
    : _responseCode(responseCode), _responseText(std::move(mockJsonResponse)) {}

const std::string& MockWebRequest::Url() const {
    return None();
}

const std::optional<std::string>& MockWebRequest::RequestBody() const {
    static const std::optional<std::string> none;
    return none;
}

const std::string& MockWebRequest::RequestMethod() const {
    return None();
}

const engine::HttpHeaders& MockWebRequest::ResponseHeaders() const {
    NotImplemented();
}

bool MockWebRequest::VerifyResponse() const {
    NotImplemented();
}

void MockWebRequest::SetVerifyResponse(bool) {
    NotImplemented();
}

float MockWebRequest::Timeout() const {
    NotImplemented();
}

void MockWebRequest::SetTimeout(float) {
    NotImplemented();
}

std::string MockWebRequest::GetRequestTarget() const {
    NotImplemented();
}

void MockWebRequest::SetDownloadHandler(std::shared_ptr<engine::DownloadHandler>) {
    NotImplemented();
}

bool MockWebRequest::EncounteredServerFailure() const {
    return _responseCode >= 500 && _responseCode < 600;
}

void MockWebRequest::Send() {
    // lock() gives null for an object without a shared owner, so the check fails before any event
    // is raised or any completion is scheduled.
    std::shared_ptr<MockWebRequest> self = weak_from_this().lock();
    if (!self)
        throw engine::InvalidOperationException(
            "A MockWebRequest must be owned by a std::shared_ptr to be sent");
    _thisSent.Raise(*this);
    // The captured `self` keeps the request alive until the delay has passed, even if the caller
    // drops it.
    CoroutineRunner::Instance()->DoAfterDelay(
        [self] {
            // Read when the delay ends, so an Abort made at any point after Send, even from a sent
            // handler, still stops the completion.
            if (self->_aborted)
                return;
            // Set before the event is raised, so that handlers see IsDone() as true.
            self->_isDone = true;
            self->_thisCompleted.Raise(*self);
        },
        COMPLETION_DELAY);
}

}  // namespace KeloUtilities::Networking
