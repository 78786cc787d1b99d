/*
 * Drives requests over real sockets to a server on the loopback address, and checks what arrives
 * there as well as which events are raised here. The fixtures build on each other: build metadata
 * first, then server, HTTP client and event log, then a key ring for signing. A request advances
 * only while the test polls the client and steps engine frames, whereas the server answers on
 * threads of its own. Handlers leave a copy of the received request for the test, which reads it
 * once the response is in. Event subscriptions and the key ring are global and have to be undone
 * after each test.
 */
#include "services/http/WebRequest.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/net/HttpClient.h"
#include "foundation/build/BuildMetadata.h"
#include "services/http/HeaderValues.h"
#include "services/http/NetworkingExceptions.h"
#include "services/security/NetworkSecurity.h"
#include "services/security/SecurityConfiguration.h"
#include "tests/foundation/time/RecordingErrorReporter.h"
#include "tests/services/security/TestRsaKeys.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using KeloUtilities::Networking::IWebRequest;
using KeloUtilities::Networking::PathParameters;
using KeloUtilities::Networking::PathParameterText;
using KeloUtilities::Networking::WebRequest;

// SHA-256 of nothing, in Base64.
constexpr const char* EMPTY_DIGEST = "SHA-256=47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=";

// Requests read the build's name and version for their agent header.
class WebRequestBuildTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The roots are global, so the earlier ones are saved here and put back in TearDown.
        previousRoots = engine::Resources::Roots();
        std::vector<std::filesystem::path> roots;
        // If there is no generated root the list stays empty.
        if (auto generated = engine::Resources::GeneratedRoot())
            roots.push_back(*generated);
        engine::Resources::SetRoots(roots);
        // Comes after the new roots are set, so that name and version are read under them.
        BuildMetadata::ResetForTesting();
    }
    void TearDown() override {
        engine::Resources::SetRoots(previousRoots);
        EngineFixture::TearDown();
    }

    std::vector<std::filesystem::path> previousRoots;
};

// A loopback service and the order in which a request's stage events arrive.
class WebRequestTest : public WebRequestBuildTest {
protected:
    // Handlers are registered before the server starts, and the client exists before any test
    // sends.
    void SetUp() override {
        WebRequestBuildTest::SetUp();
        server.Get("/ok", [this](const httplib::Request& request, httplib::Response& response) {
            // A copy, made on a server thread before the response is sent. The test may read it
            // once its request has completed.
            received = request;
            response.set_content("{\"fine\":true}", "application/json");
        });
        server.Put("/ok", [this](const httplib::Request& request, httplib::Response& response) {
            received = request;
            response.set_content(request.body, "application/json");
        });
        server.Get("/down", [](const httplib::Request&, httplib::Response& response) {
            response.status = 502;
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            // Holds this handler's thread until the promise is fulfilled, so the reply cannot come
            // before the test allows it.
            released.wait();
            response.set_content("late", "text/plain");
        });
        port = serving.Start();
        http = std::make_unique<engine::HttpClient>(*app);
        // These events belong to the class, not to one request, so each handle is kept with its
        // event for removal in TearDown.
        handles.push_back(
            {&WebRequest::RequestSentEvent(), WebRequest::RequestSentEvent().Add(Mark("sent"))});
        handles.push_back({&WebRequest::RequestCompletedEvent(),
                           WebRequest::RequestCompletedEvent().Add(Mark("completed"))});
        handles.push_back({&WebRequest::RequestResponseFailedVerificationEvent(),
                           WebRequest::RequestResponseFailedVerificationEvent().Add(
                               Mark("failed verification"))});
        handles.push_back({&WebRequest::RequestEncounteredErrorEvent(),
                           WebRequest::RequestEncounteredErrorEvent().Add(Mark("error"))});
    }

    void TearDown() override {
        // The subscribers write to this fixture's log, so they go first, before ending the client
        // can raise further events.
        for (auto& [event, handle] : handles)
            event->Remove(handle);
        // Has to come before the server stops, as a /slow handler would otherwise wait for ever
        // and block the shutdown. It throws if the promise was already fulfilled, so a test that
        // releases the handler itself must put in a fresh promise.
        release.set_value();
        http.reset();
        serving.Stop();
        WebRequestBuildTest::TearDown();
    }

