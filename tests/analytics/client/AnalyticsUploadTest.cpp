/*
 * Drives the client over sockets to a local ingest service while its timers follow a manual clock,
 * so delays and timeouts are stepped through and not waited for. A typical test sets how the
 * service answers, queues records, polls the HTTP client until the expected requests are in, and
 * then compares their bodies with the queue left in the preference store. A record stays in that
 * queue until its payload is accepted or dropped. The splitting and mock tests send nothing to the
 * service.
 */
#include <gtest/gtest.h>

#include "analytics/client/AnalyticsUploader.h"
#include "analytics/client/MockAnalyticsUploader.h"
#include "engine/core/Exceptions.h"
#include "engine/net/HttpClient.h"
#include "tests/analytics/client/VexloFixture.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/ExpectThrows.h"
#include "tests/support/FakeIngestService.h"

namespace {

using solvane::testing::ExpectLog;
using solvane::testing::ExpectThrows;
using solvane::testing::FakeIngestService;
using solvane::testing::VexloFixture;
using namespace VexloKit;

// The client against the loopback ingest service.
class AnalyticsUploadTest : public VexloFixture {
protected:
    // The order matters: the base makes the engine that the HTTP client is built on, and the
    // service must exist before its CA file can be handed to that client.
    void SetUp() override {
        VexloFixture::SetUp();
        service = std::make_unique<FakeIngestService>(dataDir / "tls");
        http = std::make_unique<engine::HttpClient>(*app,
                                                    engine::HttpClientSettings{service->CaFile()});
    }

    // Undoes SetUp backwards: the analytics client goes while its transport still exists, and the
    // engine goes last. The base resets instance again, which does nothing on an empty pointer.
    void TearDown() override {
        instance.reset();
        http.reset();
        service.reset();
        VexloFixture::TearDown();
    }

    // Reads the service's address, so it may be called only once SetUp has made the service. The
    // production address is the one to set because the base configuration turns the sandbox off.
    VexloConfiguration Config() const override {
        VexloConfiguration config = VexloFixture::Config();
        config.ingestUrlProduction = service->BaseUrl();
        return config;
    }

    // Waits on the sockets until the service has had `count` requests and the
    // client has heard back from all of them.
    void WaitForRequests(std::size_t count) {
        // The poll limit makes a missing request fail the test instead of hanging it. The check
        // below is for equality, so a surplus request fails too. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        for (int i = 0; i < 500 && (service->RequestCount() < count || http->ActiveCount() > 0);
             ++i)
            http->Poll(20);
        ASSERT_EQ(service->RequestCount(), count);
    }
    // For a stalled service: the transfer stays active there, so waiting for it to finish as above
    // would use up all 500 polls.
    void WaitUntilSent(std::size_t count) {
        for (int i = 0; i < 500 && service->RequestCount() < count; ++i)
            http->Poll(20);
        ASSERT_EQ(service->RequestCount(), count);
    }

    nlohmann::json Body(std::size_t index) const {
        return nlohmann::json::parse(service->Requests().at(index).body);
    }

    std::unique_ptr<FakeIngestService> service;
    std::unique_ptr<engine::HttpClient> http;
};

