/*
 * Builds an HTTP request, optionally signs it, sends it and reports its stages through events.
 * Construction validates the URL, gathers headers in two parallel lists and either copies them to
 * the engine request at once or starts a worker that signs them; in that case SendRoutine waits
 * for the signature and finishes the headers before sending. After sending, one routine waits for
 * the response and another for the time-out. _sent, _signingFailed and _aborted carry the state
 * between these steps, and a stage is raised on a shared event first and then on the request's
 * own.
 */
#include "services/http/WebRequest.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/Exceptions.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/routines/CoroutineRunner.h"
#include "services/http/HeaderKeys.h"
#include "services/http/HeaderValues.h"
#include "services/http/Logger.h"
#include "services/http/NetworkingExceptions.h"
#include "services/security/NetworkSecurity.h"
#include "services/security/SecurityConfiguration.h"
#include "services/security/ThreadedSignatureGenerator.h"

namespace KeloUtilities::Networking {

namespace {

constexpr std::string_view PROTOCOL_DELIMITER = "://";
constexpr std::array<std::string_view, 6> VALID_METHODS = {"CREATE", "DELETE", "POST",
                                                           "PUT",    "GET",    "HEAD"};
constexpr const char* LABEL_COLOR = "<color=#00b3a6ff>";

// Splits at the first `delimiter` into at most two pieces, dropping empty ones.
std::vector<std::string> SplitOnce(const std::string& text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    const std::size_t at = text.find(delimiter);
    if (at == std::string::npos) {
        if (!text.empty())
            pieces.push_back(text);
        return pieces;
    }
    std::string first = text.substr(0, at);
    std::string rest = text.substr(at + delimiter.size());
    if (!first.empty())
        pieces.push_back(std::move(first));
    if (!rest.empty())
        pieces.push_back(std::move(rest));
    return pieces;
}

std::string Label(std::string_view text) {
    return fmt::format("{}{}</color>", LABEL_COLOR, text);
}

// The characters of an HTTP token (RFC 9110), the only ones a header name may hold.
bool IsHeaderKeyCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Breadcrumbs travel to crash reports: a query may carry player data, so
// they name the address without it.
std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

// Changes A to Z only, whatever the locale; 32 is the distance between the two cases in ASCII.
std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text;
}

}  // namespace

// A function-local static: one event shared by the requests of the whole process, built on first
// use.
IWebRequest::StageEvent& WebRequest::RequestSentEvent() {
    static StageEvent event;
    return event;
}
IWebRequest::StageEvent& WebRequest::RequestCompletedEvent() {
    static StageEvent event;
    return event;
}
IWebRequest::StageEvent& WebRequest::RequestResponseFailedVerificationEvent() {
    static StageEvent event;
    return event;
}
IWebRequest::StageEvent& WebRequest::RequestEncounteredErrorEvent() {
    static StageEvent event;
    return event;
}

// Leaves the object without an engine request: Send and the setters then throw, while ResponseCode
// gives 0 and ResponseText gives nothing.
WebRequest::WebRequest() = default;

WebRequest::WebRequest(std::string url, bool signHeaders)
    : WebRequest("GET", std::move(url), std::nullopt, {}, {}, {}, signHeaders) {}

WebRequest::WebRequest(std::string url, const PathParameters& pathParameters, bool signHeaders)
    : WebRequest("GET", std::move(url), std::nullopt, pathParameters, {}, {}, signHeaders) {}

WebRequest::WebRequest(std::string method, std::string url, const PathParameters& pathParameters,
                       bool signHeaders)
    : WebRequest(std::move(method), std::move(url), std::nullopt, pathParameters, {}, {},
                 signHeaders) {}

WebRequest::WebRequest(std::string method, std::string url, std::optional<std::string> body,
                       bool signHeaders)
    : WebRequest(std::move(method), std::move(url), std::move(body), {}, {}, {}, signHeaders) {}

WebRequest::WebRequest(std::string method, std::string url, std::optional<std::string> body,
                       const PathParameters& pathParameters, bool signHeaders)
    : WebRequest(std::move(method), std::move(url), std::move(body), pathParameters, {}, {},
                 signHeaders) {}

