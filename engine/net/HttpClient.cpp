/*
 * Runs HTTP requests through one libcurl multi handle without blocking the frame. Start configures
 * an easy handle and queues it, Pump moves the queued transfers on, and libcurl calls back into
 * OnHeader and OnBody as data arrives. A transfer ends through Complete or Abort, and both work on
 * one that Detach has already taken off the list. Each Transfer owns its libcurl resources and
 * shares ownership of its request, so the pointers given to libcurl stay valid until the handle is
 * removed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/net/HttpRequest.h"

namespace engine {

namespace {

bool HasWebScheme(const std::string& url) {
    const auto startsWith = [&](std::string_view prefix) {
        return url.size() >= prefix.size() &&
               HttpHeaders::NamesEqual(std::string_view(url).substr(0, prefix.size()), prefix);
    };
    return startsWith("http://") || startsWith("https://");
}

void EnsureCurlInitialised() {
    // A function-local static runs its initialiser once, even if several clients are created.
    static const bool initialised = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)initialised;
}

}  // namespace

// One request in flight: its easy handle, the header list libcurl reads
// while sending, and the error text libcurl writes.
struct HttpClient::Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string handlerError;

    // The handle goes before the header list because it still points to that list. By now Detach
    // must have removed it from the multi handle.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    // libcurl treats any return value other than the byte count it passed in as a failure. The
    // handler's reason is kept in handlerError so that Complete can report it instead of a generic
    // write error.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        if (!ReceiveBody(*transfer.request, std::string_view(data, size * count),
                         transfer.handlerError))
            return 0;  // libcurl ends the transfer with a write error
        return size * count;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        // A new status line (after "100 Continue") starts the fields afresh.
        if (line.rfind("HTTP/", 0) == 0)
            BeginResponse(*transfer.request);
        else
            AddResponseHeaderLine(*transfer.request, line);
        return size * count;
    }
};

HttpClient::HttpClient(Application& app, HttpClientSettings settings)
    : _app(app), _settings(std::move(settings)) {
    EnsureCurlInitialised();
    _multi = curl_multi_init();
    // Throwing before the frame system is registered matters: the destructor will not run, so
    // nothing would remove that callback.
    if (!_multi)
        throw InvalidOperationException("The HTTP transport could not start");
    _pumpHandle = _app.AddFrameSystem(FrameStage::PollEvents, [this] { Pump(); });
}

HttpClient::~HttpClient() {
    // Unregistering comes first so that no frame can pump a client being torn down.
    _app.RemoveFrameSystem(FrameStage::PollEvents, _pumpHandle);
    // Each Abort removes its transfer, and back() is read afresh because completion handlers may
    // change the list. The multi handle is freed only after every easy handle has left it.
    while (!_transfers.empty())
        Abort(*_transfers.back()->request);
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::Start(std::shared_ptr<HttpRequest> request) {
    if (!HasWebScheme(request->Url())) {
        // This finishes the request before Start returns, so its completion handler can run inside
        // Send().
        Finish(*request, 0, "Only http and https URLs are sent: " + request->Url(), false);
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    HttpRequest& r = *transfer->request;
    CURL* easy = curl_easy_init();
    transfer->easy = easy;

    curl_easy_setopt(easy, CURLOPT_URL, r.Url().c_str());
    // Repeats the scheme restriction inside libcurl itself.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (_settings.caFile)
        curl_easy_setopt(easy, CURLOPT_CAINFO, _settings.caFile->c_str());
    // Keeps libcurl from using signals for time-outs, which could disturb the rest of the process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, _settings.connectTimeoutSeconds);
    // The buffer and the callback pointers need a fixed address. The list holds unique_ptrs, so
    // its growth moves the pointers and not the Transfer.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());

    // A custom "HEAD" verb alone would leave libcurl waiting for a body that never comes.
    if (r.Method() == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.Method().c_str());
    }
    // PUT and POST always say how long their body is, even when it is empty.
    const bool sendsBody = !r.UploadData().empty() || r.Method() == "PUT" || r.Method() == "POST";
    if (sendsBody) {
        // The explicit size lets the body contain NUL bytes; without it libcurl would measure the
        // data with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(r.UploadData().size()));
        // libcurl does not copy these bytes. They stay put because the transfer holds the request
        // and SetUploadData refuses changes after sending.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.UploadData().data());
    }

    for (const auto& [name, value] : r.RequestHeaders()) {
        // "Name;" is libcurl's form for a header sent with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    // libcurl would otherwise add headers the caller did not ask for.
    for (const char* suppressed : {"Expect:", "Accept:"}) {
        // A name followed by a bare colon removes libcurl's own header. The length minus one drops
        // the colon, so "Accept:" is looked up as "Accept".
        if (r.GetRequestHeader(std::string_view(suppressed, std::strlen(suppressed) - 1)).empty())
            transfer->headers = curl_slist_append(transfer->headers, suppressed);
    }
    // For posted data libcurl would otherwise claim a form-encoded content type.
    if (!r.UploadData().empty() && r.GetRequestHeader("Content-Type").empty())
        transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // Only queues the transfer; network work begins with the next Pump.
    curl_multi_add_handle(static_cast<CURLM*>(_multi), easy);
    _transfers.push_back(std::move(transfer));
}

// Matches by address and returns null when the request is not in flight. The caller receives
// ownership, which keeps the request alive while it is being finished.
std::unique_ptr<HttpClient::Transfer> HttpClient::Detach(HttpRequest& request) {
    const auto it = std::find_if(_transfers.begin(), _transfers.end(),
                                 [&](const auto& t) { return t->request.get() == &request; });
    if (it == _transfers.end())
        return nullptr;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    _transfers.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), transfer->easy);
    return transfer;
}

// Detaching before Finish means a completion handler already sees the request gone from the list.
void HttpClient::Abort(HttpRequest& request) {
    std::unique_ptr<Transfer> transfer = Detach(request);
    if (transfer)
        Finish(*transfer->request, 0, "Request aborted", true);
}

void HttpClient::Complete(Transfer& transfer, int curlResult) {
    HttpRequest& request = *transfer.request;
    // Any full response counts as success here, so a 404 arrives as status 404 with an empty
    // error.
    if (curlResult == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        Finish(request, status, {}, false);
        return;
    }
    // The most specific text wins: the handler's reason, then libcurl's detailed message, then the
    // generic text for the code.
    std::string error = !transfer.handlerError.empty() ? transfer.handlerError
                        : transfer.errorText[0]
                            ? std::string(transfer.errorText)
                            : std::string(curl_easy_strerror(static_cast<CURLcode>(curlResult)));
    Finish(request, 0, std::move(error), false);
}

void HttpClient::Pump() {
    if (_transfers.empty())
        return;
    CURLM* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* found = nullptr;
        // Copied now because removing the easy handle in Detach invalidates the message.
        const int result = message->data.result;
        // The scan ends before any handler runs, so a handler may start or abort requests without
        // breaking this iteration.
        for (const auto& transfer : _transfers) {
            if (transfer->easy == message->easy_handle)
                found = transfer.get();
        }
        if (!found)
            continue;
        std::unique_ptr<Transfer> done = Detach(*found->request);
        // A throwing completion handler must not stop the other transfers.
        Guarded("HttpRequest completion", [&] { Complete(*done, result); });
    }
}

void HttpClient::Poll(int timeoutMs) {
    // With nothing in flight there is no wait at all.
    if (!_transfers.empty())
        curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, timeoutMs, nullptr);
    Pump();
}

}  // namespace engine