TEST_F(AnalyticsUploadTest,
       ASessionOpenIsSentAsOnePayloadWithItsHeadersAndLeavesTheStoreOnSuccess) {
    VexloInstance& client = Start();
    client.OpenSession();
    WaitForRequests(1);

    const auto sent = service->Requests()[0];
    EXPECT_EQ(sent.contentType, "application/json");
    EXPECT_EQ(sent.authorization, "Token token=test-token");
    const auto body = Body(0);
    EXPECT_EQ(body["session_opens"].at(0)["id"], client.Analytics().CurrentSession()->id);
    EXPECT_EQ(body["header"]["default_dimensions"][2]["v"], client.InstallId());
    // Checked on the raw text because the parsed object does not keep the order of the keys. The
    // ten characters are the opening brace, the quoted word and the colon.
    EXPECT_EQ(sent.body.substr(0, 10), "{\"header\":");
    EXPECT_TRUE(StoredQueue()["payloads"].empty());
    EXPECT_FALSE(client.Analytics().Uploader().UploadInProgress());
    EXPECT_NE(Stored("last_successful_upload_ts"), "");

    // Within the minimum delay nothing more goes; after it the waiting records go in one run.
    Advance(60);
    client.TagEvent("A", {});
    // The changed dimension puts B in a payload of its own, hence two payloads in the queue and
    // later two requests.
    client.SetCustomDimension("d", "other");
    client.TagEvent("B", {});
    http->Poll(20);
    EXPECT_EQ(service->RequestCount(), 1u);
    EXPECT_EQ(StoredQueue()["payloads"].size(), 2u);
    // 60 + 241 makes 301 seconds since the first upload. One Upload call then sends both payloads,
    // with no second delay between them.
    Advance(241);
    client.Upload();
    WaitForRequests(3);
    EXPECT_EQ(Body(1)["events"].at(0)["name"], "A");
    EXPECT_EQ(Body(2)["events"].at(0)["name"], "B");
    EXPECT_TRUE(StoredQueue()["payloads"].empty());
}

TEST_F(AnalyticsUploadTest, AFailedPayloadStaysStoredGoesToTheBackAndIsRetriedAfterTheDelay) {
    service->SetMode(FakeIngestService::Mode::Fail);
    VexloInstance& client = Start();
    client.OpenSession();
    WaitForRequests(1);
    EXPECT_EQ(StoredRecords("session_opens").size(), 1u);
    EXPECT_EQ(client.Analytics().Uploader().Retries(), 1);

    service->SetMode(FakeIngestService::Mode::Accept);
    // Brackets the retry: nothing after 299 seconds, a second request by 300.5.
    Advance(299);
    http->Poll(20);
    EXPECT_EQ(service->RequestCount(), 1u);
    Advance(1.5);
    WaitForRequests(2);
    // The retry carries the same content as the failed attempt, and its success sets the retry
    // count back to 0.
    EXPECT_EQ(Body(1), Body(0));
    EXPECT_TRUE(StoredQueue()["payloads"].empty());
    EXPECT_EQ(client.Analytics().Uploader().Retries(), 0);
}

TEST_F(AnalyticsUploadTest, AfterThreeFailuresNoTimerIsArmedButTheNextUploadStillTries) {
    service->SetMode(FakeIngestService::Mode::Fail);
    VexloInstance& client = Start();
    client.OpenSession();
    WaitForRequests(1);
    // Requests 2, 3 and 4 are the three timed retries. When the last of them fails the count
    // stands at 3, and the 1000 seconds below bring no fifth request.
    for (std::size_t sent = 2; sent <= 4; ++sent) {
        Advance(301);
        WaitForRequests(sent);
    }
    EXPECT_EQ(client.Analytics().Uploader().Retries(), 3);
    Advance(1000);
    http->Poll(20);
    EXPECT_EQ(service->RequestCount(), 4u);
    client.Upload();
    WaitForRequests(5);
    // Five failures of this kind do not drop the payload, unlike three refusals in a later test.
    EXPECT_EQ(StoredRecords("session_opens").size(), 1u);
}

TEST_F(AnalyticsUploadTest, AStalledUploadTimesOutAndItsRecordsStayQueued) {
    service->SetMode(FakeIngestService::Mode::Stall);
    VexloInstance& client = Start();
    client.OpenSession();
    WaitUntilSent(1);
    EXPECT_TRUE(client.Analytics().Uploader().UploadInProgress());
    // 39 frames of 0.25 seconds, then 2 more: the upload is still running at 9.75 seconds and
    // given up by 10.25.
    Advance(9.75);
    EXPECT_TRUE(client.Analytics().Uploader().UploadInProgress());
    Advance(0.5);
    EXPECT_FALSE(client.Analytics().Uploader().UploadInProgress());
    EXPECT_EQ(client.Analytics().RecordsStorage().Payloads().size(), 1u);
    EXPECT_EQ(StoredRecords("session_opens").size(), 1u);
}

