/*
 * Creates the session records and converts all record types to and from JSON. A record's JSON
 * leaves out its header, which its container must store and restore: the payload for queued
 * records, the pending close for a session held back. Reading is strict, so a missing field or a
 * wrong type throws and the caller decides what to do with the text.
 */
#include "analytics/client/AnalyticsRecords.h"

#include "analytics/client/Utils.h"

namespace VexloKit {

// The time set here is the session's start; a later close copies it together with the id.
AnalyticsSessionOpen AnalyticsSessionOpen::Make(AnalyticsHeader inHeader) {
    AnalyticsSessionOpen open;
    open.id = Utils::GenerateUUID();
    open.device_time_ms = Utils::GetCurrentTimeMillis();
    open.header = std::move(inHeader);
    return open;
}

nlohmann::ordered_json AnalyticsSessionOpen::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["device_time_ms"] = device_time_ms;
    return json;
}

// Leaves the header empty for the caller to fill.
AnalyticsSessionOpen AnalyticsSessionOpen::FromJson(const nlohmann::json& json) {
    AnalyticsSessionOpen open;
    open.id = json.at("id").get<std::string>();
    open.device_time_ms = json.at("device_time_ms").get<std::int64_t>();
    return open;
}

AnalyticsSessionClose AnalyticsSessionClose::Make(const AnalyticsSessionOpen& open,
                                                  bool isRecovered, AnalyticsHeader inHeader) {
    AnalyticsSessionClose close;
    close.id = Utils::GenerateUUID();
    close.device_time_ms = Utils::GetCurrentTimeMillis();
    // The start time and id are copied from the open, so the close can be read without it. For an
    // open at 1000 and a close at 61000, the record itself shows a session of 60000 ms.
    close.session_start_time_ms = open.device_time_ms;
    close.session_open_id = open.id;
    close.is_recovered_close = isRecovered;
    close.header = std::move(inHeader);
    return close;
}

nlohmann::ordered_json AnalyticsSessionClose::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["device_time_ms"] = device_time_ms;
    json["session_start_time_ms"] = session_start_time_ms;
    json["session_open_id"] = session_open_id;
    json["is_recovered_close"] = is_recovered_close;
    return json;
}

// Like the open, it comes back without a header; FromJsonData and the payload reader each set it
// afterwards.
AnalyticsSessionClose AnalyticsSessionClose::FromJson(const nlohmann::json& json) {
    AnalyticsSessionClose close;
    close.id = json.at("id").get<std::string>();
    close.device_time_ms = json.at("device_time_ms").get<std::int64_t>();
    close.session_start_time_ms = json.at("session_start_time_ms").get<std::int64_t>();
    close.session_open_id = json.at("session_open_id").get<std::string>();
    close.is_recovered_close = json.at("is_recovered_close").get<bool>();
    return close;
}

nlohmann::ordered_json AnalyticsEvent::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["device_time_ms"] = device_time_ms;
    json["session_open_id"] = session_open_id;
    json["name"] = name;
    // Attributes use the same list of k and v objects as the dimensions, so their order and
    // repeated keys survive storage.
    json["attributes"] = PairsToJson(attributes);
    return json;
}

AnalyticsEvent AnalyticsEvent::FromJson(const nlohmann::json& json) {
    AnalyticsEvent event;
    event.id = json.at("id").get<std::string>();
    event.device_time_ms = json.at("device_time_ms").get<std::int64_t>();
    event.session_open_id = json.at("session_open_id").get<std::string>();
    event.name = json.at("name").get<std::string>();
    event.attributes = PairsFromJson(json.at("attributes"));
    return event;
}

// The headers are written separately because the two may differ: one was made at the open, the
// other at the close.
std::string AnalyticsPendingSessionClose::ToJsonData() const {
    nlohmann::ordered_json json;
    json["closeRecord"] = closeRecord.ToJson();
    json["openRecord"] = openRecord.ToJson();
    json["closeHeader"] = closeRecord.header.ToJson();
    json["openHeader"] = openRecord.header.ToJson();
    return json.dump();
}

std::optional<AnalyticsPendingSessionClose> AnalyticsPendingSessionClose::FromJsonData(
    const std::string& text) {
    if (text.empty())
        return std::nullopt;
    // From here on, malformed JSON or a missing part throws, so a half-filled pending close is
    // never returned. Empty text was answered above because the parser would throw on it too.
    const nlohmann::json json = nlohmann::json::parse(text);
    AnalyticsPendingSessionClose pending;
    pending.closeRecord = AnalyticsSessionClose::FromJson(json.at("closeRecord"));
    pending.openRecord = AnalyticsSessionOpen::FromJson(json.at("openRecord"));
    // Both headers are needed again: the close is queued under its own, and a resumed open becomes
    // the current session.
    pending.closeRecord.header = AnalyticsHeader::FromJson(json.at("closeHeader"));
    pending.openRecord.header = AnalyticsHeader::FromJson(json.at("openHeader"));
    return pending;
}

}  // namespace VexloKit
