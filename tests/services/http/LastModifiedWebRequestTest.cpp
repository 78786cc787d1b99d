/*
 * Checks what a conditional GET reports back: whether the response is new data, which stamp the
 * caller should keep, and which subscribers hear of the result. The shared helper queues a
 * scripted reply, subscribes, sends and steps a few frames, then hands back what the completion
 * subscriber received, or nothing if it was not called. The tests after the table build their
 * requests from the same pieces to look at the header sent, transport errors, and who still gets
 * the events once the wrapper is gone or its inner request has been swapped.
 */
#include "services/http/LastModifiedWebRequest.h"

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/ScriptedWebFixture.h"

namespace {

using KeloUtilities::Networking::IWebRequest;
using KeloUtilities::Networking::LastModifiedWebRequest;
using Reply = solvane::testing::ScriptedTransport::Reply;

constexpr const char* URL = "https://service.test/document";
constexpr const char* MONDAY = "Mon, 21 Dec 2026 10:00:00 GMT";
constexpr const char* TUESDAY = "Tue, 22 Dec 2026 10:00:00 GMT";

// Holds copies of the callback's arguments, so they can be compared after the request and its
// response are gone.
struct Outcome {
    bool responseIsNew = false;
    std::string lastModifiedValue;
    std::int64_t status = 0;
};

class LastModifiedWebRequestTest : public solvane::testing::ScriptedWebFixture {
protected:
    // Sends a conditional request for `stamp`, answered with `reply`.
    std::optional<Outcome> Run(const std::string& stamp, const Reply& reply) {
        transport->Script(reply);
        LastModifiedWebRequest request(URL, stamp, false);
        std::optional<Outcome> outcome;
        request.RequestCompletedEvent().Add(
            [&outcome](bool isNew, const std::string& value, IWebRequest& response) {
                // Writes through a reference to a local of Run, so the reply has to arrive within
                // the frames stepped below.
                outcome = Outcome{isNew, value, response.ResponseCode()};
            });
        request.RequestEncounteredErrorEvent().Add([this](IWebRequest&) { ++errors; });
        request.Send();
        StepFrames(3);
        return outcome;
    }

    // Adds up over the Run calls of one test; nothing resets it between cases.
    int errors = 0;
};

TEST_F(LastModifiedWebRequestTest, OnlyASuccessWithAnotherStampIsNewData) {
    struct Case {
        const char* name;
        const char* stampSent;
        Reply reply;
        bool isNew;
        const char* stampToKeep;
    };
    // A failure keeps the stamp that was sent: the 503 carries TUESDAY, yet MONDAY stays, so the
    // next request still asks for changes since the copy in hand. A 200 without a stamp counts as
    // new and clears the stamp, since the old one no longer describes the data.
    const Case cases[] = {
        {"not modified", MONDAY, Reply::Status(304), false, MONDAY},
        {"the same stamp again", MONDAY,
         Reply::Status(200, "{}").WithHeader("Last-Modified", MONDAY), false, MONDAY},
        {"a newer stamp", MONDAY, Reply::Status(200, "{}").WithHeader("Last-Modified", TUESDAY),
         true, TUESDAY},
        {"a stamp under a lower-case name", MONDAY,
         Reply::Status(200, "{}").WithHeader("last-modified", TUESDAY), true, TUESDAY},
        {"a first fetch", "", Reply::Status(200, "{}").WithHeader("Last-Modified", MONDAY), true,
         MONDAY},
        {"a success without a stamp", MONDAY, Reply::Status(200, "{}"), true, ""},
        {"a server failure keeps the stamp", MONDAY, Reply::Status(500, "down"), false, MONDAY},
        {"a server failure with a stamp of its own", MONDAY,
         Reply::Status(503).WithHeader("Last-Modified", TUESDAY), false, MONDAY},
        {"a missing document", MONDAY, Reply::Status(404), false, MONDAY},
        {"a failure on a first fetch", "", Reply::Status(502), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = Run(c.stampSent, c.reply);
        // A 404 or 500 must fill the outcome as well: an HTTP failure is a completion, not an
        // error event.
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->responseIsNew, c.isNew);
        EXPECT_EQ(outcome->lastModifiedValue, c.stampToKeep);
        EXPECT_EQ(outcome->status, c.reply.status);
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(LastModifiedWebRequestTest, TheStampGoesOutInIfModifiedSinceOnlyWhenThereIsOne) {
    Run(MONDAY, Reply::Status(304));
    Run("", Reply::Status(200));
    ASSERT_EQ(transport->Requests().size(), 2u);
    EXPECT_EQ(transport->Requests()[0].method, "GET");
    EXPECT_EQ(transport->Requests()[0].url, URL);
    EXPECT_EQ(transport->Requests()[0].Header("If-Modified-Since"), MONDAY);
    // Without a stamp the header is left out altogether, not sent with an empty value.
    EXPECT_FALSE(transport->Requests()[1].HasHeader("If-Modified-Since"));
}

TEST_F(LastModifiedWebRequestTest, ATransportErrorReachesTheErrorSubscribersOnly) {
    const auto outcome = Run(MONDAY, Reply::TransportError("connection refused"));
    EXPECT_FALSE(outcome.has_value());
    EXPECT_EQ(errors, 1);
}

TEST_F(LastModifiedWebRequestTest, TheOutcomeArrivesAfterTheWrapperIsGone) {
    transport->Script(Reply::Status(200).WithHeader("Last-Modified", TUESDAY));
    std::optional<std::string> kept;
    {
        auto request = std::make_unique<LastModifiedWebRequest>(URL, MONDAY, false);
        request->RequestCompletedEvent().Add(
            [&kept](bool, const std::string& value, IWebRequest&) { kept = value; });
        // The wrapper is destroyed at the end of this block with the reply still undelivered, so
        // the subscription must live on without it.
        request->Send();
    }
    StepFrames(3);
    EXPECT_EQ(kept, std::optional<std::string>(TUESDAY));
}

TEST_F(LastModifiedWebRequestTest, AReplacedInnerRequestCarriesTheEvents) {
    transport->Script(Reply::TransportError("refused"));
    LastModifiedWebRequest request(URL, MONDAY, false);
    auto replacement = KeloUtilities::Networking::WebRequest::Get(URL);
    // Swapped before subscribing, so the subscriber has to end up on the replacement.
    request.SetInternalRequest(replacement);
    int seen = 0;
    request.RequestEncounteredErrorEvent().Add([&](IWebRequest& failed) {
        EXPECT_EQ(&failed, replacement.get());
        ++seen;
    });
    request.Send();
    StepFrames(3);
    EXPECT_EQ(seen, 1);
    // The replacement goes out as the plain GET it was built as; neither the swap nor Send adds
    // the stamp header.
    EXPECT_FALSE(transport->Requests().at(0).HasHeader("If-Modified-Since"));
}

}  // namespace
