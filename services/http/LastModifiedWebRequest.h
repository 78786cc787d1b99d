#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "services/http/WebRequest.h"

namespace KeloUtilities::Networking {

// A conditional GET: sends the last known modification stamp of a resource
// in "If-Modified-Since" and tells its caller whether the resource changed,
// with the stamp to keep for next time. Only a success (2xx) can be new
// data: a 304 and every other status report "not new" and hand back the
// stamp that was sent, so a failure never replaces what the caller holds.
// The caller still sees the response and its status.
//
// The events outlive the wrapper while its inner request is in flight, as
// WebRequest's own do.
class LastModifiedWebRequest {
public:
    static constexpr const char* LAST_MODIFIED_HEADER_KEY = "Last-Modified";
    static constexpr const char* IF_MODIFIED_SINCE_HEADER_KEY = "If-Modified-Since";

    // (responseIsNew, lastModifiedValue, response)
    using RequestCompleted = engine::Event<bool, const std::string&, IWebRequest&>;

    LastModifiedWebRequest(std::string url, std::string lastModifiedValue, bool signHeaders);
    ~LastModifiedWebRequest();
    LastModifiedWebRequest(const LastModifiedWebRequest&) = delete;
    LastModifiedWebRequest& operator=(const LastModifiedWebRequest&) = delete;

    void Send();

    const std::shared_ptr<WebRequest>& InternalRequest() const { return _internalRequest; }
    // The events follow the new inner request; ArgumentNullException for none.
    void SetInternalRequest(std::shared_ptr<WebRequest> request);

    RequestCompleted& RequestCompletedEvent() { return _events->completed; }
    IWebRequest::StageEvent& RequestEncounteredErrorEvent() { return _events->encounteredError; }
    IWebRequest::StageEvent& RequestResponseFailedVerificationEvent() {
        return _events->failedVerification;
    }

private:
    struct Events {
        std::string lastModifiedValue;
        RequestCompleted completed;
        IWebRequest::StageEvent encounteredError;
        IWebRequest::StageEvent failedVerification;
        void OnInternalRequestCompleted(IWebRequest& response);
    };
    struct Subscription {
        engine::EventHandle completed = 0;
        engine::EventHandle encounteredError = 0;
        engine::EventHandle failedVerification = 0;
    };

    void Subscribe();
    void Unsubscribe();

    std::shared_ptr<Events> _events;
    std::shared_ptr<WebRequest> _internalRequest;
    Subscription _subscription;
};

}  // namespace KeloUtilities::Networking
