#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsPayload.h"
#include "analytics/client/Constants.h"

namespace VexloKit {

class NSPlayerPrefs;

// The upload queue: payloads of records grouped by header, oldest first, and
// the payloads on their way to the service. A payload in flight still belongs
// to what is stored, so a process that dies before the service said yes sends
// it again on its next start: records leave the store only after the upload
// that carried them succeeded.
class AnalyticsRecordsStorage {
public:
    using FlightId = std::uint64_t;

    explicit AnalyticsRecordsStorage(std::size_t maxRecords = Constants::MAX_QUEUED_RECORDS)
        : _maxRecords(maxRecords) {}

    // The stored queue; an unreadable one is reported, kept aside and replaced
    // by an empty queue.
    static AnalyticsRecordsStorage GetFromStorage(
        NSPlayerPrefs& storage, std::size_t maxRecords = Constants::MAX_QUEUED_RECORDS);

    // Joins the first payload whose header checksum matches, else a new payload
    // at the end. When the queue then holds more than its bound, the oldest
    // records go; the answer is how many went.
    std::size_t AddRecord(const IAnalyticsRecord& record);

    const std::deque<AnalyticsPayload>& Payloads() const { return _payloads; }
    std::size_t QueuedRecords() const;
    bool HasPayloads() const { return !_payloads.empty(); }

    // Moves the first payload into flight.
    FlightId TakeFirst();
    AnalyticsPayload& InFlight(FlightId id) { return _inFlight.at(id); }
    bool IsInFlight(FlightId id) const { return _inFlight.count(id) != 0; }
    std::size_t InFlightCount() const { return _inFlight.size(); }
    // Replaces a payload in flight by parts of it, each in flight of its own.
    std::vector<FlightId> SplitInFlight(FlightId id, std::vector<AnalyticsPayload> parts);
    // The service took it: it leaves.
    void Delivered(FlightId id);
    // It failed: back to the end of the queue.
    void Returned(FlightId id);
    // It was refused too often: it leaves unsent.
    void Dropped(FlightId id) { _inFlight.erase(id); }

    // What is stored: the payloads in flight, then the queue.
    std::string GetJsonData() const;
    void SaveTo(NSPlayerPrefs& storage) const;

private:
    std::size_t DropOldestBeyondBound();

    std::deque<AnalyticsPayload> _payloads;
    std::map<FlightId, AnalyticsPayload> _inFlight;
    FlightId _nextFlight = 1;
    std::size_t _maxRecords;
};

}  // namespace VexloKit
