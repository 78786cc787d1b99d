/*
 * Holds one request's state from building to completion. Setters work until Send marks it sent;
 * then the transport fills in the response and Finish records the outcome and calls the handler.
 * Header names and values are checked when set, so the transport can write them out as lines.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/net/HttpTransport.h"

namespace engine {

namespace {

// RFC 9110 token characters: what a field name may hold.
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsValidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
}

bool IsValidValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

}  // namespace

// make_shared cannot reach the private constructor, hence the direct new.
std::shared_ptr<HttpRequest> HttpRequest::Create(std::string method, std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(method), std::move(url)));
}

HttpRequest::HttpRequest(std::string method, std::string url)
    : _method(std::move(method)), _url(std::move(url)) {}

void HttpRequest::RequireNotSent(const char* what) const {
    if (_sent)
        throw InvalidOperationException(std::string(what) + " after the request was sent");
}

void HttpRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    RequireNotSent("Cannot set a header");
    if (!IsValidName(name))
        throw InvalidOperationException("Invalid header name: '" + std::string(name) + "'");
    if (!IsValidValue(value))
        throw InvalidOperationException("Invalid value for header " + std::string(name));
    // Replacing in place keeps the header's original position and spelling.
    for (Header& header : _requestHeaders) {
        if (HttpHeaders::NamesEqual(header.first, name)) {
            header.second = value;
            return;
        }
    }
    _requestHeaders.emplace_back(std::string(name), std::string(value));
}

std::string HttpRequest::GetRequestHeader(std::string_view name) const {
    for (const Header& header : _requestHeaders) {
        if (HttpHeaders::NamesEqual(header.first, name))
            return header.second;
    }
    return {};
}

void HttpRequest::SetUploadData(std::string bytes) {
    RequireNotSent("Cannot set the upload");
    _upload = std::move(bytes);
}

void HttpRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    RequireNotSent("Cannot set the download handler");
    _download = std::move(handler);
}

const std::string& HttpRequest::ResponseText() const {
    // Gives the returned reference something lasting to refer to when no handler is set.
    static const std::string empty;
    return _download ? _download->Text() : empty;
}

void HttpRequest::Send() {
    RequireNotSent("Cannot send");
    if (!_download)
        _download = std::make_shared<DownloadHandlerBuffer>();
    // Require may throw, so it runs before _sent is set and the request can still be sent later.
    HttpTransport& transport = HttpTransport::Require();
    // State is set before Start because a refused URL finishes the request inside that call.
    _sent = true;
    _transport = &transport;
    transport.Start(shared_from_this());
}

void HttpRequest::Abort() {
    if (!_sent || _done)
        return;
    _transport->Abort(*this);
}

void HttpRequest::Finish(long responseCode, std::string error, bool aborted) {
    // The first outcome wins; later calls change nothing.
    if (_done)
        return;
    _done = true;
    _transport = nullptr;
    _responseCode = responseCode;
    _error = std::move(error);
    _aborted = aborted;
    // The handler may drop the last outside reference; keep this alive for the call.
    auto self = shared_from_this();
    // Moving the handler to a local lets it call OnDone without destroying the function being run.
    // All results are stored by now, so it sees the final state.
    if (auto handler = std::move(_onDone))
        handler(*this);
}

}  // namespace engine
