#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpHeaders.h"

namespace KeloUtilities::Networking {

// One HTTP call as the online clients hold it, so a scripted stand-in can
// take its place in tests and offline play.
class IWebRequest {
public:
    using StageEvent = engine::Event<IWebRequest&>;

    virtual ~IWebRequest() = default;

    virtual const std::string& Url() const = 0;
    // The body text; none for a request without one.
    virtual const std::optional<std::string>& RequestBody() const = 0;
    // Looked up without regard to letter case; empty before a response.
    virtual const engine::HttpHeaders& ResponseHeaders() const = 0;
    // The HTTP status, 0 when no response arrived.
    virtual std::int64_t ResponseCode() const = 0;
    virtual const std::string& RequestMethod() const = 0;
    // None while the request is not done; empty text for a response without a body.
    virtual std::optional<std::string> ResponseText() const = 0;
    virtual bool VerifyResponse() const = 0;
    virtual void SetVerifyResponse(bool verify) = 0;
    virtual float Timeout() const = 0;
    virtual void SetTimeout(float seconds) = 0;
    virtual bool IsDone() const = 0;
    // Done with a 5xx status.
    virtual bool EncounteredServerFailure() const = 0;

    virtual StageEvent& ThisRequestCompletedEvent() = 0;
    virtual StageEvent& ThisRequestResponseFailedVerificationEvent() = 0;
    virtual StageEvent& ThisRequestEncounteredErrorEvent() = 0;
    virtual StageEvent& ThisRequestSentEvent() = 0;

    // The signed pseudo-header: lower-case method, a blank, then the path and query.
    virtual std::string GetRequestTarget() const = 0;
    virtual void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) = 0;
    virtual void Send() = 0;
    virtual void Abort() = 0;
};

}  // namespace KeloUtilities::Networking
