/*
 * Wraps an inner GET and turns its outcome into "new or not, and which stamp to keep". The
 * constructor puts the known stamp in the request and subscribes to the inner events; Send only
 * starts the inner request, and the answer comes back through the shared Events object. That
 * object holds the stamp and the three outgoing events, so the handlers never need the wrapper
 * itself.
 */
#include "services/http/LastModifiedWebRequest.h"

#include "engine/core/Exceptions.h"

namespace KeloUtilities::Networking {

namespace {

bool IsSuccess(std::int64_t status) {
    return status >= 200 && status < 300;
}

}  // namespace

LastModifiedWebRequest::LastModifiedWebRequest(std::string url, std::string lastModifiedValue,
                                               bool signHeaders)
    : _events(std::make_shared<Events>()) {
    _events->lastModifiedValue = std::move(lastModifiedValue);
    WebRequest::Headers unsignedHeaders;
    // With no stamp yet the header is left out, so the GET is unconditional and fetches the
    // resource in full.
    if (!_events->lastModifiedValue.empty())
        unsignedHeaders.emplace_back(IF_MODIFIED_SINCE_HEADER_KEY, _events->lastModifiedValue);
    _internalRequest = WebRequest::Get(std::move(url), std::string(), {}, {},
                                       std::move(unsignedHeaders), signHeaders);
    Subscribe();
}

// Does not unsubscribe: the handlers share ownership of the events and must still work after this.
LastModifiedWebRequest::~LastModifiedWebRequest() = default;

void LastModifiedWebRequest::Send() {
    _internalRequest->Send();
}

void LastModifiedWebRequest::SetInternalRequest(std::shared_ptr<WebRequest> request) {
    // Checked before anything is detached, so a refused call leaves the present request wired as
    // it was.
    if (!request)
        throw engine::ArgumentNullException("InternalRequest");
    // Must run while `_internalRequest` is still the old request, since the stored handles belong
    // to its events. Otherwise the old request would go on reporting to these subscribers.
    Unsubscribe();
    _internalRequest = std::move(request);
    Subscribe();
}

// The handlers hold the events, not the wrapper: a wrapper dropped while its
// request is in flight still reports the outcome to its subscribers.
void LastModifiedWebRequest::Subscribe() {
    std::shared_ptr<Events> events = _events;
    _subscription.completed = _internalRequest->ThisRequestCompletedEvent().Add(
        [events](IWebRequest& response) { events->OnInternalRequestCompleted(response); });
    _subscription.encounteredError = _internalRequest->ThisRequestEncounteredErrorEvent().Add(
        [events](IWebRequest& response) { events->encounteredError.Raise(response); });
    _subscription.failedVerification =
        _internalRequest->ThisRequestResponseFailedVerificationEvent().Add(
            [events](IWebRequest& response) { events->failedVerification.Raise(response); });
}

void LastModifiedWebRequest::Unsubscribe() {
    _internalRequest->ThisRequestCompletedEvent().Remove(_subscription.completed);
    _internalRequest->ThisRequestEncounteredErrorEvent().Remove(_subscription.encounteredError);
    _internalRequest->ThisRequestResponseFailedVerificationEvent().Remove(
        _subscription.failedVerification);
}

void LastModifiedWebRequest::Events::OnInternalRequestCompleted(IWebRequest& response) {
    const std::int64_t status = response.ResponseCode();
    if (!IsSuccess(status)) {
        // 304, and any failure that arrives as a response: nothing new, and the
        // stamp that was sent stays the one to keep.
        completed.Raise(false, lastModifiedValue, response);
        return;
    }
    const std::string* stamp = response.ResponseHeaders().Find(LAST_MODIFIED_HEADER_KEY);
    if (stamp) {
        // A copy, so the stamp handed to subscribers does not depend on the response's header
        // storage.
        const std::string received = *stamp;
        // A 2xx that repeats the stamp that was sent counts as not new; any different text counts
        // as new, since stamps are compared as text and not as dates.
        completed.Raise(received != lastModifiedValue, received, response);
        return;
    }
    // A success without a stamp is taken as new, and the empty text makes a later request built
    // from it unconditional.
    completed.Raise(true, std::string(), response);
}

}  // namespace KeloUtilities::Networking
