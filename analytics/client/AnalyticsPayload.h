#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsRecords.h"

namespace VexloKit {

// Records that share one header, sent as one upload body.
class AnalyticsPayload {
public:
    AnalyticsPayload() = default;
    explicit AnalyticsPayload(AnalyticsHeader inHeader) : header(std::move(inHeader)) {}
    AnalyticsPayload(AnalyticsHeader inHeader, const IAnalyticsRecord& record);

    AnalyticsHeader header;
    std::vector<AnalyticsSessionOpen> session_opens;
    std::vector<AnalyticsSessionClose> session_closes;
    std::vector<AnalyticsEvent> events;
    // How often the service refused this payload; held in memory only.
    int refusals = 0;

    // Each record goes to the end of its kind's list.
    void AddRecord(const IAnalyticsRecord& record);
    std::size_t TotalRecords() const;
    // Opens, then closes, then events.
    std::vector<const IAnalyticsRecord*> AllRecords() const;
    // Removes the record with the earliest device time; false when empty.
    bool RemoveOldestRecord();
    std::int64_t OldestDeviceTimeMs() const;

    nlohmann::ordered_json ToJson() const;
    std::string GetJsonData() const { return ToJson().dump(); }
    // Throws for anything but a payload object.
    static AnalyticsPayload FromJson(const nlohmann::json& json);
    std::size_t GetPayloadSize() const { return SizeOf(GetJsonData()); }

    // The size measure: two per UTF-16 unit of the text.
    static std::size_t SizeOf(const std::string& utf8);
};

}  // namespace VexloKit
