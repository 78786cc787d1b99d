#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/http/IWebRequest.h"

namespace KeloUtilities::Networking {

// A request without a network: it answers with a fixed status and text 0.1 s
// of game time after each Send, whatever the status, so clients written
// against IWebRequest (the retry scheduler, for one) can be driven offline.
// It never reports an error or a failed verification and raises no events
// of every request. What it cannot answer (headers, time-out, verification,
// the request target, a download handler) raises NotImplementedException.
//
// Must be owned by a std::shared_ptr to be sent: the pending completion
// keeps it alive.
class MockWebRequest : public IWebRequest, public std::enable_shared_from_this<MockWebRequest> {
public:
    static constexpr float COMPLETION_DELAY = 0.1f;

    MockWebRequest(std::int64_t responseCode, std::string mockJsonResponse);

    const std::string& Url() const override;
    const std::optional<std::string>& RequestBody() const override;
    const engine::HttpHeaders& ResponseHeaders() const override;
    std::int64_t ResponseCode() const override { return _responseCode; }
    const std::string& RequestMethod() const override;
    std::optional<std::string> ResponseText() const override { return _responseText; }
    bool VerifyResponse() const override;
    void SetVerifyResponse(bool verify) override;
    float Timeout() const override;
    void SetTimeout(float seconds) override;
    bool IsDone() const override { return _isDone; }
    // A 5xx code, sent or not.
    bool EncounteredServerFailure() const override;

    StageEvent& ThisRequestCompletedEvent() override { return _thisCompleted; }
    StageEvent& ThisRequestResponseFailedVerificationEvent() override {
        return _thisFailedVerification;
    }
    StageEvent& ThisRequestEncounteredErrorEvent() override { return _thisEncounteredError; }
    StageEvent& ThisRequestSentEvent() override { return _thisSent; }

    std::string GetRequestTarget() const override;
    void SetDownloadHandler(std::shared_ptr<engine::DownloadHandler> handler) override;
    // InvalidOperationException when not owned by a std::shared_ptr.
    void Send() override;
    // Suppresses every completion still to come.
    void Abort() override { _aborted = true; }

private:
    std::int64_t _responseCode;
    std::string _responseText;
    bool _isDone = false;
    bool _aborted = false;
    StageEvent _thisSent;
    StageEvent _thisCompleted;
    StageEvent _thisFailedVerification;
    StageEvent _thisEncounteredError;
};

}  // namespace KeloUtilities::Networking
