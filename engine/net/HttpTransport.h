#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class HttpRequest;

// Where HttpRequest::Send hands a request: libcurl in the game (HttpClient),
// a scripted stand-in in unit tests. One transport at a time is current;
// making one makes it current and destroying it puts the previous one back.
// A transport works on the main thread and finishes each request it started
// exactly once (a response, an error, or an abort).
class HttpTransport {
public:
    virtual ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    static HttpTransport* Current();
    // InvalidOperationException "No HTTP client" when there is none.
    static HttpTransport& Require();

protected:
    HttpTransport();

    // Takes over a request that HttpRequest::Send has marked as sent.
    virtual void Start(std::shared_ptr<HttpRequest> request) = 0;
    // Ends a started request at once with the error "Request aborted".
    virtual void Abort(HttpRequest& request) = 0;

    // What a transport reports of a response, in this order: the start of a
    // response (clears the fields of an earlier one), header lines as
    // "Name: value", body chunks, then the outcome.
    static void BeginResponse(HttpRequest& request);
    static void AddResponseHeaderLine(HttpRequest& request, std::string_view line);
    // False (with the handler's error) when the download handler refuses it.
    static bool ReceiveBody(HttpRequest& request, std::string_view chunk, std::string& error);
    static void Finish(HttpRequest& request, long responseCode, std::string error, bool aborted);

private:
    friend class HttpRequest;
    HttpTransport* _previous = nullptr;
};

}  // namespace engine
