/*
 * Tests how the analytics client keeps its ids, sessions and queued records across focus changes
 * and restarts. The tests drive a client through the fixture, move time on with Advance, and then
 * read what was written to the preference store, since that is what the next start works from. The
 * last test uses a small queue directly to show how records are grouped and dropped. Timing
 * matters throughout: the expected results depend on the seconds passed since focus was lost or
 * since an event was tagged.
 */
#include <gtest/gtest.h>

#include "analytics/client/AnalyticsHandler.h"
#include "analytics/client/AnalyticsRecordsStorage.h"
#include "engine/core/Application.h"
#include "engine/crypto/Digest.h"
#include "tests/analytics/client/VexloFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::ExpectLog;
using solvane::testing::VexloFixture;
using namespace VexloKit;

class AnalyticsSessionsTest : public VexloFixture {};

TEST_F(AnalyticsSessionsTest, AFirstStartStoresItsIdsAndASecondStartReadsThemBack) {
    VexloInstance& first = Start();
    // Id and profile are copied here so that they can be compared after the second start.
    const std::string installId = first.InstallId();
    const PlayerProfile player = first.Player();
    // 32 hex digits and 4 hyphens make 36 characters. The groups are 8-4-4-4-12, so index 14 (8 +
    // 1 + 4 + 1) is the first digit of the third group, which holds the version.
    EXPECT_EQ(installId.size(), 36u);
    EXPECT_EQ(installId[14], '4');  // a version-4 UUID
    EXPECT_EQ(player.userType, "unknown");
    EXPECT_EQ(Stored("player_profile"), "{\"id\":\"" + player.id + "\",\"userType\":\"unknown\"}");

    // An empty id is ignored, and the generated player stays.
    first.SetPlayerId("");
    EXPECT_EQ(first.Player().id, player.id);

    VexloInstance& second = Start();
    EXPECT_EQ(second.InstallId(), installId);
    EXPECT_EQ(second.Player().id, player.id);

    // A given id makes the user "known", and clearing it brings back an "unknown" user with
    // another id. Each change is checked after a further start, so it must have been stored and
    // not just held in memory.
    second.SetPlayerId("android-42");
    EXPECT_EQ(Start().Player().id, "android-42");
    EXPECT_EQ(instance->Player().userType, "known");
    instance->ClearPlayerId();
    EXPECT_EQ(Start().Player().userType, "unknown");
    EXPECT_NE(instance->Player().id, "android-42");
}

// One session closed on focus loss and opened again after a gap (the wall
// clock may also have been moved back during the gap).
TEST_F(AnalyticsSessionsTest, AClosedSessionResumesWithinTheTimeoutAndEndsAfterIt) {
    struct Case {
        const char* name;
        double gapSeconds;
        double clockShiftSeconds;
        bool resumes;
    };
    // What counts is the gap plus the clock shift. 14.75 s resumes and 15 s does not, so the limit
    // itself is already too late. Backwards, 1 - 6 = -5 s still resumes, while 1 - 21 = -20 s ends
    // the session.
    const Case cases[] = {
        {"back within 14.75 s", 14.75, 0, true},   {"back at 15 s exactly", 15.0, 0, false},
        {"back after a minute", 60.0, 0, false},   {"clock moved back 20 s", 1.0, -21.0, false},
        {"clock moved back 5 s", 1.0, -6.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store and an unshifted clock, or the session numbers and record
        // counts below would carry over from the case before.
        engine::PlayerPrefs::DeleteAll();
        shiftSeconds = 0;
        VexloInstance& client = Start();
        client.OpenSession();
        const std::string sessionId = client.Analytics().CurrentSession()->id;

        // Losing focus leaves no current session, yet no close record is queued: whether the
        // session really ended is decided only when focus returns.
        app->NotifyFocus(false);
        EXPECT_FALSE(client.Analytics().CurrentSession().has_value());
        EXPECT_TRUE(StoredRecords("session_closes").empty());
        Advance(c.gapSeconds);
        shiftSeconds = c.clockShiftSeconds;
        app->NotifyFocus(true);

        ASSERT_TRUE(client.Analytics().CurrentSession().has_value());
        EXPECT_EQ(Stored("pending_session_close"), "");
        const auto closes = StoredRecords("session_closes");
        const auto opens = StoredRecords("session_opens");
        if (c.resumes) {
            EXPECT_EQ(client.Analytics().CurrentSession()->id, sessionId);
            EXPECT_TRUE(closes.empty());
            // Resuming keeps the old id and writes no second open record, so the session number
            // stays at 1.
            EXPECT_EQ(opens.size(), 1u);
            EXPECT_EQ(client.Analytics().GetCurrentSessionNumber(), 1);
        } else {
            EXPECT_NE(client.Analytics().CurrentSession()->id, sessionId);
            // The close belongs to the old session and is not marked as recovered, because the
            // same client that opened the session also closed it.
            ASSERT_EQ(closes.size(), 1u);
            EXPECT_EQ(closes[0]["session_open_id"], sessionId);
            EXPECT_EQ(closes[0]["is_recovered_close"], false);
            EXPECT_EQ(opens.size(), 2u);
            EXPECT_EQ(client.Analytics().GetCurrentSessionNumber(), 2);
        }
    }
}

TEST_F(AnalyticsSessionsTest, ASessionOfAKilledProcessIsClosedAsRecoveredOnTheNextStart) {
    // No focus loss is sent here, so the first session is left open in the store when the next
    // client starts.
    Start().OpenSession();
    const auto firstOpen = StoredRecords("session_opens").at(0);
    Advance(30);

    Start().OpenSession();  // the first instance went without closing

    const auto closes = StoredRecords("session_closes");
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0]["is_recovered_close"], true);
    EXPECT_EQ(closes[0]["session_open_id"], firstOpen["id"]);
    // The recovered close takes its id and start time from the stored open record, the only trace
    // the first client left.
    EXPECT_EQ(closes[0]["session_start_time_ms"], firstOpen["device_time_ms"]);
    const auto opens = StoredRecords("session_opens");
    ASSERT_EQ(opens.size(), 2u);
    // The old session must not appear to end after the new one began, even though its close is
    // written during the later start.
    EXPECT_LE(closes[0]["device_time_ms"].get<std::int64_t>(),
              opens[1]["device_time_ms"].get<std::int64_t>());
    EXPECT_EQ(instance->Analytics().CurrentSession()->id, opens[1]["id"]);
}

