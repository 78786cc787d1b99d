#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/game/KeloMetaResponse.h"
#include "services/http/IWebRequest.h"
#include "services/http/PathParameters.h"
#include "services/http/WebRequest.h"

namespace KeloServices {

// What every game-service request shares whatever its answer's type: the
// inner web request, its state, the failure event and the reports. The
// answer's parsing and the completion event live in KeloRequest<T>.
//
// A request is used once and must be owned by a std::shared_ptr; once sent
// it keeps itself alive until it has raised one of its events, so callers
// attach their handlers, call Send and may drop it.
class KeloRequestBase : public std::enable_shared_from_this<KeloRequestBase> {
public:
    using IWebRequest = KeloUtilities::Networking::IWebRequest;
    using PathParameters = KeloUtilities::Networking::PathParameters;
    using Headers = KeloUtilities::Networking::WebRequest::Headers;

    enum class HttpMethod : std::int32_t { Get = 0, Put = 1, Post = 2 };
    enum class FailureType : std::int32_t { Error = 0, FailedResponse = 1, FailedVerification = 2 };
    enum class RequestState : std::int32_t {
        NotStarted = 0,
        Loading = 1,
        Failed = 2,
        Succeded = 3
    };

    using RequestFailDelegate = engine::Event<FailureType, const KeloMetaResponse&>;

    static constexpr float TIMEOUT_SECONDS = 30.0f;
    // Answers the service could not have meant as one reply are refused
    // before they are parsed.
    static constexpr std::size_t MAX_RESPONSE_BYTES = 1 << 20;

    static const char* RequestMethodText(HttpMethod method);

    virtual ~KeloRequestBase() = default;
    KeloRequestBase(const KeloRequestBase&) = delete;
    KeloRequestBase& operator=(const KeloRequestBase&) = delete;

    // Builds the inner request when needed and sends it. Offline (no service
    // address set) nothing is built and the failure event is raised at once.
    // A player request without a token throws TarnikPlayerRequestException.
    virtual void Send();
    void Abort();
    IWebRequest& InnerRequest();
    RequestState CurrentRequestState() const { return _currentRequestState; }
    RequestFailDelegate& ThisRequestFailedEvent() { return _thisRequestFailedEvent; }

protected:
    KeloRequestBase();

    virtual Headers AdditionalSignedHeaders() { return {}; }
    virtual Headers AdditionalUnsignedHeaders() { return {}; }
    virtual std::string Url();
    virtual std::string Endpoint() const = 0;
    virtual HttpMethod Method() const = 0;
    virtual PathParameters QueryParameters() { return {}; }
    virtual PathParameters ConcreteQueryParameters() { return {}; }
    virtual std::string Body() { return {}; }
    virtual bool SignHeaders() { return false; }
    virtual std::string FailMessage() const = 0;
    virtual std::shared_ptr<IWebRequest> GenerateInnerWebRequest();
    virtual void OnRequestGenerated() {}
    virtual void OnInnerRequestEncounteredError(IWebRequest& request);
    virtual void OnInnerRequestFailedVerification(IWebRequest& request);
    virtual void HandleRequestFailed(FailureType failType, const KeloMetaResponse& meta);
    virtual void RaiseRequestFailedEvent(FailureType failType, const KeloMetaResponse& meta);
    virtual bool IsValidMetaResponse(const KeloMetaResponse& meta) const {
        return meta.DidComplete();
    }

    // A status-200 answer: the typed request parses it and ends the call.
    virtual void OnSuccessfulAnswer(const std::string& responseText) = 0;

    void RequestFailed(FailureType failType, const KeloMetaResponse& meta);
    // Called right before the completion event.
    void MarkSucceeded() { _currentRequestState = RequestState::Succeded; }
    // Runs a caller's handler; what it throws is reported and the game goes on.
    void Guarded(const char* what, const std::function<void()>& raise) const;
    // The request is finished with: it no longer keeps itself alive.
    void Release() { _finished = true; }

private:
    void OnInnerRequestCompleted(IWebRequest& request);
    // Holds the request on the shared runner until it is finished, so a
    // caller may drop it; a runner that goes away takes it along, so no
    // request outlives the game's loop.
    engine::Routine KeepAliveRoutine(std::shared_ptr<KeloRequestBase> self);

    RequestFailDelegate _thisRequestFailedEvent;
    std::shared_ptr<IWebRequest> _innerRequest;
    RequestState _currentRequestState = RequestState::NotStarted;
    bool _finished = false;
};

}  // namespace KeloServices
