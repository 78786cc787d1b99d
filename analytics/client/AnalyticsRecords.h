#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/client/AnalyticsHeader.h"

namespace VexloKit {

// One record of the client: a session open, a session close or an event. Its
// JSON carries no header; the payload that groups it does.
class IAnalyticsRecord {
public:
    enum class Kind { SessionOpen, SessionClose, Event };

    virtual ~IAnalyticsRecord() = default;
    virtual const AnalyticsHeader& GetHeader() const = 0;
    virtual nlohmann::ordered_json ToJson() const = 0;
    virtual Kind RecordKind() const = 0;
    virtual std::int64_t DeviceTimeMs() const = 0;
    std::string GetJsonData() const { return ToJson().dump(); }
};

class AnalyticsSessionOpen : public IAnalyticsRecord {
public:
    std::string id;
    std::int64_t device_time_ms = 0;
    AnalyticsHeader header;

    // A new open (new id, now) with the header given.
    static AnalyticsSessionOpen Make(AnalyticsHeader inHeader);
    static AnalyticsSessionOpen FromJson(const nlohmann::json& json);

    const AnalyticsHeader& GetHeader() const override { return header; }
    nlohmann::ordered_json ToJson() const override;
    Kind RecordKind() const override { return Kind::SessionOpen; }
    std::int64_t DeviceTimeMs() const override { return device_time_ms; }
};

class AnalyticsSessionClose : public IAnalyticsRecord {
public:
    std::string id;
    std::int64_t device_time_ms = 0;
    std::int64_t session_start_time_ms = 0;
    std::string session_open_id;
    bool is_recovered_close = false;
    AnalyticsHeader header;

    // A new close of `open` (new id, now) with the header given.
    static AnalyticsSessionClose Make(const AnalyticsSessionOpen& open, bool isRecovered,
                                      AnalyticsHeader inHeader);
    static AnalyticsSessionClose FromJson(const nlohmann::json& json);

    const AnalyticsHeader& GetHeader() const override { return header; }
    nlohmann::ordered_json ToJson() const override;
    Kind RecordKind() const override { return Kind::SessionClose; }
    std::int64_t DeviceTimeMs() const override { return device_time_ms; }
};

// The client's event record (not the game's event class).
class AnalyticsEvent : public IAnalyticsRecord {
public:
    std::string id;
    std::int64_t device_time_ms = 0;
    std::string session_open_id;
    std::string name;
    std::vector<StringKeyValuePair> attributes;
    AnalyticsHeader header;

    static AnalyticsEvent FromJson(const nlohmann::json& json);

    const AnalyticsHeader& GetHeader() const override { return header; }
    nlohmann::ordered_json ToJson() const override;
    Kind RecordKind() const override { return Kind::Event; }
    std::int64_t DeviceTimeMs() const override { return device_time_ms; }
};

// A closed session held back for the session timeout: both records and their
// headers (the records' own JSON has none).
class AnalyticsPendingSessionClose {
public:
    AnalyticsSessionClose closeRecord;
    AnalyticsSessionOpen openRecord;

    std::string ToJsonData() const;
    // None for an empty text; throws for text that is not a pending close.
    static std::optional<AnalyticsPendingSessionClose> FromJsonData(const std::string& text);
};

}  // namespace VexloKit