// The constructors above end here. Body and extra headers are moved into members first because
// GenerateRequest reads them there, and path parameters are filled in before the URL is checked,
// signed or sent.
WebRequest::WebRequest(std::string method, std::string url, std::optional<std::string> body,
                       const PathParameters& pathParameters, Headers additionalSignedHeaders,
                       Headers additionalUnsignedHeaders, bool signHeaders)
    : _requestBody(std::move(body)),
      _additionalSignedHeaders(std::move(additionalSignedHeaders)),
      _additionalUnsignedHeaders(std::move(additionalUnsignedHeaders)) {
    // The GET forms pass their method without the check, as the callers fix it.
    if (method != "GET")
        ValidateRequestMethod(method);
    GenerateRequest(method, PathParameterText::GenerateUrl(url, pathParameters), signHeaders);
}

// Each expansion defines a factory that creates the request through make_shared, which Send needs
// in order to hold a reference of its own.
#define WEB_REQUEST_BUILDER(Name, Method)                                                       \
    std::shared_ptr<WebRequest> WebRequest::Name(                                               \
        std::string url, std::optional<std::string> body, const PathParameters& pathParameters, \
        Headers additionalSignedHeaders, Headers additionalUnsignedHeaders, bool signHeaders) { \
        return std::make_shared<WebRequest>(Method, std::move(url), std::move(body),            \
                                            pathParameters, std::move(additionalSignedHeaders), \
                                            std::move(additionalUnsignedHeaders), signHeaders); \
    }
WEB_REQUEST_BUILDER(Get, "GET")
WEB_REQUEST_BUILDER(Put, "PUT")
WEB_REQUEST_BUILDER(Post, "POST")
WEB_REQUEST_BUILDER(Delete, "DELETE")
WEB_REQUEST_BUILDER(Head, "HEAD")
#undef WEB_REQUEST_BUILDER

void WebRequest::ValidateRequestMethod(const std::string& method) {
    if (std::find(VALID_METHODS.begin(), VALID_METHODS.end(), method) == VALID_METHODS.end())
        throw engine::ArgumentOutOfRangeException("method",
                                                  "Invalid request method supplied to WebRequest.");
}

void WebRequest::ValidateHeader(const std::string& key, const std::string& value) {
    // A key is checked like a value: a line break or a separator in it would
    // let text forge further headers.
    if (key.empty()) {
        InvalidHeaderException error("Header key is empty or null.");
        error.SetInvalidHeaderKeyAndValueData(key, value);
        throw error;
    }
    if (!std::all_of(key.begin(), key.end(), IsHeaderKeyCharacter)) {
        ErrorReporter::LeaveBreadcrumb("Invalid header key found.");
        throw InvalidHeaderException("Header key contains one or more invalid characters.");
    }
    if (value.empty()) {
        InvalidHeaderException error("Header value is empty or null.");
        error.SetInvalidHeaderKeyAndValueData(key, value);
        throw error;
    }
    if (value.find_first_of("\n\r") != std::string::npos) {
        // The value is left out: it may be a secret such as the player token.
        ErrorReporter::LeaveBreadcrumb(fmt::format("Invalid header found.\n{0}", key));
        throw InvalidHeaderException("Header contains one or more invalid newline characters.");
    }
}

void WebRequest::FailJsonValidation() {
    // Listeners are told before the throw, as nothing after it runs.
    Raise(RequestEncounteredErrorEvent(), _thisEncounteredError);
    JsonObjectFailedValidationException error;
    error.With("KeloUtilities.Networking.WebRequest.RequestBody", _requestBody.value_or(""));
    throw error;
}

// The order here decides what is signed: headers added before StartSigning are handed to the
// signer, those FinishHeaders adds are not. An exception from a check leaves the constructor, so
// no half-built request remains.
void WebRequest::GenerateRequest(const std::string& method, const std::string& url,
                                 bool signHeaders) {
    _requestMethod = method;
    if (url.empty())
        throw UriFormatException("No URL was supplied for this web request.");
    if (url.find(PROTOCOL_DELIMITER) == std::string::npos ||
        SplitOnce(url, PROTOCOL_DELIMITER).size() != 2)
        throw UriFormatException("URL must contain a protocol and endpoint path.");
    _url = url;
    _request = engine::HttpRequest::Create(method, url);

    // These go in first, so an additional header with one of these keys fails AddHeader's
    // duplicate check instead of replacing the default.
    AddHeader(HeaderKeys::CONTENT_TYPE, HeaderValues::ContentType::APPLICATION_JSON);
    AddHeader(HeaderKeys::X_DATE, HeaderValues::LocalHttpFormattedDateHeader());
    AddHeader(HeaderKeys::X_KELO_AGENT, HeaderValues::KeloAgentHeader());
    for (const auto& [key, value] : _additionalSignedHeaders)
        AddHeader(key, value);
    const std::string body = _requestBody.value_or("");
    AddHeader(HeaderKeys::DIGEST, NetworkSecurity::GenerateSHA256DigestHeaderValue(body));
    if (!body.empty())
        _request->SetUploadData(body);
    if (signHeaders && StartSigning())
        return;  // the rest of the headers follow the signature (SendRoutine)
    FinishHeaders();
}

