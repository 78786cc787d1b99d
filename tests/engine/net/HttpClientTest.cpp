/*
 * Runs HttpClient and HttpRequest against a real TLS server inside the test process. The server
 * answers on its own threads, while the test thread moves each transfer forward by polling the
 * client or stepping the engine's frames. A request is created, set up, sent and then pumped until
 * it is done, after which its status, body, headers or error are read. One route blocks until the
 * test releases it, so that an abort can hit a request in flight. The last tests need no server
 * and check what a request refuses before it is sent.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "engine/net/HttpRequest.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestCertificates.h"

namespace {

using engine::HttpClient;
using engine::HttpClientSettings;
using engine::HttpRequest;
using solvane::testing::TestCertificates;

// A loopback HTTPS server with a CA made for the test, and a client that
// trusts that CA.
class HttpClientTest : public solvane::testing::EngineFixture {
protected:
    // The order matters. The certificates must exist before the server loads them, the routes are
    // in place before it listens, and the port is bound on this thread so that Url can use it as
    // soon as SetUp returns.
    void SetUp() override {
        EngineFixture::SetUp();
        certificates = TestCertificates::Make(dataDir / "tls");
        server = std::make_unique<httplib::SSLServer>(certificates.serverCertificate.c_str(),
                                                      certificates.serverKey.c_str());
        ASSERT_TRUE(server->is_valid());
        Routes();
        port = server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server->listen_after_bind(); });
        client = std::make_unique<HttpClient>(*app, HttpClientSettings{certificates.caCertificate});
    }

    // The slow route is released first, because a handler still waiting on it would keep the
    // server thread from ending and block the join. The client goes before the base TearDown
    // because it was built on app.
    void TearDown() override {
        releaseSlow.set_value();
        client.reset();
        server->stop();
        serverThread.join();
        EngineFixture::TearDown();
    }

    void Routes() {
        server->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_header("X-Mixed-Case", "yes");
            response.set_header("Set-Thing", "a");
            response.set_content("hello there", "text/plain");
        });
        server->Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            // Written on a server thread. The tests read it after Finish, when the response that
            // follows this write has arrived.
            lastHeaders = request.headers;
            response.status = 201;
            response.set_content(request.body, "application/octet-stream");
        });
        server->Put("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            lastHeaders = request.headers;
            // Sends back the length header the server received, so a test can see what a PUT
            // without a body announces.
            response.set_content("length " + request.get_header_value("Content-Length"),
                                 "text/plain");
        });
        server->Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        server->Get("/big", [](const httplib::Request&, httplib::Response& response) {
            // Longer than the 1000-byte cap that one test sets on its download.
            response.set_content(std::string(4096, 'x'), "text/plain");
        });
        server->Get("/fail", [](const httplib::Request&, httplib::Response& response) {
            response.status = 503;
            response.set_content("busy", "text/plain");
        });
        server->Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // The flag is set before the wait, so a test that sees it knows the request is being
            // handled and has not been answered.
            slowReached = true;
            released.wait();
            response.set_content("late", "text/plain");
        });
    }

    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }

    // Waits on the sockets, never on a clock, until the request is done.
    void Finish(HttpRequest& request) {
        // The count keeps a stuck request from hanging the run. A failed ASSERT leaves only this
        // helper, so the calling test goes on to its own checks.
        for (int i = 0; i < 500 && !request.IsDone(); ++i)
            client->Poll(20);
        ASSERT_TRUE(request.IsDone()) << request.Url();
    }

    TestCertificates certificates;
    std::unique_ptr<httplib::SSLServer> server;
    std::thread serverThread;
    int port = 0;
    std::unique_ptr<HttpClient> client;
    httplib::Headers lastHeaders;
    // Atomic because a server thread sets it while the test thread polls it.
    std::atomic<bool> slowReached{false};
    std::promise<void> releaseSlow;
    // Must be declared after releaseSlow, since members are initialized in order of declaration.
    // It stays tied to that first promise: when a test later puts a new promise in releaseSlow,
    // this future remains ready.
    std::shared_future<void> released = releaseSlow.get_future().share();
};

TEST_F(HttpClientTest, AGetReturnsStatusBodyAndHeadersLookedUpInAnyCase) {
    auto request = HttpRequest::Create("GET", Url("/hello"));
    request->Send();
    Finish(*request);

    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ResponseText(), "hello there");
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseHeaders().Get("x-mixed-case"), "yes");
    EXPECT_EQ(request->ResponseHeaders().Get("CONTENT-TYPE"), "text/plain");
    EXPECT_FALSE(request->ResponseHeaders().Contains("X-Absent"));
    // What went out stays what went out.
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), engine::InvalidOperationException);
    EXPECT_THROW(request->Send(), engine::InvalidOperationException);
}

// The client is never polled here. Stepping the engine alone has to carry the transfer to its end
// and make the callback run once.
TEST_F(HttpClientTest, TheFramesPumpTheTransfer) {
    auto request = HttpRequest::Create("GET", Url("/hello"));
    int doneCalls = 0;
    request->OnDone([&](HttpRequest&) { ++doneCalls; });
    request->Send();
    for (int i = 0; i < 20000 && !request->IsDone(); ++i) {
        Step();
        // Gives the server threads a chance to run, as Step is not asked to wait for the network.
        std::this_thread::yield();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(client->ActiveCount(), 0u);
}

TEST_F(HttpClientTest, BodiesAndHeadersGoOutAsSet) {
    auto post = HttpRequest::Create("POST", Url("/echo"));
    post->SetRequestHeader("Content-Type", "application/json");
    post->SetRequestHeader("X-First", "1");
    post->SetRequestHeader("x-first", "2");  // replaces, whatever the case
    // The zero byte is added as its own string because building one from a literal stops at the
    // first zero. Getting the whole body back shows that length, not a terminator, decides what is
    // sent and received.
    const std::string body = std::string("{\"k\":\"\xC3\xA9\"}") + std::string(1, '\0') + "tail";
    post->SetUploadData(body);
    post->Send();
    Finish(*post);
    EXPECT_EQ(post->ResponseCode(), 201);
    EXPECT_EQ(post->ResponseText(), body);
    // The server keeps headers in a multimap, so a second X-First would be counted here instead of
    // hiding the first.
    EXPECT_EQ(lastHeaders.count("X-First"), 1u);
    EXPECT_EQ(lastHeaders.find("X-First")->second, "2");
    EXPECT_EQ(lastHeaders.find("Content-Type")->second, "application/json");
    // Nothing the caller did not ask for.
    EXPECT_EQ(lastHeaders.count("Expect"), 0u);
    EXPECT_EQ(lastHeaders.count("Accept"), 0u);

    // No upload data is set, and the request must still state a length of 0.
    auto put = HttpRequest::Create("PUT", Url("/echo"));
    put->Send();
    Finish(*put);
    EXPECT_EQ(put->ResponseText(), "length 0");
}

// An answer from the server counts as a response whatever its status. The caller sees 503 or 302
// with its body or headers and decides what to do next.
TEST_F(HttpClientTest, ServerFailuresAndRedirectsAreResponsesNotErrors) {
    auto failing = HttpRequest::Create("GET", Url("/fail"));
    failing->Send();
    Finish(*failing);
    EXPECT_EQ(failing->ResponseCode(), 503);
    EXPECT_EQ(failing->ResponseText(), "busy");

    auto moved = HttpRequest::Create("GET", Url("/moved"));
    moved->Send();
    Finish(*moved);
    EXPECT_EQ(moved->ResponseCode(), 302);  // not followed
    EXPECT_EQ(moved->ResponseHeaders().Get("location"), "/hello");
}

TEST_F(HttpClientTest, TransportFailuresHaveNoStatusAndSayWhy) {
    struct Case {
        const char* name;
        // Builds the request inside the loop, so each case can choose its own URL and download
        // handler.
        std::function<std::shared_ptr<HttpRequest>()> make;
        const char* errorPart;
    };
    const Case cases[] = {
        {"a body over the cap",
         [&] {
             auto r = HttpRequest::Create("GET", Url("/big"));
             r->SetDownloadHandler(std::make_shared<engine::DownloadHandlerBuffer>(1000));
             return r;
         },
         "larger than 1000 bytes"},
        {"a file URL", [] { return HttpRequest::Create("GET", "file:///etc/passwd"); },
         "Only http and https"},
        {"an ftp URL", [] { return HttpRequest::Create("GET", "ftp://127.0.0.1/x"); },
         "Only http and https"},
        {"no server on the port",
         [] { return HttpRequest::Create("GET", "http://127.0.0.1:1/nothing"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = c.make();
        request->Send();
        Finish(*request);
        // A status of 0 marks that no usable response came. This also holds for the body over the
        // cap, although the server did answer that request.
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    }
}

TEST_F(HttpClientTest, AnUntrustedServerIsRefused) {
    // This client is not given the test's CA, so it cannot verify the server's certificate. The
    // loop below polls it directly because Finish polls the fixture's client.
    HttpClient untrusting(*app);  // the system's CAs only
    auto request = HttpRequest::Create("GET", Url("/hello"));
    request->Send();
    for (int i = 0; i < 500 && !request->IsDone(); ++i)
        untrusting.Poll(20);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
}

TEST_F(HttpClientTest, AnAbortEndsTheRequestOnceAndLeavesTheClientFree) {
    auto request = HttpRequest::Create("GET", Url("/slow"));
    int doneCalls = 0;
    request->OnDone([&](HttpRequest&) { ++doneCalls; });
    request->Send();
    // Waits until the handler is running, so the abort meets a transfer in progress and not one
    // that has yet to connect.
    for (int i = 0; i < 500 && !slowReached; ++i)
        client->Poll(20);
    ASSERT_TRUE(slowReached);

    // The abort takes effect during the call: the checks below run without another poll.
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->WasAborted());
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(client->ActiveCount(), 0u);
    // Lets the blocked handler send its late answer, which must not bring the aborted request back
    // to life.
    releaseSlow.set_value();
    // A promise can be set only once, and a second set_value throws. Without a fresh one, the call
    // in TearDown would fail.
    releaseSlow = std::promise<void>();  // TearDown releases a fresh one
    for (int i = 0; i < 10; ++i)
        client->Poll(10);
    // Aborting a finished request must do nothing, so the callback count stays at 1.
    request->Abort();
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(request->ResponseCode(), 0);
}

// Header lines end at a line break, so a value containing one could add a header of its own, as
// "Injected: 1" would. Names with a space or colon would blur where the name ends.
TEST(HttpRequestTest, HeadersThatCouldForgeOthersAreRefused) {
    struct Case {
        const char* name;
        const char* header;
        const char* value;
    };
    const Case cases[] = {
        {"empty name", "", "v"},
        {"space in name", "X Bad", "v"},
        {"colon in name", "X:Bad", "v"},
        {"line feed in value", "X-Ok", "a\nInjected: 1"},
        {"carriage return in value", "X-Ok", "a\rb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = HttpRequest::Create("GET", "https://127.0.0.1/");
        EXPECT_THROW(request->SetRequestHeader(c.header, c.value),
                     engine::InvalidOperationException);
        // A refused header must leave nothing behind. Each case starts from a new request, so an
        // earlier one cannot affect this check.
        EXPECT_TRUE(request->RequestHeaders().empty());
    }
}

// Uses no fixture, so no client has been set up. The failed Send must leave the request unsent,
// not half started.
TEST(HttpRequestTest, SendingNeedsAClient) {
    auto request = HttpRequest::Create("GET", "https://127.0.0.1/");
    EXPECT_THROW(request->Send(), engine::InvalidOperationException);  // no client
    EXPECT_FALSE(request->IsSent());
}

}  // namespace
