/*
 * Sends player and leaderboard requests to a fake game service and checks that each call ends in
 * the right event, state and reports. Watch() ties an Outcome to a request's events before Send(),
 * RunUntil() drives the app until the Outcome changes, and the service's list of received requests
 * shows what really went out. CreateWith() bundles these steps for a create call under a chosen
 * fault. The last test needs no fixture and checks the rules for the service address.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "services/game/CreatePlayerRequest.h"
#include "services/game/KeloService.h"
#include "services/game/LeaderboardRequests.h"
#include "services/game/UpdatePlayerRequest.h"
#include "tests/support/GameServiceFixture.h"

namespace {

using KeloServices::CreatePlayerRequest;
using KeloServices::KeloMetaResponse;
using KeloServices::KeloRequestBase;
using KeloServices::PlayerInfo;
using KeloServices::PlayerTokenSource;
using KeloServices::UpdatePlayerRequest;
using FailureType = KeloRequestBase::FailureType;
using RequestState = KeloRequestBase::RequestState;
using solvane::testing::FakeGameService;

// What one call ended with, as its handlers saw it.
struct Outcome {
    // Counts instead of flags, so that a second event for the same call would show.
    int completions = 0;
    int failures = 0;
    // Empty until a failure arrives, so comparing it with a kind also fails when there was none.
    std::optional<FailureType> kind;
    KeloMetaResponse meta;
    PlayerInfo player;
};

class KeloRequestTest : public solvane::testing::GameServiceFixture {
protected:
    // The handlers keep a reference to the outcome, so it has to live for as long as the request
    // can still raise events.
    template <class Request>
    std::shared_ptr<Request> Watch(std::shared_ptr<Request> request, Outcome& outcome) {
        request->ThisRequestCompletedEvent().Add([&outcome](const auto& response) {
            ++outcome.completions;
            // Requests differ in their response type, and only a PlayerInfo can be stored here.
            // With a plain if, the assignment would have to compile for the other types too.
            if constexpr (std::is_same_v<std::decay_t<decltype(response)>, PlayerInfo>)
                outcome.player = response;
        });
        request->ThisRequestFailedEvent().Add(
            [&outcome](FailureType kind, const KeloMetaResponse& meta) {
                ++outcome.failures;
                outcome.kind = kind;
                outcome.meta = meta;
            });
        return request;
    }

    Outcome CreateWith(const FakeGameService::Faults& faults) {
        service->SetFaults(faults);
        Outcome outcome;
        auto request = Watch(std::make_shared<CreatePlayerRequest>("Ada", "fake avatar"), outcome);
        request->Send();
        // Either event ends the wait. If neither comes, the outcome goes back with both counts at
        // zero and the caller's checks fail.
        RunUntil([&] { return outcome.completions + outcome.failures > 0; });
        return outcome;
    }

    std::vector<std::string> HandledMessages() const {
        std::vector<std::string> messages;
        for (const auto& handled : reports->handled)
            messages.push_back(handled.message);
        return messages;
    }
};

TEST_F(KeloRequestTest, EachAnswerEndsInOneEventOfItsKind) {
    struct Case {
        const char* name;
        FakeGameService::Faults faults;
        bool completes;
        // Not compared for a case that completes; the loop moves on before it gets there.
        FailureType kind;
        KeloMetaResponse meta;
        // The expected beginnings of the handled reports, in order; "*" accepts one report with
        // any text.
        std::vector<std::string> handled;
    };
    const std::string validationPrefix = "Json Object has failed validation";
    // An HTTP error status ends as FailedResponse, whereas a failure told by the envelope or an
    // unusable body ends as Error. An envelope failure is reported as handled only when it carries
    // a message.
    const Case cases[] = {
        {"a created player", {}, true, FailureType::Error, {}, {}},
        {"HTTP 404 with an envelope",
         {.httpStatus = 404},
         false,
         FailureType::FailedResponse,
         {},
         {}},
        {"meta 403 with a message",
         {.metaStatus = 403, .metaMessage = "nope"},
         false,
         FailureType::Error,
         {"nope", 403},
         {"Create Player Request Failed. Error: Request Returned With Code 400. nope"}},
        {"meta 500 without a message",
         {.metaStatus = 500},
         false,
         FailureType::Error,
         {"", 500},
         {}},
        {"a body that is not JSON", {.junkBody = true}, false, FailureType::Error, {}, {"*"}},
        {"a player without a name",
         {.invalidPayload = true},
         false,
         FailureType::Error,
         {},
         {validationPrefix}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports->handled.clear();
        const Outcome outcome = CreateWith(c.faults);
        EXPECT_EQ(outcome.completions, c.completes ? 1 : 0);
        EXPECT_EQ(outcome.failures, c.completes ? 0 : 1);
        if (c.completes) {
            EXPECT_EQ(outcome.player.name, "Ada");
            EXPECT_FALSE(outcome.player.token.empty());
            EXPECT_TRUE(HandledMessages().empty());
            continue;
        }
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.meta.message, c.meta.message);
        EXPECT_EQ(outcome.meta.status, c.meta.status);
        const std::vector<std::string> handled = HandledMessages();
        ASSERT_EQ(handled.size(), c.handled.size());
        for (std::size_t i = 0; i < handled.size(); ++i) {
            if (c.handled[i] != "*") {
                // Only as many characters as the expectation has are compared, so the validation
                // prefix matches whatever detail follows it.
                EXPECT_EQ(handled[i].substr(0, c.handled[i].size()), c.handled[i]);
            }
        }
    }
}

TEST_F(KeloRequestTest, AMalformedAnswerLeavesABreadcrumbWithTheFailText) {
    CreateWith({.junkBody = true});
    bool found = false;
    for (const std::string& crumb : reports->breadcrumbs)
        found =
            found || crumb == "Create Player Request Failed. Error: Malformed JSON. <html>not json";
    EXPECT_TRUE(found);
}

TEST_F(KeloRequestTest, ARenameGoesOutAsThePlayerWithTheTokenInItsPlace) {
    PlayerTokenSource::Set([] { return std::string("the-token"); });
    PlayerInfo player;
    player.id = 42;
    player.name = "Bea";
    player.avatar = "fake avatar";
    Outcome outcome;
    auto request = Watch(std::make_shared<UpdatePlayerRequest>(player), outcome);
    request->Send();
    // Waits for a failure alone, because the fake is going to refuse this token.
    RunUntil([&] { return outcome.failures > 0; });

    const std::vector<FakeGameService::Received> received = service->Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "PUT");
    EXPECT_EQ(received[0].path, "/players/42");
    // The id 42 appears in the path and not in the body, and the token travels only in its header.
    EXPECT_EQ(received[0].body, R"({"name":"Bea","avatar":"fake avatar"})");
    EXPECT_EQ(received[0].Header("x-leaderboard-token-v1"), "the-token");
    EXPECT_EQ(request->InnerRequest().GetRequestTarget(), "put /players/42");
    // A cast to a reference throws std::bad_cast on a mismatch, so the test fails here instead of
    // going on with a null pointer.
    auto& inner = dynamic_cast<KeloUtilities::Networking::WebRequest&>(request->InnerRequest());
    const std::vector<std::string> order = {"Content-Type",           "X-Date", "X-Kelo-Agent",
                                            "X-Leaderboard-Token-V1", "Digest", "Accept-Language"};
    EXPECT_EQ(inner.HeaderKeysInOrder(), order);
    // The fake knows no player with that token: refused, as HTTP 401.
    EXPECT_EQ(outcome.kind, FailureType::FailedResponse);
    for (const std::string& crumb : reports->breadcrumbs)
        EXPECT_EQ(crumb.find("the-token"), std::string::npos) << crumb;
}

TEST_F(KeloRequestTest, APlayerRequestWithoutATokenThrowsAndSendsNothing) {
    Outcome outcome;
    auto request = Watch(std::make_shared<KeloServices::JoinLeaderboardRequest>(), outcome);
    // Written out instead of EXPECT_THROW so that the message can be checked as well as the type.
    try {
        request->Send();
        ADD_FAILURE() << "no exception";
    } catch (const KeloServices::TarnikPlayerRequestException& error) {
        EXPECT_STREQ(error.what(), "No valid auth token. Create a player first");
    }
    EXPECT_EQ(request->CurrentRequestState(), RequestState::NotStarted);
    // The condition never holds, so the app runs for the full length of the wait and a request
    // sent late would still be noticed.
    RunUntil([] { return false; });
    EXPECT_TRUE(service->Requests().empty());
    EXPECT_EQ(outcome.completions + outcome.failures, 0);
}

TEST_F(KeloRequestTest, AnAnswerAfterTheTimeOutNeverCounts) {
    service->SetFaults({.hold = true});
    Outcome outcome;
    auto request = Watch(std::make_shared<CreatePlayerRequest>("Ada", "fake avatar"), outcome);
    request->Send();
    // The request must have reached the service before time moves, so that the time-out strikes a
    // call that is really waiting for its answer.
    ASSERT_TRUE(RunUntil([&] { return !service->Requests().empty(); }));
    // One second before the limit nothing may have failed; one second past it there is exactly one
    // failure.
    app->AdvanceTo(KeloRequestBase::TIMEOUT_SECONDS - 1.0);
    EXPECT_EQ(outcome.failures, 0);
    app->AdvanceTo(KeloRequestBase::TIMEOUT_SECONDS + 1.0);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.kind, FailureType::Error);

    service->SetFaults({});
    service->Release();
    // Gives the released answer time to arrive, as the checks below mean nothing if it is still on
    // its way.
    for (int i = 0; i < 20; ++i) {
        http->Poll(10);
        Step();
    }
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.completions, 0);
    EXPECT_EQ(request->CurrentRequestState(), RequestState::Failed);
}

TEST_F(KeloRequestTest, AThrowingCompletionHandlerIsReportedAndTheCallStillSucceeds) {
    Outcome outcome;
    auto request = Watch(std::make_shared<CreatePlayerRequest>("Ada", "fake avatar"), outcome);
    // The exception must end up as a handled report carrying its text, not as a failure event, and
    // the state must still be the successful one.
    request->ThisRequestCompletedEvent().Add(
        [](const PlayerInfo&) { throw std::runtime_error("handler broke"); });
    request->Send();
    ASSERT_TRUE(RunUntil([&] { return outcome.completions > 0; }));
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(request->CurrentRequestState(), RequestState::Succeded);
    EXPECT_EQ(HandledMessages(), std::vector<std::string>{"handler broke"});
}

TEST_F(KeloRequestTest, ARequestThatNobodyHoldsStillReportsItsOutcome) {
    Outcome outcome;
    // The only shared pointer here is a temporary that dies at the end of this statement, so the
    // sending side has to keep the request alive until its event is raised.
    Watch(std::make_shared<CreatePlayerRequest>("Ada", "fake avatar"), outcome)->Send();
    EXPECT_TRUE(RunUntil([&] { return outcome.completions > 0; }));
}

TEST_F(KeloRequestTest, OfflineNothingIsSentAndTheCallFails) {
    KeloServices::KeloService::SetBaseUrl("");
    Outcome outcome;
    auto request = Watch(std::make_shared<CreatePlayerRequest>("Ada", "fake avatar"), outcome);
    request->Send();
    // The failure is already there when Send returns, with no frame run in between, so handlers
    // have to be attached before sending.
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.kind, FailureType::Error);
    EXPECT_TRUE(service->Requests().empty());
}

TEST_F(KeloRequestTest, ARedirectIsNotFollowed) {
    FakeGameService elsewhere(dataDir / "tls-elsewhere");
    // The redirect itself counts as the final answer, which makes it a failed HTTP response and
    // leaves the second service without a request.
    Outcome outcome = CreateWith({.redirectTo = elsewhere.BaseUrl() + "players"});
    EXPECT_EQ(outcome.kind, FailureType::FailedResponse);
    EXPECT_TRUE(elsewhere.Requests().empty());
}

TEST_F(KeloRequestTest, AServerWithACertificateFromAnotherAuthorityIsRefused) {
    // Its certificate comes from a separate directory and authority, while the client knows only
    // that of the fixture's service. The handshake fails, so no request gets through and the kind
    // is Error.
    FakeGameService impostor(dataDir / "tls-impostor");
    KeloServices::KeloService::SetBaseUrl(impostor.BaseUrl());
    const Outcome outcome = CreateWith({});
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(outcome.kind, FailureType::Error);
    EXPECT_TRUE(impostor.Requests().empty());
}

TEST(KeloServiceTest, TheAddressMustBeHttpsAndEndInASlash) {
    struct Case {
        const char* name;
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https with slash", "https://games.example/", true},
        {"offline", "", true},
        {"plain http", "http://games.example/", false},
        {"no trailing slash", "https://games.example", false},
        {"another scheme", "ftp://games.example/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeloServices::KeloService::ResetForTesting();
        if (c.accepted) {
            KeloServices::KeloService::SetBaseUrl(c.url);
            EXPECT_EQ(KeloServices::KeloService::ComposeEndpoint("players"),
                      std::string(c.url) + "players");
        } else {
            EXPECT_THROW(KeloServices::KeloService::SetBaseUrl(c.url), engine::ArgumentException);
        }
    }
    // The address is static, so it is cleared for whichever test runs next in this process.
    KeloServices::KeloService::ResetForTesting();
}

}  // namespace
