#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"
#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonSerializer.h"
#include "services/http/IWebRequest.h"
#include "services/http/PathParameters.h"

namespace KeloUtilities::Networking {

class ThreadedSignatureGenerator;

// One HTTP call of the online clients over the engine's transport. It checks
// the method and URL, appends the query, assembles the headers in a fixed
// order (the standard signed ones, the caller's signed ones, the body's
// digest, the signature when asked, the standard unsigned one, the caller's
// unsigned ones), sends, aborts after its time-out on game time, and reports
// each stage through the events of every request, then through its own.
//
// A request is used once. It must be owned by a std::shared_ptr to be sent:
// its routines keep it alive until its outcome is known.
class WebRequest : public IWebRequest, public std::enable_shared_from_this<WebRequest> {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static constexpr float DEFAULT_TIMEOUT = 10.0f;

    // Raised for every request, before the request's own event of the stage.
    static StageEvent& RequestSentEvent();
    static StageEvent& RequestCompletedEvent();
    static StageEvent& RequestResponseFailedVerificationEvent();
    static StageEvent& RequestEncounteredErrorEvent();

    // Only the defaults: no request is generated and nothing can be sent.
    WebRequest();
    WebRequest(std::string url, bool signHeaders);
    WebRequest(std::string url, const PathParameters& pathParameters, bool signHeaders);
    WebRequest(std::string method, std::string url, const PathParameters& pathParameters,
               bool signHeaders);
    WebRequest(std::string method, std::string url, std::optional<std::string> body,
               bool signHeaders);
    WebRequest(std::string method, std::string url, std::optional<std::string> body,
               const PathParameters& pathParameters, bool signHeaders);
    WebRequest(std::string method, std::string url, std::optional<std::string> body,
               const PathParameters& pathParameters, Headers additionalSignedHeaders,
               Headers additionalUnsignedHeaders, bool signHeaders);
    // The body is the record's compact JSON; a record that is not valid raises
    // the encountered-error events and then JsonObjectFailedValidationException.
    template <typename T>
    requires std::derived_from<T, IJsonifiable> WebRequest(std::string method, std::string url,
                                                           const T& body, bool signHeaders)
        : WebRequest(std::move(method), std::move(url), JsonSerializer::ToJson(body), {}, {}, {},
                     signHeaders) {
        if (!body.IsValid())
            FailJsonValidation();
    }

    static std::shared_ptr<WebRequest> Get(std::string url, std::optional<std::string> body = {},
                                           const PathParameters& pathParameters = {},
                                           Headers additionalSignedHeaders = {},
                                           Headers additionalUnsignedHeaders = {},
                                           bool signHeaders = false);
    static std::shared_ptr<WebRequest> Put(std::string url, std::optional<std::string> body = {},
                                           const PathParameters& pathParameters = {},
                                           Headers additionalSignedHeaders = {},
                                           Headers additionalUnsignedHeaders = {},
                                           bool signHeaders = false);
    static std::shared_ptr<WebRequest> Post(std::string url, std::optional<std::string> body = {},
                                            const PathParameters& pathParameters = {},
                                            Headers additionalSignedHeaders = {},
                                            Headers additionalUnsignedHeaders = {},
                                            bool signHeaders = false);
    static std::shared_ptr<WebRequest> Delete(std::string url, std::optional<std::string> body = {},
                                              const PathParameters& pathParameters = {},
                                              Headers additionalSignedHeaders = {},
                                              Headers additionalUnsignedHeaders = {},
                                              bool signHeaders = false);
    static std::shared_ptr<WebRequest> Head(std::string url, std::optional<std::string> body = {},
                                            const PathParameters& pathParameters = {},
                                            Headers additionalSignedHeaders = {},
                                            Headers additionalUnsignedHeaders = {},
                                            bool signHeaders = false);