// Returns true even when the keys are missing. GenerateRequest then leaves the headers unfinished
// and SendRoutine, seeing _signingFailed, raises the error events instead of sending.
bool WebRequest::StartSigning() {
    try {
        const auto configuration = Security::SecurityConfiguration::CurrentConfiguration();
        _signer = std::make_shared<ThreadedSignatureGenerator>(
            _headerKeys, _headerValues, GetRequestTarget(), configuration->PrimarySigningKey);
        _signer->Sign();
    } catch (const engine::NullReferenceException& missing) {
        // Without keys the request cannot be signed, and a request that asked
        // for a signature never goes out without one.
        ErrorReporter::LogHandledException(missing);
        _signer.reset();
        _signingFailed = true;
    }
    return true;
}

void WebRequest::WaitForSignature() const {
    if (const auto signer = _signer)
        signer->Wait();
}

// Runs from GenerateRequest when no signature was asked for, else from TakeSignature once the
// signature is there. A second run on the same request would fail on the duplicate ACCEPT_LANGUAGE
// key.
void WebRequest::FinishHeaders() {
    AddHeader(HeaderKeys::ACCEPT_LANGUAGE, HeaderValues::AcceptLanguageHeader());
    for (const auto& [key, value] : _additionalUnsignedHeaders)
        AddHeader(key, value);
    AssignRequestHeaders();
    ErrorReporter::LeaveBreadcrumb(fmt::format("Networking::WebRequest - Request: {0} {1}",
                                               _requestMethod, WithoutQuery(_url)));
    Logger::Log("Networking::WebRequest - Request", RequestLogText());
}

// The signature is looked at when the worker starts and after each wait of
// game time; a worker that fails or outlasts the limit fails the request.
bool WebRequest::TakeSignature(float waited) {
    // True means that waiting is over, with the signature added or with _signingFailed set; false
    // asks SendRoutine to wait again. _signer must not be null. As the signature is looked at
    // first, one that is present at the last look counts even when the limit is reached.
    if (const auto signature = _signer->Signature()) {
        _signer.reset();
        AddHeader(HeaderKeys::SIGNATURE, *signature);
        FinishHeaders();
        return true;
    }
    // A worker that finished without a signature has failed, so there is no point in waiting out
    // the limit.
    if (_signer->Finished() || waited >= ThreadedSignatureGenerator::MAX_THREAD_WAIT) {
        _signer.reset();
        _signingFailed = true;
        return true;
    }
    return false;
}

// The two lists grow together, so index i holds a key and its value. The duplicate check compares
// exact spelling.
void WebRequest::AddHeader(const std::string& key, const std::string& value) {
    ValidateHeader(key, value);
    if (std::find(_headerKeys.begin(), _headerKeys.end(), key) != _headerKeys.end())
        throw engine::ArgumentException(fmt::format("Cannot add duplicate header keys: {0}", key));
    _headerKeys.push_back(key);
    _headerValues.push_back(value);
}

void WebRequest::AssignRequestHeaders() {
    if (_headerKeys.size() != _headerValues.size())
        throw engine::NotSupportedException(
            "Web requests must have the same number of header keys and values.");
    for (std::size_t i = 0; i < _headerKeys.size(); ++i) {
        const std::string& key = _headerKeys[i];
        const std::string& value = _headerValues[i];
        // This asks the engine request itself, so it also catches a header set there without
        // passing through AddHeader.
        const std::string held = _request->GetRequestHeader(key);
        if (!held.empty())
            throw engine::NotSupportedException(
                fmt::format("Duplicated header detected for key {0}: {1}, {2})", key, held, value));
        try {
            _request->SetRequestHeader(key, value);
        } catch (const engine::InvalidOperationException& refused) {
            InvalidHeaderException error("Invalid header assigned in a VireoWebRequest.");
            error.SetInvalidHeaderKeyAndValueData(key, value);
            error.With("Inner Exception", refused.what());
            ErrorReporter::LogHandledException(error);
        }
    }
}

void WebRequest::SetContentTypeHeader(const std::string& value) {
    SetHeaderInternal(HeaderKeys::CONTENT_TYPE, value);
}