TEST_F(AnalyticsSessionsTest, EventsCarryTheirSessionTheDimensionHeaderAndItsChecksum) {
    VexloInstance& client = Start();
    client.SetPlayerId("android-7");
    client.SetCustomDimension("AdvertisingId", "android-7");
    client.OpenSession();
    client.TagEvent("LevelStarted", {{"GlobalLevelNumber", "3"}, {"LevelId", "Level_3"}});

    const auto payloads = StoredQueue()["payloads"];
    ASSERT_EQ(payloads.size(), 1u);  // same header: one group
    const auto& event = payloads[0]["events"].at(0);
    EXPECT_EQ(event["session_open_id"], client.Analytics().CurrentSession()->id);
    EXPECT_EQ(event["name"], "LevelStarted");
    EXPECT_EQ(event["attributes"].dump(),
              R"([{"k":"GlobalLevelNumber","v":"3"},{"k":"LevelId","v":"Level_3"}])");
    // Time has not been advanced in this test, so the event carries the start time exactly.
    EXPECT_EQ(event["device_time_ms"], Utils::MillisSinceEpoch(START));

    const auto& header = payloads[0]["header"];
    std::vector<std::string> keys;
    for (const auto& pair : header["default_dimensions"])
        keys.push_back(pair["k"]);
    // The order is part of the check, and the lookups by index below depend on it: 0 is user_id, 1
    // user_type, 2 install_id and 13 vexlo_device_id.
    const std::vector<std::string> expected = {"user_id",
                                               "user_type",
                                               "install_id",
                                               "sdk_version",
                                               "app_version",
                                               "device_platform",
                                               "device_model",
                                               "pkg_name",
                                               "operating_system",
                                               "network_type",
                                               "timezone_offset",
                                               "device_locale_language",
                                               "device_locale_country",
                                               "vexlo_device_id",
                                               "android_id"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(header["default_dimensions"][0]["v"], "android-7");
    EXPECT_EQ(header["default_dimensions"][1]["v"], "known");
    EXPECT_EQ(header["default_dimensions"][2]["v"], client.InstallId());
    EXPECT_EQ(header["default_dimensions"][13]["v"], "unavailable");
    EXPECT_EQ(header["custom_dimensions"].dump(), R"([{"k":"AdvertisingId","v":"android-7"}])");

    // The checksum names the header's text: equal text, equal sum; other text, other group.
    AnalyticsHeader read = AnalyticsHeader::FromJson(header);
    // Parsed as ordered_json to keep the keys in their stored order. Sorted keys would give other
    // text and so another MD5 sum.
    const std::string headerText =
        nlohmann::ordered_json::parse(Stored("analytics_records_queue"))["payloads"][0]["header"]
            .dump();
    EXPECT_EQ(read.Checksum(), engine::crypto::ToHex(engine::crypto::Md5(headerText)));
    EXPECT_EQ(read.Checksum(), client.Analytics().MakeHeader().Checksum());
    // The header read earlier keeps the old dimension, so its sum now differs from that of a fresh
    // header, and the next event starts a second payload.
    client.SetCustomDimension("AdvertisingId", "other");
    EXPECT_NE(read.Checksum(), client.Analytics().MakeHeader().Checksum());
    client.TagEvent("AppBackgrounded", {});
    EXPECT_EQ(StoredQueue()["payloads"].size(), 2u);
}

TEST_F(AnalyticsSessionsTest, AnEventWithoutASessionJoinsTheOneJustLeftOrWaitsThenIsDropped) {
    VexloInstance& client = Start();
    client.OpenSession();
    const std::string sessionId = client.Analytics().CurrentSession()->id;
    app->NotifyFocus(false);
    // 5 s after focus was lost the event still goes to the session just left, although there is no
    // current one, and it does not bring that session back.
    Advance(5);
    client.TagEvent("AppBackgrounded", {});
    ASSERT_EQ(StoredRecords("events").size(), 1u);
    EXPECT_EQ(StoredRecords("events")[0]["session_open_id"], sessionId);
    EXPECT_FALSE(client.Analytics().CurrentSession().has_value());

    // Now 25 s have passed since focus was lost, too long to join the old session, so the event is
    // held for a retry 1 s later and the stored count stays at 1.
    Advance(20);
    client.TagEvent("Late", {});
    EXPECT_EQ(StoredRecords("events").size(), 1u);
    Advance(1);  // the one retry finds no session either: the event is dropped
    EXPECT_EQ(StoredRecords("events").size(), 1u);

    // The same wait with the other outcome: focus returns before the retry, and the event takes
    // the session that is current at the retry, not one from when it was tagged.
    client.TagEvent("Waited", {});
    app->NotifyFocus(true);  // a session opens before the retry
    Advance(1);
    const auto events = StoredRecords("events");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "Waited");
    EXPECT_EQ(events[1]["session_open_id"], client.Analytics().CurrentSession()->id);
}