    std::function<void(IWebRequest&)> Mark(std::string what) {
        // Captures the fixture, so the callback must not be called after the fixture has been
        // destroyed.
        return [this, what](IWebRequest&) { log += (log.empty() ? "" : " ") + what; };
    }

    void Subscribe(WebRequest& request) {
        // The prefix tells a request's own events from the class-wide ones in the shared log,
        // which makes the order between the two visible.
        request.ThisRequestSentEvent().Add(Mark("this:sent"));
        request.ThisRequestCompletedEvent().Add(Mark("this:completed"));
        request.ThisRequestResponseFailedVerificationEvent().Add(Mark("this:failed verification"));
        request.ThisRequestEncounteredErrorEvent().Add(Mark("this:error"));
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Frames and the sockets until the request is done and its routine has reported.
    void Run(const std::shared_ptr<WebRequest>& request) {
        // Sockets and engine frames are served in turn, since the request needs both to finish.
        // The bound of 500 rounds turns a lost reply into a failure instead of a hang.
        for (int i = 0; i < 500 && !request->IsDone(); ++i) {
            http->Poll(20);
            Step();
        }
        Step();
        ASSERT_TRUE(request->IsDone());
    }

    httplib::Server server;
    // Refers to the server declared above it, so the two must keep this order.
    solvane::testing::LoopbackServer serving{server};
    int port = 0;
    std::unique_ptr<engine::HttpClient> http;
    httplib::Request received;
    std::string log;
    std::vector<std::pair<IWebRequest::StageEvent*, engine::EventHandle>> handles;
    std::promise<void> release;
    // Initialised from the promise above, so it must stay declared after it. Being shared, it can
    // be waited on by several handlers and stays ready once fulfilled.
    std::shared_future<void> released = release.get_future().share();
};

TEST(PathParameterTextTest, QueriesKeepTheParametersOrderAndEncoding) {
    struct Case {
        const char* name;
        PathParameters parameters;
        const char* url;
    };
    // Arrays repeat the key with an unencoded [] for each element. An empty array adds no pair but
    // still leaves the question mark, which an empty parameter list does not. Text is encoded byte
    // by byte in UTF-8, so the two bytes C3 A9 become %C3%A9 and a slash becomes %2F. Booleans are
    // written True and False.
    const Case cases[] = {
        {"none", {}, "https://h/p"},
        {"scalars in order",
         {{"b", true}, {"n", std::int32_t{-3}}, {"x", 1.5}, {"s", std::string("a b/\xC3\xA9")}},
         "https://h/p?b=True&n=-3&x=1.5&s=a%20b%2F%C3%A9"},
        {"text array", {{"k", std::vector<std::string>{"a", "b"}}}, "https://h/p?k[]=a&k[]=b"},
        {"integer array", {{"k", std::vector<std::int32_t>{1, 2}}}, "https://h/p?k[]=1&k[]=2"},
        {"empty array alone", {{"k", std::vector<std::int32_t>{}}}, "https://h/p?"},
        {"a date",
         {{"d", DateTime(2026, 12, 27, 19, 2, 4)}},
         "https://h/p?d=Sun%2C%2027%20Dec%202026%2019%3A02%3A04%20GMT"},
        {"an encoded key", {{"a key", false}}, "https://h/p?a%20key=False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathParameterText::GenerateUrl("https://h/p", c.parameters), c.url);
    }
}

TEST_F(WebRequestTest, AGetCarriesTheStandardHeadersInOrderAndCompletes) {
    // The two header lists differ in position: the first goes in before Digest, the second after
    // Accept-Language at the very end.
    auto request = std::make_shared<WebRequest>("GET", Url("/ok"), std::nullopt, PathParameters{},
                                                WebRequest::Headers{{"X-Signed-Extra", "s"}},
                                                WebRequest::Headers{{"X-Tail", "t"}}, false);
    const std::vector<std::string> order = {"Content-Type",   "X-Date", "X-Kelo-Agent",
                                            "X-Signed-Extra", "Digest", "Accept-Language",
                                            "X-Tail"};
    // The order is settled on construction, before anything is sent. It matters because a
    // signature covers the headers in a fixed sequence.
    EXPECT_EQ(request->HeaderKeysInOrder(), order);
    Subscribe(*request);
    request->Send();
    Run(request);

    // For each stage the class-wide subscribers are called before those of the request.
    EXPECT_EQ(log, "sent this:sent completed this:completed");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ResponseText(), std::optional<std::string>("{\"fine\":true}"));
    EXPECT_FALSE(request->EncounteredServerFailure());
    EXPECT_EQ(received.get_header_value("Content-Type"), "application/json");
    // A request without a body still carries a digest, that of zero bytes, checked against a fixed
    // text instead of the project's own hash function.
    EXPECT_EQ(received.get_header_value("Digest"), EMPTY_DIGEST);
    EXPECT_EQ(received.get_header_value("X-Kelo-Agent"), BuildMetadata::InternalProductName() +
                                                             "/" + BuildMetadata::Version() +
                                                             " <production-release>");
    const std::string date = received.get_header_value("X-Date");
    // The value depends on the current time, so its form is checked: 29 characters, ending in GMT.
    EXPECT_EQ(date.size(), std::string("Sun, 27 Dec 2026 19:02:04 GMT").size()) << date;
    EXPECT_EQ(date.substr(date.size() - 4), " GMT");
    EXPECT_EQ(received.get_header_value("X-Tail"), "t");
}

TEST_F(WebRequestTest, ABodyGoesOutWithItsDigest) {
    auto request = WebRequest::Put(Url("/ok"), std::string("{\"name\":\"Ada\"}"));
    request->Send();
    Run(request);
    EXPECT_EQ(received.body, "{\"name\":\"Ada\"}");
    // The digest is taken over the exact bytes of the body; a change in spacing alone would alter
    // it.
    EXPECT_EQ(received.get_header_value("Digest"),
              "SHA-256=" + KeloUtilities::Networking::NetworkSecurity::GenerateSHA256Digest(
                               "{\"name\":\"Ada\"}"));
    // The handler echoes the body, so this also shows that it came back unchanged.
    EXPECT_EQ(request->ResponseText(), std::optional<std::string>("{\"name\":\"Ada\"}"));
}

TEST_F(WebRequestTest, AServerFailureCompletesAndAMissingServerIsAnError) {
    auto failing = WebRequest::Get(Url("/down"));
    failing->Send();
    Run(failing);
    EXPECT_EQ(log, "sent completed");
    EXPECT_TRUE(failing->EncounteredServerFailure());

    // The class-wide subscribers keep writing across requests, so the second one needs an empty
    // log.
    log.clear();
    // Nothing is expected to listen on port 1, so the connection itself fails.
    auto unreachable = WebRequest::Get("http://127.0.0.1:1/none");
    unreachable->Send();
    Run(unreachable);
    EXPECT_EQ(log, "sent error");
    // No response came in, so there is no status and the code stays 0, unlike the 502 above.
    EXPECT_EQ(unreachable->ResponseCode(), 0);
}

TEST_F(WebRequestTest, ATimeOutOnGameTimeReportsOneErrorAndNoCompletion) {
    auto request = WebRequest::Get(Url("/slow"));
    request->SetTimeout(1.0f);
    Subscribe(*request);
    request->Send();
    // The time-out follows the engine clock: moving it is enough, although hardly any real time
    // passes while the server holds the reply.
    app->AdvanceTo(0.9);
    EXPECT_EQ(log, "sent this:sent");
    app->AdvanceTo(1.1);
    EXPECT_EQ(log, "sent this:sent error this:error");
    EXPECT_TRUE(request->IsDone());

    // Lets the server send its reply after the request has already timed out.
    release.set_value();
    // The old promise is used up, and TearDown fulfils release once more, which would throw
    // without a new one. The handlers still wait on the first promise's future, which stays ready.
    release = std::promise<void>();
    for (int i = 0; i < 10; ++i) {
        http->Poll(10);
        Step();
    }
    // The late reply has had ten rounds to arrive and must not add a completion or a second error.
    EXPECT_EQ(log, "sent this:sent error this:error");
}

TEST_F(WebRequestTest, ANegativeTimeOutMeansNone) {
    auto request = WebRequest::Get(Url("/slow"));
    request->SetTimeout(-5.0f);
    // A negative value is stored as 0, which stands for no time-out.
    EXPECT_EQ(request->Timeout(), 0.0f);
    request->Send();
    // A minute of engine time without an answer must not end the request.
    app->AdvanceTo(60.0);
    EXPECT_EQ(log, "sent");
    request->Abort();
    // Abort raises the error event before it returns, as no frame is stepped in between.
    EXPECT_EQ(log, "sent error");
}

TEST_F(WebRequestTest, AResponseThatMustBeVerifiedFailsWithoutKeys) {
    auto request = WebRequest::Get(Url("/ok"));
    // The handler sends no signature and this test installs no keys, so the check cannot succeed.
    request->SetVerifyResponse(true);
    request->Send();
    Run(request);
    // A failed check takes the place of the completion: the subscribers do not also see the 200 as
    // completed.
    EXPECT_EQ(log, "sent failed verification");
}

TEST_F(WebRequestBuildTest, TheTargetIsTheLowerCaseMethodAndThePath) {
    struct Case {
        const char* name;
        const char* method;
        const char* url;
        const char* target;
    };
    // A URL without a path gets a single slash. The query is part of the target, the host is not,
    // and only the method changes its case.
    const Case cases[] = {
        {"bare host", "GET", "https://host.example", "get /"},
        {"path and query", "GET", "https://host.example/a/b?x=1", "get /a/b?x=1"},
        {"put", "PUT", "https://host.example/players/7", "put /players/7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built but not sent, which is why this test does without the server and the client.
        WebRequest request(c.method, c.url, std::nullopt, false);
        EXPECT_EQ(request.GetRequestTarget(), c.target);
    }
}

TEST_F(WebRequestBuildTest, BadMethodsUrlsAndHeadersAreRefused) {
    using KeloUtilities::Networking::InvalidHeaderException;
    using KeloUtilities::Networking::UriFormatException;
    struct Case {
        const char* name;
        // Wrapped in a function so that the constructor throws inside the try block below, not
        // while the table is being filled.
        std::function<void()> build;
        std::string message;
    };
    // The checks run in the constructor, so no such request can exist, let alone be sent. The line
    // break cases matter because "a\r\nX-Evil: 1" would put a second header on the wire, and a key
    // such as "X-A: b" would move the border between name and value. X-Date collides with a header
    // the request adds itself.
    const Case cases[] = {
        {"lower-case method", [] { WebRequest("get", "https://h/", std::nullopt, false); },
         "Invalid request method supplied to WebRequest. (Parameter 'method')"},
        {"empty URL", [] { WebRequest("", false); }, "No URL was supplied for this web request."},
        {"no protocol", [] { WebRequest("host/path", false); },
         "URL must contain a protocol and endpoint path."},
        {"protocol only", [] { WebRequest("https://", false); },
         "URL must contain a protocol and endpoint path."},
        {"duplicate caller header",
         [] {
             WebRequest("GET", "https://h/", std::nullopt, {}, {{"X-Date", "again"}}, {}, false);
         },
         "Cannot add duplicate header keys: X-Date"},
        {"empty header value",
         [] {
             WebRequest("GET", "https://h/", std::nullopt, {}, {}, {{"X-Empty", ""}}, false);
         },
         "Header value is empty or null."},
        {"header with a line break",
         [] {
             WebRequest("GET", "https://h/", std::nullopt, {}, {}, {{"X-Bad", "a\r\nX-Evil: 1"}},
                        false);
         },
         "Header contains one or more invalid newline characters."},
        {"empty header key",
         [] {
             WebRequest("GET", "https://h/", std::nullopt, {}, {{"", "v"}}, {}, false);
         },
         "Header key is empty or null."},
        {"header key with a line break",
         [] {
             WebRequest("GET", "https://h/", std::nullopt, {}, {}, {{"X-A\r\nX-Evil", "1"}}, false);
         },
         "Header key contains one or more invalid characters."},
        {"header key with a separator",
         [] {
             WebRequest("GET", "https://h/", std::nullopt, {}, {{"X-A: b", "1"}}, {}, false);
         },
         "Header key contains one or more invalid characters."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.build();
            // Reached only when the constructor did not throw; without it such a case would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            // The exact message identifies the check that refused the input, as the catch takes
            // any standard exception.
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST_F(WebRequestTest, BreadcrumbsNameTheAddressWithoutItsQuery) {
    auto reports = RecordingErrorReporter::Install();
    auto request = WebRequest::Get(Url("/ok"), std::nullopt, {{"player_id", std::string("p-77")}});
    // Shows that the query really is in the URL; otherwise its absence from the breadcrumbs would
    // prove nothing.
    EXPECT_NE(request->Url().find("player_id=p-77"), std::string::npos);
    request->Send();
    Run(request);
    // With no breadcrumbs at all the loop below would pass without checking anything.
    ASSERT_FALSE(reports->breadcrumbs.empty());
    for (const std::string& crumb : reports->breadcrumbs) {
        EXPECT_EQ(crumb.find("p-77"), std::string::npos) << crumb;
        // The address without its query has to remain, so that a breadcrumb still tells which
        // request it belongs to.
        EXPECT_NE(crumb.find(Url("/ok")), std::string::npos) << crumb;
    }
    ErrorReporter::ResetForTesting();
}

// A body record that fails its own check.
struct UnnamedRecord : IJsonifiable {
    std::string name;
    // A record as constructed has no name and is therefore invalid, which is what the test relies
    // on.
    bool IsValid() const override { return !name.empty(); }
    // Pairs the JSON key with the member, so the name Ada is written as {"name":"Ada"}.
    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("name", &UnnamedRecord::name)};
    }
};

TEST_F(WebRequestTest, ABodyRecordThatFailsItsCheckRaisesTheErrorEventsAndThrows) {
    EXPECT_THROW(WebRequest("PUT", Url("/ok"), UnnamedRecord{}, false),
                 KeloUtilities::Networking::JsonObjectFailedValidationException);
    // The constructor throws, so there is no object to subscribe to and only the class-wide event
    // can report the failure. It comes without a sent event.
    EXPECT_EQ(log, "error");
    UnnamedRecord named;
    named.name = "Ada";
    // The same type with a name passes, so it was the record's check that refused the first one
    // and not its serialisation.
    WebRequest fine("PUT", Url("/ok"), named, false);
    EXPECT_EQ(fine.RequestBody(), std::optional<std::string>(R"({"name":"Ada"})"));
}

}  // namespace

namespace {

using KeloUtilities::Security::AsymmetricKey;
using KeloUtilities::Security::KeyState;
using KeloUtilities::Security::SecurityConfiguration;

// Signed requests: a key ring made at run time, installed for the test.
class SignedWebRequestTest : public WebRequestTest {
protected:
    // The key text is a parameter so that a test can install a primary key that is able to sign,
    // or a public one that is not.
    void Install(const std::string& signingKeyText) {
        const auto& k = solvane::testing::SharedRsaKey();
        auto signing =
            std::make_shared<AsymmetricKey>("req", "SHA256", KeyState::Primary, signingKeyText);
        auto verification =
            std::make_shared<AsymmetricKey>("svc", "SHA256", KeyState::Active, k.publicPem);
        // Fills the symmetric places of the configuration; no assertion in these tests depends on
        // it.
        auto symmetric = std::make_shared<KeloUtilities::Security::SecurityKey>(
            "s", KeyState::Active, engine::crypto::Bytes(32, 3));
        // Replaces the configuration for the whole process, so it must be set before the request
        // is constructed and taken out again afterwards.
        SecurityConfiguration::SetCurrentConfiguration(std::make_shared<SecurityConfiguration>(
            SecurityConfiguration::AsymmetricKeys{{"req", signing}},
            SecurityConfiguration::AsymmetricKeys{{"svc", verification}},
            SecurityConfiguration::SymmetricKeys{{"s", symmetric}},
            SecurityConfiguration::SymmetricKeys{{"s", symmetric}}, signing, symmetric, symmetric));
    }
    void TearDown() override {
        // Removed before the base fixture goes, so that later tests start without keys.
        SecurityConfiguration::SetCurrentConfiguration(nullptr);
        WebRequestTest::TearDown();
    }
};

TEST_F(SignedWebRequestTest, ASignedGetNamesItsHeadersAndVerifiesWithOpenSsl) {
    Install(solvane::testing::SharedRsaKey().pkcs8Pem);
    auto request = std::make_shared<WebRequest>("GET", Url("/ok?a=1"), std::nullopt,
                                                PathParameters{}, WebRequest::Headers{},
                                                WebRequest::Headers{{"X-Tail", "t"}}, true);
    // Comes before Send, so that the result of signing is settled before the request sets out.
    request->WaitForSignature();
    request->Send();
    Run(request);
    EXPECT_EQ(log, "sent completed");
    const std::string value = received.get_header_value("X-Signature");
    // The covered headers are named in lower case and in the order in which they enter the signed
    // text. X-Tail is sent but not covered, as it follows the signed part.
    const std::string prefix =
        "keyId='req',algorithm='rsa-sha256',headers='<request-target> content-type x-date "
        "x-kelo-agent digest',signature='";
    // A search from position 0 that must match there, in other words a test of the beginning.
    ASSERT_EQ(value.rfind(prefix, 0), 0u) << value;
    engine::crypto::Bytes signature;
    // What lies between the prefix and the closing quote is the signature in Base64; the extra 1
    // drops that quote.
    ASSERT_TRUE(engine::crypto::FromBase64(
        value.substr(prefix.size(), value.size() - prefix.size() - 1), signature));
    // The text the service rebuilds from what it received.
    std::string canonical = "<request-target>: get /ok?a=1";
    // The sequence must match the headers list in the prefix, because a different order of lines
    // gives a different text and the signature would not verify.
    const std::pair<const char*, const char*> names[] = {{"content-type", "Content-Type"},
                                                         {"x-date", "X-Date"},
                                                         {"x-kelo-agent", "X-Kelo-Agent"},
                                                         {"digest", "Digest"}};
    // The line break goes in front of each line, so none follows the last. The result starts with
    // "<request-target>: get /ok?a=1", followed by "content-type: application/json".
    for (const auto& [lower, name] : names)
        canonical += std::string("\n") + lower + ": " + received.get_header_value(name);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ASSERT_EQ(EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr,
                                   solvane::testing::SharedRsaKey().key),
              1);
    // Checked with OpenSSL directly, so a mistake shared by the project's own signing and
    // verifying code could not hide. The result is 1 only for a matching signature.
    EXPECT_EQ(EVP_DigestVerify(context, signature.data(), signature.size(),
                               reinterpret_cast<const unsigned char*>(canonical.data()),
                               canonical.size()),
              1)
        << canonical;
    EVP_MD_CTX_free(context);
    EXPECT_EQ(received.get_header_value("X-Tail"), "t");
}

TEST_F(SignedWebRequestTest, ARequestThatCannotBeSignedFailsInsteadOfGoingOutUnsigned) {
    struct Case {
        const char* name;
        bool install;
    } cases[] = {{"no configuration", false}, {"a public primary key", true}};
    // One case has no keys, the other a primary key that holds only the public half. Both must end
    // the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Clears what the previous case installed.
        SecurityConfiguration::SetCurrentConfiguration(nullptr);
        if (c.install)
            Install(solvane::testing::SharedRsaKey().publicPem);
        // Emptied for each case, so that a path found below could only come from this request.
        received = httplib::Request();
        auto request =
            std::make_shared<WebRequest>("GET", Url("/ok"), std::nullopt, PathParameters{},
                                         WebRequest::Headers{}, WebRequest::Headers{}, true);
        request->WaitForSignature();
        request->Send();
        Run(request);
        // The sent event is raised all the same, followed by the error; subscribers cannot take it
        // as proof that anything left the machine.
        EXPECT_EQ(log, "sent error");
        EXPECT_EQ(request->ResponseCode(), 0);
        // The decisive check: without a signature the request must not reach the server at all.
        EXPECT_TRUE(received.path.empty()) << "nothing reached the service";
    }
}

}  // namespace