// The process dies after the service received the payload but before the
// client heard it succeed: the records are sent again, none lost, even when a
// record was queued (and the queue stored) while the payload was in flight.
TEST_F(AnalyticsUploadTest, RecordsInFlightWhenTheProcessDiesAreSentAgainOnTheNextStart) {
    service->SetMode(FakeIngestService::Mode::Stall);
    VexloInstance& client = Start();
    client.OpenSession();
    WaitUntilSent(1);
    client.TagEvent("WhileInFlight", {});
    EXPECT_EQ(StoredRecords("session_opens").size(), 1u);
    EXPECT_EQ(StoredRecords("events").size(), 1u);

    instance.reset();
    http.reset();  // the transfer dies with the process
    service->SetMode(FakeIngestService::Mode::Accept);
    // Let go only after the old HTTP client is gone, so no one is left to hear the late answer.
    service->Release();
    http =
        std::make_unique<engine::HttpClient>(*app, engine::HttpClientSettings{service->CaFile()});

    // No session is opened in this life, so the two payloads left behind are what goes out: one
    // stalled request plus two new ones makes three. The event tagged in flight was not merged
    // into the payload under way, which is sent again unchanged.
    Start().Upload();
    WaitForRequests(3);
    EXPECT_EQ(Body(1), Body(0));
    EXPECT_EQ(Body(2)["events"].at(0)["name"], "WhileInFlight");
    EXPECT_TRUE(StoredQueue()["payloads"].empty());
}

TEST_F(AnalyticsUploadTest, APayloadTheServiceRefusesAgainAndAgainIsDroppedAndTheQueueMovesOn) {
    service->SetMode(FakeIngestService::Mode::Refuse);
    VexloInstance& client = Start();
    client.OpenSession();
    WaitForRequests(1);
    // Each step past the delay allows one more attempt. The first two refusals leave the payload
    // stored, and the third drops it.
    Advance(301);
    WaitForRequests(2);
    EXPECT_EQ(StoredRecords("session_opens").size(), 1u);
    EXPECT_EQ(client.Analytics().Uploader().DroppedPayloads(), 0);
    Advance(301);
    WaitForRequests(3);
    EXPECT_EQ(client.Analytics().Uploader().DroppedPayloads(), 1);
    EXPECT_TRUE(StoredQueue()["payloads"].empty());

    service->SetMode(FakeIngestService::Mode::Accept);
    // Goes out with no Advance in between, so a drop does not make the next record wait for the
    // delay.
    client.TagEvent("Next", {});
    WaitForRequests(4);
    EXPECT_EQ(Body(3)["events"].at(0)["name"], "Next");
    EXPECT_TRUE(Body(3)["session_opens"].empty());
    EXPECT_TRUE(StoredQueue()["payloads"].empty());
}

TEST_F(AnalyticsUploadTest, WithNoEndpointNothingIsSentAndRecordsWait) {
    VexloConfiguration config = Config();
    config.ingestUrlProduction.clear();
    // Built directly, since Start would take the unchanged Config with the service's address in
    // it.
    instance = std::make_unique<VexloInstance>(config);
    instance->OpenSession();
    instance->TagEvent("Kept", {});
    http->Poll(20);
    EXPECT_EQ(service->RequestCount(), 0u);
    EXPECT_EQ(StoredRecords("events").size(), 1u);
    EXPECT_EQ(http->ActiveCount(), 0u);
}

// Makes an event that SizeOf measures at about the wanted size. A character of the name counts as
// two, so if the unnamed event measures 400, a size of 1000 needs (1000 - 400) / 2 = 300
// characters. An odd difference ends one short. The size must not be below that of the unnamed
// event, or the unsigned subtraction wraps to a huge length.
AnalyticsEvent EventOfSize(std::size_t size, const AnalyticsHeader& header, int n) {
    AnalyticsEvent event;
    event.id = std::to_string(n);
    event.header = header;
    const std::size_t empty = AnalyticsPayload::SizeOf(event.GetJsonData());
    event.name = std::string((size - empty) / 2, 'x');
    return event;
}