TEST_F(AnalyticsSessionsTest, ARecordJoinsTheFirstPayloadWithItsHeaderAndAFullQueueDropsTheOldest) {
    VexloInstance& client = Start();
    // Room for four records in all, counted over every payload together.
    AnalyticsRecordsStorage queue(4);
    // The dimension decides the header and with it the payload an event joins. Advancing the clock
    // after each event gives every one a later time, so it is clear which is the oldest.
    auto eventWith = [&](const std::string& dimension, const std::string& name) {
        client.SetCustomDimension("d", dimension);
        AnalyticsEvent event;
        event.id = name;
        event.name = name;
        event.device_time_ms = Utils::GetCurrentTimeMillis();
        event.header = client.Analytics().MakeHeader();
        Advance(1);
        return event;
    };
    // AddRecord returns how many records it dropped to make room, here none. "3" shares its header
    // with "1" and joins that payload, though "2" came in between.
    EXPECT_EQ(queue.AddRecord(eventWith("a", "1")), 0u);
    EXPECT_EQ(queue.AddRecord(eventWith("b", "2")), 0u);
    EXPECT_EQ(queue.AddRecord(eventWith("a", "3")), 0u);
    ASSERT_EQ(queue.Payloads().size(), 2u);
    EXPECT_EQ(queue.Payloads()[0].events.size(), 2u);
    EXPECT_EQ(queue.Payloads()[0].events[1].name, "3");

    // The queue is now full: a holds 1 and 3, b holds 2, c holds 4.
    EXPECT_EQ(queue.AddRecord(eventWith("c", "4")), 0u);
    EXPECT_EQ(queue.AddRecord(eventWith("c", "5")), 1u);  // "1" goes, the oldest
    EXPECT_EQ(queue.AddRecord(eventWith("b", "6")), 1u);  // then "2", from the middle payload
    EXPECT_EQ(queue.QueuedRecords(), 4u);
    std::vector<std::string> left;
    for (const auto& payload : queue.Payloads())
        for (const auto& event : payload.events)
            left.push_back(event.name);
    // Payload order comes first, then order within a payload: a keeps 3, b keeps 6, c keeps 4 and
    // 5. Payload b holds its place in the middle although its only older record was dropped as "6"
    // came in.
    EXPECT_EQ(left, (std::vector<std::string>{"3", "6", "4", "5"}));
}

}  // namespace
