/*
 * Groups records under one shared header, in a separate list for each kind, and converts the group
 * to and from JSON. The header is written once for the whole payload and copied back into each
 * record on reading. The queue uses the device times to find and shed the oldest records, and the
 * size measure works on the serialized text.
 */
#include "analytics/client/AnalyticsPayload.h"

#include <algorithm>
#include <limits>

namespace VexloKit {

namespace {

template <typename T>
nlohmann::ordered_json ListToJson(const std::vector<T>& records) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& record : records)
        array.push_back(record.ToJson());
    return array;
}

template <typename T>
std::vector<T> ListFromJson(const nlohmann::json& json, const AnalyticsHeader& header) {
    std::vector<T> records;
    for (const auto& item : json) {
        // The record's own JSON has no header, so the payload's is put back here; GetHeader would
        // otherwise return an empty one.
        records.push_back(T::FromJson(item));
        records.back().header = header;
    }
    return records;
}

template <typename T>
void ConsiderOldest(const std::vector<T>& records, std::int64_t& oldest) {
    for (const T& record : records)
        oldest = std::min(oldest, record.device_time_ms);
}

// Erases only the first record with exactly this time and keeps the order of the rest.
template <typename T>
bool EraseAt(std::vector<T>& records, std::int64_t time) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const T& r) { return r.device_time_ms == time; });
    if (found == records.end())
        return false;
    records.erase(found);
    return true;
}

}  // namespace

AnalyticsPayload::AnalyticsPayload(AnalyticsHeader inHeader, const IAnalyticsRecord& record)
    : header(std::move(inHeader)) {
    AddRecord(record);
}

void AnalyticsPayload::AddRecord(const IAnalyticsRecord& record) {
    // The casts rely on RecordKind matching the concrete class, as it does in the three record
    // types.
    switch (record.RecordKind()) {
        case IAnalyticsRecord::Kind::SessionOpen:
            session_opens.push_back(static_cast<const AnalyticsSessionOpen&>(record));
            break;
        case IAnalyticsRecord::Kind::SessionClose:
            session_closes.push_back(static_cast<const AnalyticsSessionClose&>(record));
            break;
        case IAnalyticsRecord::Kind::Event:
            events.push_back(static_cast<const AnalyticsEvent&>(record));
            break;
    }
}

std::size_t AnalyticsPayload::TotalRecords() const {
    return session_opens.size() + session_closes.size() + events.size();
}

// The pointers refer into this payload's lists, so adding or removing records, or destroying the
// payload, can leave them dangling.
std::vector<const IAnalyticsRecord*> AnalyticsPayload::AllRecords() const {
    std::vector<const IAnalyticsRecord*> all;
    all.reserve(TotalRecords());
    for (const auto& r : session_opens)
        all.push_back(&r);
    for (const auto& r : session_closes)
        all.push_back(&r);
    for (const auto& r : events)
        all.push_back(&r);
    return all;
}

std::int64_t AnalyticsPayload::OldestDeviceTimeMs() const {
    // An empty payload keeps this maximum and so sorts as the newest when the queue looks for its
    // oldest.
    std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
    ConsiderOldest(session_opens, oldest);
    ConsiderOldest(session_closes, oldest);
    ConsiderOldest(events, oldest);
    return oldest;
}

bool AnalyticsPayload::RemoveOldestRecord() {
    if (TotalRecords() == 0)
        return false;
    const std::int64_t oldest = OldestDeviceTimeMs();
    // The || stops at the first hit, so exactly one record goes. With an open at 1000 and an event
    // at 900, the event goes; at equal times an open goes before a close, and a close before an
    // event.
    return EraseAt(session_opens, oldest) || EraseAt(session_closes, oldest) ||
           EraseAt(events, oldest);
}

nlohmann::ordered_json AnalyticsPayload::ToJson() const {
    nlohmann::ordered_json json;
    json["header"] = header.ToJson();
    json["session_opens"] = ListToJson(session_opens);
    json["session_closes"] = ListToJson(session_closes);
    json["events"] = ListToJson(events);
    return json;
}

AnalyticsPayload AnalyticsPayload::FromJson(const nlohmann::json& json) {
    // The header is read first because the lists below copy it into their records.
    AnalyticsPayload payload(AnalyticsHeader::FromJson(json.at("header")));
    payload.session_opens =
        ListFromJson<AnalyticsSessionOpen>(json.at("session_opens"), payload.header);
    payload.session_closes =
        ListFromJson<AnalyticsSessionClose>(json.at("session_closes"), payload.header);
    payload.events = ListFromJson<AnalyticsEvent>(json.at("events"), payload.header);
    return payload;
}

// Counts lead bytes only. One character each of one, two, three and four bytes is 10 bytes of
// UTF-8, gives 1 + 1 + 1 + 2 = 5 units, and so a size of 10.
std::size_t AnalyticsPayload::SizeOf(const std::string& utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if ((byte & 0xC0) == 0x80)
            continue;                   // a continuation byte belongs to the unit already counted
        units += byte >= 0xF0 ? 2 : 1;  // four-byte sequences need a surrogate pair
    }
    return units * 2;
}

}  // namespace VexloKit
