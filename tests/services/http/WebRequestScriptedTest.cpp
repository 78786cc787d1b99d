/*
 * Follows single requests from Send to their closing event, with the reply queued beforehand,
 * given by hand at a chosen time, or held back. The helper subscribes to the request's four events
 * and joins their names into one log, so a test sees which events came, in what order and how
 * often. Time passes only as the tests step frames or advance the engine clock.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/http/WebRequest.h"
#include "tests/support/ScriptedWebFixture.h"

// WebRequest over the scripted transport: outcomes and timing decided by the
// test alone, with no server, socket or thread.
namespace {

using KeloUtilities::Networking::IWebRequest;
using KeloUtilities::Networking::WebRequest;
using Reply = solvane::testing::ScriptedTransport::Reply;

class WebRequestScriptedTest : public solvane::testing::ScriptedWebFixture {
protected:
    std::shared_ptr<WebRequest> Make() {
        auto request = WebRequest::Get("https://service.test/items");
        request->ThisRequestSentEvent().Add([this](IWebRequest&) { Mark("sent"); });
        request->ThisRequestCompletedEvent().Add([this](IWebRequest&) { Mark("completed"); });
        request->ThisRequestEncounteredErrorEvent().Add([this](IWebRequest&) { Mark("error"); });
        request->ThisRequestResponseFailedVerificationEvent().Add(
            [this](IWebRequest&) { Mark("failed verification"); });
        return request;
    }
    // Puts the space before each name except the first, so the log compares equal to texts such as
    // "sent completed".
    void Mark(const std::string& what) { log += (log.empty() ? "" : " ") + what; }

    std::string log;
};

TEST_F(WebRequestScriptedTest, EachOutcomeRaisesItsEvents) {
    struct Case {
        const char* name;
        Reply reply;
        const char* events;
        std::int64_t code;
        bool serverFailure;
        std::optional<std::string> text;
    };
    // Any HTTP status completes the request, even 404 and 599; only a transport error raises the
    // error event, with code 0. The server failure flag covers 500 to 599, both ends included.
    const Case cases[] = {
        {"success", Reply::Status(200, "{\"a\":1}"), "sent completed", 200, false, "{\"a\":1}"},
        {"no content", Reply::Status(204), "sent completed", 204, false, ""},
        {"not modified", Reply::Status(304), "sent completed", 304, false, ""},
        {"client error", Reply::Status(404, "missing"), "sent completed", 404, false, "missing"},
        {"first server failure", Reply::Status(500), "sent completed", 500, true, ""},
        {"last server failure", Reply::Status(599), "sent completed", 599, true, ""},
        {"beyond the 5xx range", Reply::Status(600), "sent completed", 600, false, ""},
        {"transport error", Reply::TransportError("connection refused"), "sent error", 0, false,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        transport->Script(c.reply);
        auto request = Make();
        request->Send();
        // Send does not deliver a reply that is already waiting; it is seen in a later frame.
        EXPECT_FALSE(request->IsDone());
        // No text at all before the end, as opposed to the empty text of a finished reply without
        // a body, such as the 204.
        EXPECT_EQ(request->ResponseText(), std::nullopt);
        StepFrames(2);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(log, c.events);
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->EncounteredServerFailure(), c.serverFailure);
        EXPECT_EQ(request->ResponseText(), c.text);
    }
}

TEST_F(WebRequestScriptedTest, ATimeOutAbortsOnceAndALateReplyChangesNothing) {
    auto request = Make();
    request->SetTimeout(1.0f);
    request->Send();
    // 0.95 and 1.05 lie on either side of the time-out of one second.
    app->AdvanceTo(0.95);
    EXPECT_EQ(log, "sent");
    app->AdvanceTo(1.05);
    EXPECT_EQ(log, "sent error");
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(transport->InFlight(), 0u);
    // The aborted request is no longer held: a reply has nowhere to go.
    EXPECT_FALSE(transport->Answer(Reply::Status(200, "late")));
    // Extra frames would reveal a second error or a late completion.
    StepFrames(10);
    EXPECT_EQ(log, "sent error");
}

TEST_F(WebRequestScriptedTest, AReplyJustBeforeTheTimeOutCompletes) {
    auto request = Make();
    request->SetTimeout(1.0f);
    request->Send();
    app->AdvanceTo(0.9);
    ASSERT_TRUE(transport->Answer(Reply::Status(200, "in time")));
    // Runs well past the one second limit, so a time-out still counting after the reply would add
    // an error to the log.
    app->AdvanceTo(2.0);
    EXPECT_EQ(log, "sent completed");
    EXPECT_EQ(request->ResponseText(), std::optional<std::string>("in time"));
}

TEST_F(WebRequestScriptedTest, ResponseHeadersAreLookedUpInAnyCase) {
    transport->Script(Reply::Status(200).WithHeader("Last-Modified", "x").WithHeader("ETag", "y"));
    auto request = Make();
    request->Send();
    StepFrames(2);
    // Scripted as Last-Modified and ETag, asked for in other cases: neither the stored nor the
    // requested spelling may matter.
    EXPECT_EQ(request->ResponseHeaders().Get("last-modified"), "x");
    EXPECT_EQ(request->ResponseHeaders().Get("ETAG"), "y");
}

}  // namespace