void WebRequest::SetHeaderInternal(const std::string& key, const std::string& value) {
    ValidateHeader(key, value);
    if (!_request)
        throw engine::InvalidOperationException("No request was generated");
    _request->SetRequestHeader(key, value);
}

const engine::HttpHeaders& WebRequest::ResponseHeaders() const {
    static const engine::HttpHeaders none;
    return _request ? _request->ResponseHeaders() : none;
}

std::int64_t WebRequest::ResponseCode() const {
    return _request ? _request->ResponseCode() : 0;
}

std::optional<std::string> WebRequest::ResponseText() const {
    // Nothing is returned until the response is complete, which tells that state apart from an
    // empty response text.
    if (!_request || !_request->IsDone())
        return std::nullopt;
    return _request->ResponseText();
}

// A request whose signature failed is never handed to the engine, so it counts as done through the
// flag; a caller waiting on IsDone would otherwise wait for ever. _sent is tested first, which
// also keeps a default-built object from touching its null _request.
bool WebRequest::IsDone() const {
    return _sent && (_signingFailed || _request->IsDone());
}

bool WebRequest::EncounteredServerFailure() const {
    // Covers 500 to 599: 503 is a server failure, while 404 and a code of 0, where no response
    // came, are not. RetryableRequests tries again on this result alone, so a lost connection ends
    // its schedule.
    const std::int64_t code = ResponseCode();
    return IsDone() && code >= 500 && code < 600;
}

std::string WebRequest::GetRequestTarget() const {
    const std::vector<std::string> schemeAndRest = SplitOnce(_url, PROTOCOL_DELIMITER);
    const std::vector<std::string> hostAndPath =
        schemeAndRest.size() == 2 ? SplitOnce(schemeAndRest[1], "/") : std::vector<std::string>{};
    const std::string method = LowerAscii(_requestMethod);
    if (hostAndPath.size() == 1)
        return fmt::format("{0} /", method);
    if (hostAndPath.size() == 2)
        return fmt::format("{0} /{1}", method, hostAndPath[1]);
    throw engine::ArgumentException(
        "Invalid URL passed for request-target. All URLs must contain a forward slash (/) at the "
        "end of the domain name.");
}

void WebRequest::SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) {
    if (!_request)
        throw engine::InvalidOperationException("No request was generated");
    _request->SetDownloadHandler(std::move(handler));
}

void WebRequest::Send() {
    if (!_request)
        throw engine::InvalidOperationException("No request was generated");
    if (_sent)
        throw engine::InvalidOperationException("A web request is sent only once");
    // Fails for an object on the stack or held by a unique_ptr. The routine keeps this reference,
    // so the request lives on even when the caller drops its own.
    std::shared_ptr<WebRequest> self = weak_from_this().lock();
    if (!self)
        throw engine::InvalidOperationException(
            "A WebRequest must be owned by a std::shared_ptr to be sent");
    CoroutineRunner::Instance()->StartRoutine(SendRoutine(std::move(self)));
}

engine::Routine WebRequest::SendRoutine(std::shared_ptr<WebRequest> self) {
    // The first look comes without a wait, then one follows each interval, with waited at 0, 1 and
    // 2 intervals and so on. Without a signer the loop is skipped, which covers unsigned requests
    // and those whose keys were missing.
    for (float waited = 0.0f; _signer && !TakeSignature(waited);
         waited += ThreadedSignatureGenerator::WAIT_FOR_THREAD_INTERVAL) {
        co_await engine::WaitForSeconds{ThreadedSignatureGenerator::WAIT_FOR_THREAD_INTERVAL};
    }
    if (_signingFailed) {
        ErrorReporter::LogHandledException(InvalidHeaderException(
            "Failed to generate signature header via ThreadedSignatureGenerator thread."));
        // Set before the events, so a handler that asks IsDone gets true.
        _sent = true;
        Raise(RequestSentEvent(), _thisSent);
        Raise(RequestEncounteredErrorEvent(), _thisEncounteredError);
        co_return;
    }
    _request->Send();
    _sent = true;
    // Raised before the next routines start, so sent handlers run before CompletionRoutine can
    // report an outcome.
    Raise(RequestSentEvent(), _thisSent);
    CoroutineRunner* runner = CoroutineRunner::Instance();
    runner->StartRoutine(CompletionRoutine(self));
    runner->StartRoutine(TimeoutRoutine(self));
    co_return;
}

