/*
 * Keeps track of the current transport and passes what a transport receives on to its request.
 * Live transports form a chain through `_previous`: making one puts it at the head, and destroying
 * the head brings back the one before.
 */
#include "engine/net/HttpTransport.h"

#include "engine/core/Exceptions.h"
#include "engine/net/HttpRequest.h"

namespace engine {

namespace {

HttpTransport* current = nullptr;

}  // namespace

// `_previous` takes the old value before the body replaces it. The first transport stores null, so
// destroying it leaves none current.
HttpTransport::HttpTransport() : _previous(current) {
    current = this;
}

HttpTransport::~HttpTransport() {
    if (current == this)
        current = _previous;
}

HttpTransport* HttpTransport::Current() {
    return current;
}

HttpTransport& HttpTransport::Require() {
    if (!current)
        throw InvalidOperationException("No HTTP client");
    return *current;
}

void HttpTransport::BeginResponse(HttpRequest& request) {
    request._responseHeaders.Clear();
}

void HttpTransport::AddResponseHeaderLine(HttpRequest& request, std::string_view line) {
    request._responseHeaders.AddLine(line);
}

bool HttpTransport::ReceiveBody(HttpRequest& request, std::string_view chunk, std::string& error) {
    DownloadHandler& handler = *request.GetDownloadHandler();
    if (handler.ReceiveData(chunk))
        return true;
    // `error` is written only on a refusal; after an accepted chunk it keeps what the caller had
    // in it.
    error = handler.Error();
    return false;
}

void HttpTransport::Finish(HttpRequest& request, long responseCode, std::string error,
                           bool aborted) {
    request.Finish(responseCode, std::move(error), aborted);
}

}  // namespace engine