    const std::string& Url() const override { return _url; }
    const std::optional<std::string>& RequestBody() const override { return _requestBody; }
    const engine::HttpHeaders& ResponseHeaders() const override;
    std::int64_t ResponseCode() const override;
    const std::string& RequestMethod() const override { return _requestMethod; }
    std::optional<std::string> ResponseText() const override;
    bool VerifyResponse() const override { return _verifyResponse; }
    void SetVerifyResponse(bool verify) override { _verifyResponse = verify; }
    float Timeout() const override { return _timeout_; }
    // Negative values store 0, which means no time-out.
    void SetTimeout(float seconds) override { _timeout_ = seconds < 0.0f ? 0.0f : seconds; }
    bool IsDone() const override;
    bool EncounteredServerFailure() const override;

    StageEvent& ThisRequestCompletedEvent() override { return _thisCompleted; }
    StageEvent& ThisRequestResponseFailedVerificationEvent() override {
        return _thisFailedVerification;
    }
    StageEvent& ThisRequestEncounteredErrorEvent() override { return _thisEncounteredError; }
    StageEvent& ThisRequestSentEvent() override { return _thisSent; }

    std::string GetRequestTarget() const override;
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) override;
    // InvalidOperationException when no request was generated, when sent
    // twice, or when the request is not owned by a std::shared_ptr.
    void Send() override;
    void Abort() override;

    // Blocks until the signing worker of a signed request has ended (at once
    // for any other), for callers that wait off the frame loop.
    void WaitForSignature() const;

    // Sets a header on the transport directly, outside the ordered lists.
    void SetContentTypeHeader(const std::string& value);
    void SetHeaderInternal(const std::string& key, const std::string& value);

    // The assembled headers, in the order they go out.
    const std::vector<std::string>& HeaderKeysInOrder() const { return _headerKeys; }
    const std::vector<std::string>& HeaderValuesInOrder() const { return _headerValues; }

    static void ValidateRequestMethod(const std::string& method);
    static void ValidateHeader(const std::string& key, const std::string& value);

private:
    void GenerateRequest(const std::string& method, const std::string& url, bool signHeaders);
    void AddHeader(const std::string& key, const std::string& value);
    void AssignRequestHeaders();
    // Starts the worker that signs the headers so far; true, as the headers
    // after the signature wait for it (or for the failure to sign).
    bool StartSigning();
    // The headers after the signature: Accept-Language and the unsigned ones.
    void FinishHeaders();
    // True once the signature is added or signing has failed.
    bool TakeSignature(float waited);
    // A verification that cannot run (no keys) is a failed one.
    bool IsVerified() const;
    void FailJsonValidation();

    // Each routine holds `self`, so a request whose owner dropped it still
    // reports its outcome.
    engine::Routine SendRoutine(std::shared_ptr<WebRequest> self);
    engine::Routine CompletionRoutine(std::shared_ptr<WebRequest> self);
    engine::Routine TimeoutRoutine(std::shared_ptr<WebRequest> self);
    void Raise(StageEvent& everyRequest, StageEvent& thisRequest);
    std::string RequestLogText() const;
    std::string ResponseLogText() const;

    bool _verifyResponse = false;
    std::string _requestMethod;
    StageEvent _thisSent;
    StageEvent _thisCompleted;
    StageEvent _thisFailedVerification;
    StageEvent _thisEncounteredError;
    std::string _url;
    std::optional<std::string> _requestBody;
    std::shared_ptr<engine::HttpRequest> _request;
    bool _sent = false;
    float _timeout_ = DEFAULT_TIMEOUT;
    bool _aborted = false;
    Headers _additionalSignedHeaders;
    Headers _additionalUnsignedHeaders;
    std::vector<std::string> _headerKeys;
    std::vector<std::string> _headerValues;
    std::shared_ptr<ThreadedSignatureGenerator> _signer;
    bool _signingFailed = false;
};

}  // namespace KeloUtilities::Networking