engine::Routine WebRequest::CompletionRoutine([[maybe_unused]] std::shared_ptr<WebRequest> self) {
    // The self parameter keeps the object alive while the coroutine, which works through this, is
    // suspended.
    co_await engine::WaitUntil{[this] { return _request->IsDone(); }};
    // Abort has already raised the error events; going on would report a second outcome.
    if (_aborted)
        co_return;
    Logger::Log("Networking::WebRequest - Response", ResponseLogText());
    // A code below 1 means that no HTTP response arrived. A 404 or 503 is a response and, once any
    // requested verification has passed, goes to the completed events, so handlers must read the
    // code themselves.
    if (ResponseCode() < 1) {
        const std::string error =
            _request->Error().empty() ? std::string("Unknown error") : _request->Error();
        ErrorReporter::LeaveBreadcrumb(fmt::format("[{0} {1}] Request encountered error {2}: {3}",
                                                   _requestMethod, WithoutQuery(_url),
                                                   ResponseCode(), error));
        Logger::Log("Networking::WebRequest - Request Encountered Error",
                    RequestLogText() + "\n\n" + ResponseLogText());
        Raise(RequestEncounteredErrorEvent(), _thisEncounteredError);
    } else if (!_verifyResponse || IsVerified()) {
        ErrorReporter::LeaveBreadcrumb(fmt::format("[{0} {1}] Response succeeded with code {2}",
                                                   _requestMethod, WithoutQuery(_url),
                                                   ResponseCode()));
        Raise(RequestCompletedEvent(), _thisCompleted);
    } else {
        ErrorReporter::LeaveBreadcrumb(fmt::format("[{0} {1}] Response failed validation",
                                                   _requestMethod, WithoutQuery(_url)));
        Logger::Log("Networking::WebRequest - Unable To Verify Response",
                    RequestLogText() + "\n\n" + ResponseLogText());
        Raise(RequestResponseFailedVerificationEvent(), _thisFailedVerification);
    }
}

engine::Routine WebRequest::TimeoutRoutine([[maybe_unused]] std::shared_ptr<WebRequest> self) {
    // Zero or less means no time-out. The clock starts after the request was sent, so time spent
    // on the signature does not count.
    if (_timeout_ <= 0.0f)
        co_return;
    co_await engine::WaitForSeconds{_timeout_};
    // Nothing stops this routine when the response arrives early; it wakes at the end and finds
    // the request done.
    if (!_request->IsDone())
        Abort();
}

bool WebRequest::IsVerified() const {
    // Without keys the answer is false, which CompletionRoutine reports as a failed verification.
    try {
        return NetworkSecurity::IsVerifiedResponse(*this);
    } catch (const engine::NullReferenceException& missing) {
        // No keys to check against: nothing can be shown to come from the service.
        ErrorReporter::LogHandledException(missing);
        return false;
    }
}

void WebRequest::Abort() {
    // A finished request has had its outcome, so a late abort raises nothing.
    if (!_request || _request->IsDone())
        return;
    _request->Abort();
    _aborted = true;
    Raise(RequestEncounteredErrorEvent(), _thisEncounteredError);
}

void WebRequest::Raise(StageEvent& everyRequest, StageEvent& thisRequest) {
    everyRequest.Raise(*this);
    thisRequest.Raise(*this);
}

std::string WebRequest::RequestLogText() const {
    std::string text =
        Label("Request URL:") + "\n" + _url + "\n" + Label("Request Headers:") + "\n";
    for (std::size_t i = 0; i < _headerKeys.size(); ++i)
        text += fmt::format("\t{0}: {1}\n", _headerKeys[i], _headerValues[i]);
    // Shown in the log alone: the length is not among the stored headers. A body of "{}" gives 2.
    if (_requestBody && !_requestBody->empty())
        text += fmt::format("\t{0}: {1}\n", HeaderKeys::CONTENT_LENGTH, _requestBody->size());
    return text + Label("Request Body:") + "\n" + _requestBody.value_or("");
}

std::string WebRequest::ResponseLogText() const {
    std::string text = Label("Response Code:") + "\n" + std::to_string(ResponseCode()) + "\n" +
                       Label("Request URL:") + "\n" + _url + "\n" + Label("Response Headers:") +
                       "\n";
    for (const auto& [key, value] : ResponseHeaders().Fields())
        text += fmt::format("\t{0}: {1}\n", key, value);
    return text + Label("Response Body:") + "\n" + ResponseText().value_or("");
}

}  // namespace KeloUtilities::Networking