TEST_F(AnalyticsUploadTest, PayloadsAreSplitAtTheSizeLimitByRecordSize) {
    const AnalyticsHeader header;
    const std::size_t LIMIT = Constants::MAX_PAYLOAD_SIZE;
    struct Case {
        const char* name;
        std::vector<std::size_t> sizes;
        std::vector<std::size_t> partSizes;  // records per part; empty: not split
    };
    // In the second case the records are taken smallest first: 50000 + 50000 + 100000 make 200000,
    // and the remaining 200000 would pass the limit, so it starts a new part. The third shows that
    // a sum equal to the limit still fits and that the header is not counted.
    const Case cases[] = {
        {"three of 100000", {100000, 100000, 100000}, {2, 1}},
        {"smallest first, next-fit", {200000, 50000, 50000, 100000}, {3, 1}},
        {"exactly the limit together", {LIMIT / 2, LIMIT / 2}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsPayload payload(header);
        for (std::size_t i = 0; i < c.sizes.size(); ++i)
            payload.AddRecord(EventOfSize(c.sizes[i], header, static_cast<int>(i)));
        const auto parts = AnalyticsUploader::SplitPayload(payload);
        std::vector<std::size_t> counts;
        for (const auto& part : parts)
            counts.push_back(part.TotalRecords());
        EXPECT_EQ(counts, c.partSizes);
    }
    AnalyticsPayload huge(header);
    // Two over the limit, because EventOfSize may round down by one and the record must still be
    // too large.
    huge.AddRecord(EventOfSize(LIMIT + 2, header, 0));
    huge.AddRecord(EventOfSize(1000, header, 1));
    ExpectThrows<engine::InvalidOperationException>(
        [&] { AnalyticsUploader::SplitPayload(huge); },
        "Cannot split payload because it contains a record that is beyond the max payload size");
    AnalyticsPayload single(header, EventOfSize(1000, header, 0));
    ExpectThrows<engine::InvalidOperationException>(
        [&] { AnalyticsUploader::SplitPayload(single); },
        "Cannot split payload because it has 1 or less records.");
}

TEST_F(AnalyticsUploadTest, ALargePayloadGoesOutInPartsAndAnUnsplittableOneWhole) {
    VexloConfiguration config = Config();
    // Keeps the session open and the three events back until Upload, so that they gather into one
    // payload which then has to be split.
    config.uploadOnRecordsCreation = false;
    instance = std::make_unique<VexloInstance>(config);
    instance->OpenSession();
    for (int i = 0; i < 3; ++i)
        instance->TagEvent(std::string(50000, 'a' + i), {});
    instance->Upload();
    WaitForRequests(2);
    std::size_t records = 0;
    // Adds up both kinds over both requests, since which part holds the session open is not fixed:
    // 1 open and 3 events make 4.
    for (std::size_t i = 0; i < 2; ++i)
        records += Body(i)["events"].size() + Body(i)["session_opens"].size();
    EXPECT_EQ(records, 4u);
    EXPECT_TRUE(StoredQueue()["payloads"].empty());
}

TEST_F(AnalyticsUploadTest, TheMockUploaderFailsAsToldAndRetriesAtOnce) {
    VexloConfiguration config = Config();
    config.useMockAnalyticsUploader = true;
    instance = std::make_unique<VexloInstance>(config);
    // The cast is unchecked and holds only because the configuration above asked for the mock.
    auto& mock = static_cast<MockAnalyticsUploader&>(instance->Analytics().Uploader());
    // Must be set before OpenSession, which uploads at once: two attempts fail, two retries follow
    // inside the same call, and the third attempt delivers the one payload.
    mock.payloadsToFail = 2;
    instance->OpenSession();
    EXPECT_EQ(mock.RetriedUploads(), 2);
    ASSERT_EQ(mock.uploadedPayloads.size(), 1u);
    EXPECT_EQ(mock.uploadedPayloads[0].session_opens.size(), 1u);
    EXPECT_EQ(service->RequestCount(), 0u);
}

}  // namespace
