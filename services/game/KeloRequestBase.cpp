/*
 * Runs one game-service call from building the web request to its single outcome. Send builds the
 * inner request, starts a routine that keeps this object alive, and hands the call to the
 * transport, whose three events come back to the handlers here. A status-200 answer goes on to the
 * typed subclass, and every other ending goes through RequestFailed. The state field lets only the
 * first failure through, and the finished flag, set after the event, lets the keep-alive routine
 * end.
 */
#include "services/game/KeloRequestBase.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpClient.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/routines/CoroutineRunner.h"
#include "services/game/KeloService.h"

namespace KeloServices {

namespace {

constexpr const char* LOG_TAG = "KeloRequest";

}  // namespace

const char* KeloRequestBase::RequestMethodText(HttpMethod method) {
    switch (method) {
        case HttpMethod::Get:
            return "GET";
        case HttpMethod::Put:
            return "PUT";
        case HttpMethod::Post:
            return "POST";
    }
    // Reached only by a value cast from outside the enumerators.
    throw engine::ArgumentOutOfRangeException("method", "Unknown request method");
}

KeloRequestBase::KeloRequestBase() {
    // One shared empty handler, so raising never depends on a subscriber.
    static const auto noFailureHandler = [](FailureType, const KeloMetaResponse&) {};
    _thisRequestFailedEvent.Add(noFailureHandler);
}

std::string KeloRequestBase::Url() {
    return KeloService::ComposeEndpoint(Endpoint());
}

// Builds the inner request on first use and returns the same one afterwards, so callers may adjust
// it before Send. The object must already be owned by a shared_ptr, or the weak pointer below
// stays empty and the handlers do nothing.
KeloRequestBase::IWebRequest& KeloRequestBase::InnerRequest() {
    if (_innerRequest)
        return *_innerRequest;
    std::shared_ptr<IWebRequest> inner = GenerateInnerWebRequest();
    inner->SetTimeout(TIMEOUT_SECONDS);
    inner->SetDownloadHandler(std::make_shared<engine::DownloadHandlerBuffer>(MAX_RESPONSE_BYTES));
    // The handlers hold the request weakly: while the call runs, its
    // keep-alive routine holds it, and once it is finished nothing should.
    std::weak_ptr<KeloRequestBase> weak = weak_from_this();
    inner->ThisRequestCompletedEvent().Add([weak](IWebRequest& request) {
        if (auto self = weak.lock())
            self->OnInnerRequestCompleted(request);
    });
    inner->ThisRequestEncounteredErrorEvent().Add([weak](IWebRequest& request) {
        if (auto self = weak.lock())
            self->OnInnerRequestEncounteredError(request);
    });
    inner->ThisRequestResponseFailedVerificationEvent().Add([weak](IWebRequest& request) {
        if (auto self = weak.lock())
            self->OnInnerRequestFailedVerification(request);
    });
    // Stored only once fully set up: if building throws, the state stays as it was and a later
    // call builds again. It is stored before OnRequestGenerated, so an override may call
    // InnerRequest without starting a second build.
    _innerRequest = std::move(inner);
    _currentRequestState = RequestState::Loading;
    OnRequestGenerated();
    return *_innerRequest;
}

std::shared_ptr<KeloRequestBase::IWebRequest> KeloRequestBase::GenerateInnerWebRequest() {
    PathParameters query = QueryParameters();
    // Concrete parameters win over the general ones by name and keep their place. With a=1, b=2
    // and concrete b=5, c=3, the query becomes a=1, b=5, c=3.
    for (auto& [name, value] : ConcreteQueryParameters()) {
        bool replaced = false;
        for (auto& entry : query) {
            if (entry.first == name) {
                entry.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            query.emplace_back(name, value);
    }
    Headers unsignedHeaders = AdditionalUnsignedHeaders();
    std::string method = RequestMethodText(Method());
    std::string url = Url();
    std::string body = Body();
    Headers signedHeaders = AdditionalSignedHeaders();
    const bool sign = SignHeaders();
    // An empty body is passed on as no body at all, not as empty text.
    std::optional<std::string> bodyText;
    if (!body.empty())
        bodyText = std::move(body);
    return std::make_shared<KeloUtilities::Networking::WebRequest>(
        std::move(method), std::move(url), std::move(bodyText), query, std::move(signedHeaders),
        std::move(unsignedHeaders), sign);
}

void KeloRequestBase::Send() {
    // Offline: no address, or no transport to carry the call.
    if (!KeloService::IsOnline() || engine::HttpClient::Current() == nullptr) {
        ErrorReporter::LeaveBreadcrumb(fmt::format("{0}. Error: Offline", FailMessage()));
        // RequestFailed ignores a request that has already ended, so the state is set back to
        // Loading first; each offline Send therefore reports its own failure.
        _currentRequestState = RequestState::Loading;
        RequestFailed(FailureType::Error, {});
        return;
    }
    // Stays outside the try block, so an exception from building reaches the caller. It also comes
    // before the keep-alive routine, which would otherwise hold a request that never gets an
    // outcome.
    IWebRequest& inner = InnerRequest();
    KeloUtilities::CoroutineRunner::Instance()->StartRoutine(KeepAliveRoutine(shared_from_this()));
    try {
        inner.Send();
    } catch (const std::exception& error) {
        // A transport that cannot take the request ends the call like a
        // network failure, so the caller's flags and callbacks still settle.
        ErrorReporter::LogHandledException(error);
        RequestFailed(FailureType::Error, {});
    }
}

void KeloRequestBase::Abort() {
    // Before Send there is no inner request yet, so this builds one, sets the state to Loading and
    // can throw whatever building throws.
    IWebRequest& inner = InnerRequest();
    inner.Abort();
}

void KeloRequestBase::OnInnerRequestCompleted(IWebRequest& request) {
    // This checks the HTTP status; the status inside the JSON is checked later by the typed
    // request. Only 200 passes, so a 204 ends as FailedResponse.
    if (request.ResponseCode() != KeloMetaResponse::STATUS_OK) {
        RequestFailed(FailureType::FailedResponse, {});
        return;
    }
    OnSuccessfulAnswer(request.ResponseText().value_or(""));
}

void KeloRequestBase::OnInnerRequestEncounteredError(IWebRequest& request) {
    KeloLog::Warning(LOG_TAG, fmt::format("{0}. Error: Request Encountered Error. {1}",
                                          FailMessage(), request.ResponseText().value_or("")));
    RequestFailed(FailureType::Error, {});
}

void KeloRequestBase::OnInnerRequestFailedVerification(IWebRequest& request) {
    KeloLog::Warning(LOG_TAG, fmt::format("{0}. Error: Request Failed. {1}", FailMessage(),
                                          request.ResponseText().value_or("")));
    RequestFailed(FailureType::FailedVerification, {});
}

void KeloRequestBase::RequestFailed(FailureType failType, const KeloMetaResponse& meta) {
    if (_currentRequestState == RequestState::Failed ||
        _currentRequestState == RequestState::Succeded)
        return;  // one outcome per call, whatever the transport reports later
    // Set before the report and the event, so a handler that asks for the state sees Failed, and a
    // further failure raised from inside a handler is dropped. Release comes last, once the
    // handlers have run.
    _currentRequestState = RequestState::Failed;
    HandleRequestFailed(failType, meta);
    RaiseRequestFailedEvent(failType, meta);
    Release();
}

// Only a failure with a message from the service is reported here. Failures raised with an empty
// meta block, such as offline or a network error, pass silently and rely on what their callers
// logged.
void KeloRequestBase::HandleRequestFailed(FailureType, const KeloMetaResponse& meta) {
    if (meta.message.empty())
        return;
    ErrorReporter::LogHandledException(engine::Exception(fmt::format(
        "{0}. Error: Request Returned With Code 400. {1}", FailMessage(), meta.message)));
}

void KeloRequestBase::RaiseRequestFailedEvent(FailureType failType, const KeloMetaResponse& meta) {
    Guarded("failure", [&] { _thisRequestFailedEvent.Raise(failType, meta); });
}

// Catching here lets the caller go on to Release after a handler throws; without that, the
// keep-alive routine would hold the request on the runner. `what` only names the event in the
// breadcrumb.
void KeloRequestBase::Guarded(const char* what, const std::function<void()>& raise) const {
    try {
        raise();
    } catch (const std::exception& error) {
        ErrorReporter::LeaveBreadcrumb(
            fmt::format("{0}. A {1} handler threw: {2}", FailMessage(), what, error.what()));
        ErrorReporter::LogHandledException(error);
    }
}

engine::Routine KeloRequestBase::KeepAliveRoutine(
    [[maybe_unused]] std::shared_ptr<KeloRequestBase> self) {
    // The `self` parameter is stored in the coroutine's frame, so it owns the request while this
    // waits and keeps `this` valid for the lambda. Release merely sets the flag, so the request is
    // not destroyed in the middle of its own method.
    co_await engine::WaitUntil{[this] { return _finished; }};
}

}  // namespace KeloServices
