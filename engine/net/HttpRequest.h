#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/DownloadHandler.h"
#include "engine/net/HttpHeaders.h"

namespace engine {

class HttpTransport;

// One HTTP call: method, URL, ordered request headers and a raw body going
// out; status, headers and a buffered body coming back. Built on the main
// thread, sent through the current HttpTransport (the HttpClient in the
// game), finished by the transport on the main thread. Only http and https URLs are sent, redirects
// are not followed and TLS peers are always verified.
//
// Shared: the client keeps a request alive while it is in flight.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Header = std::pair<std::string, std::string>;

    static std::shared_ptr<HttpRequest> Create(std::string method, std::string url);

    const std::string& Method() const { return _method; }
    const std::string& Url() const { return _url; }

    // Sets one request header, replacing an earlier value of the same name.
    // InvalidOperationException for a name that is not an HTTP token, a value
    // with a line break or NUL (either would let text forge further headers),
    // or a request already sent.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // The value set for `name` (letter case ignored), empty when none.
    std::string GetRequestHeader(std::string_view name) const;
    const std::vector<Header>& RequestHeaders() const { return _requestHeaders; }

    // The raw bytes to upload; none by default.
    void SetUploadData(std::string bytes);
    const std::string& UploadData() const { return _upload; }

    // Where the body goes; a buffering handler is installed when sending
    // without one. InvalidOperationException once sent.
    void SetDownloadHandler(std::shared_ptr<DownloadHandler> handler);
    DownloadHandler* GetDownloadHandler() const { return _download.get(); }

    // Called once on the main thread when the request is done (response,
    // error or abort).
    void OnDone(std::function<void(HttpRequest&)> handler) { _onDone = std::move(handler); }

    // Hands the request to HttpTransport::Require(). InvalidOperationException
    // when sent twice or when no transport exists.
    void Send();
    // Stops a request in flight; done at once with the error "Request aborted".
    // Nothing when it is already done or was never sent.
    void Abort();

    bool IsSent() const { return _sent; }
    bool IsDone() const { return _done; }
    bool WasAborted() const { return _aborted; }
    // The HTTP status; 0 while no complete response has arrived.
    long ResponseCode() const { return _responseCode; }
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }
    // The transport's error text (refused URL, connection, TLS, size cap,
    // abort); empty when a response arrived.
    const std::string& Error() const { return _error; }
    // The body received so far through the download handler.
    const std::string& ResponseText() const;

private:
    friend class HttpTransport;
    HttpRequest(std::string method, std::string url);

    void RequireNotSent(const char* what) const;
    void Finish(long responseCode, std::string error, bool aborted);

    std::string _method;
    std::string _url;
    std::vector<Header> _requestHeaders;
    std::string _upload;
    std::shared_ptr<DownloadHandler> _download;
    std::function<void(HttpRequest&)> _onDone;
    HttpTransport* _transport = nullptr;
    HttpHeaders _responseHeaders;
    std::string _error;
    long _responseCode = 0;
    bool _sent = false;
    bool _done = false;
    bool _aborted = false;
};

}  // namespace engine
