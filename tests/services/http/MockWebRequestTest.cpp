/*
 * Pins down the timing and limits of a request that answers itself on engine time, with no
 * transport behind it. Sending raises the sent event at once and the completion follows a tenth of
 * a second later, unless an abort comes between. The three subscribed events append to one log
 * string, so a comparison shows their order and number, while the tests move the clock by hand.
 */
#include "services/http/MockWebRequest.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ExpectThrows.h"

namespace {

using KeloUtilities::Networking::IWebRequest;
using KeloUtilities::Networking::MockWebRequest;

class MockWebRequestTest : public solvane::testing::EngineFixture {
protected:
    // Returns a shared mock because Send refuses an object that no std::shared_ptr owns.
    std::shared_ptr<MockWebRequest> Make(std::int64_t code) {
        auto mock = std::make_shared<MockWebRequest>(code, "{\"a\":1}");
        mock->ThisRequestSentEvent().Add([this](IWebRequest&) { log += "sent "; });
        mock->ThisRequestCompletedEvent().Add([this](IWebRequest&) { log += "completed "; });
        mock->ThisRequestEncounteredErrorEvent().Add([this](IWebRequest&) { log += "error "; });
        return mock;
    }
    std::string log;
};

TEST_F(MockWebRequestTest, EveryCodeCompletesAfterATenthOfASecond) {
    for (std::int64_t code : {0, 200, 404, 500, 503}) {
        SCOPED_TRACE(code);
        log.clear();
        app->AdvanceTo(0.0);
        auto mock = Make(code);
        // Times are measured from here, since the clock is not at zero when later codes run. The
        // checks at 0.08 and 0.12 seconds bracket the delay of 0.1 and leave room for it to end on
        // a frame.
        const double sentAt = engine::Time::ElapsedTimeAsDouble();
        mock->Send();
        EXPECT_EQ(log, "sent ");
        app->AdvanceTo(sentAt + 0.08);
        EXPECT_FALSE(mock->IsDone());
        app->AdvanceTo(sentAt + 0.12);
        EXPECT_TRUE(mock->IsDone());
        EXPECT_EQ(log, "sent completed ");
        EXPECT_EQ(mock->ResponseCode(), code);
        EXPECT_EQ(mock->ResponseText(), std::optional<std::string>("{\"a\":1}"));
    }
}

TEST_F(MockWebRequestTest, AServerFailureShowsBeforeAndAfterSending) {
    auto failing = Make(503);
    // The answer follows from the code alone, so it holds before Send. 499 and 600 are the nearest
    // codes outside the range.
    EXPECT_TRUE(failing->EncounteredServerFailure());
    failing->Send();
    app->AdvanceTo(1.0);
    EXPECT_TRUE(failing->EncounteredServerFailure());
    EXPECT_FALSE(Make(499)->EncounteredServerFailure());
    EXPECT_FALSE(Make(600)->EncounteredServerFailure());
}

TEST_F(MockWebRequestTest, AnAbortSuppressesTheCompletion) {
    auto mock = Make(200);
    mock->Send();
    app->AdvanceTo(0.05);
    mock->Abort();
    app->AdvanceTo(1.0);
    // An aborted mock raises neither completion nor error and stays not done, so a loop waiting
    // for IsDone would not end.
    EXPECT_FALSE(mock->IsDone());
    EXPECT_EQ(log, "sent ");
}

TEST_F(MockWebRequestTest, SendingTwiceCompletesTwice) {
    auto mock = Make(200);
    mock->Send();
    mock->Send();
    app->AdvanceTo(1.0);
    // The second Send does not replace the first: each one schedules its own completion.
    EXPECT_EQ(log, "sent sent completed completed ");
}

TEST_F(MockWebRequestTest, WhatAMockCannotAnswerIsRefused) {
    auto mock = Make(200);
    EXPECT_EQ(mock->Url(), "");
    EXPECT_EQ(mock->RequestBody(), std::nullopt);
    using NotImplemented = engine::NotImplementedException;
    const char* reason = "not implemented";
    solvane::testing::ExpectThrows<NotImplemented>([&] { mock->ResponseHeaders(); }, reason);
    solvane::testing::ExpectThrows<NotImplemented>([&] { mock->Timeout(); }, reason);
    solvane::testing::ExpectThrows<NotImplemented>([&] { mock->SetVerifyResponse(true); }, reason);
    solvane::testing::ExpectThrows<NotImplemented>([&] { mock->GetRequestTarget(); }, reason);
    // Lives on the stack, without a shared owner, which is what makes Send throw.
    MockWebRequest unshared(200, "");
    solvane::testing::ExpectThrows<engine::InvalidOperationException>([&] { unshared.Send(); },
                                                                      "std::shared_ptr");
}

}  // namespace
