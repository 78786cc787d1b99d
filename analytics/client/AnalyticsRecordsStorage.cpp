/*
 * Holds the upload queue in two places: payloads waiting in order, and payloads in flight under an
 * id. A record joins a waiting payload, TakeFirst moves that payload into flight, and the outcome
 * either removes it or puts it back. Apart from replacing an unreadable entry at load, changes
 * reach the store only when SaveTo is called, which writes both places as one list.
 */
#include "analytics/client/AnalyticsRecordsStorage.h"

#include <algorithm>

#include "analytics/client/NSPlayerPrefs.h"
#include "analytics/client/StoredEntry.h"

namespace VexloKit {

AnalyticsRecordsStorage AnalyticsRecordsStorage::GetFromStorage(NSPlayerPrefs& storage,
                                                                std::size_t maxRecords) {
    AnalyticsRecordsStorage queue(maxRecords);
    const std::string text = storage.GetString(Constants::ANALYTICS_RECORDS_QUEUE_KEY);
    if (text.empty())
        return queue;
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        for (const auto& payload : json.at("payloads"))
            queue._payloads.push_back(AnalyticsPayload::FromJson(payload));
    } catch (const std::exception& e) {
        StoredEntry::ReportDiscarded(
            storage.ToNamespacedKey(Constants::ANALYTICS_RECORDS_QUEUE_KEY), text, e);
        // Payloads read before the failure are thrown away too, so the queue is loaded whole or
        // not at all. Saving the empty queue keeps the same text from failing on the next start.
        queue._payloads.clear();
        queue.SaveTo(storage);
    }
    // The stored list can exceed the bound, since it also holds what was in flight, which the
    // bound does not count.
    queue.DropOldestBeyondBound();
    return queue;
}

std::size_t AnalyticsRecordsStorage::AddRecord(const IAnalyticsRecord& record) {
    const AnalyticsHeader& header = record.GetHeader();
    // Only waiting payloads are searched; one in flight takes no more records, so its content
    // stays as it was sent.
    const auto same = std::find_if(
        _payloads.begin(), _payloads.end(),
        [&](const AnalyticsPayload& p) { return p.header.Checksum() == header.Checksum(); });
    if (same != _payloads.end())
        same->AddRecord(record);
    else
        _payloads.emplace_back(header, record);
    return DropOldestBeyondBound();
}

std::size_t AnalyticsRecordsStorage::QueuedRecords() const {
    std::size_t total = 0;
    for (const AnalyticsPayload& payload : _payloads)
        total += payload.TotalRecords();
    return total;
}

// With a bound of 3 and 5 waiting records, two rounds remove the two earliest by device time,
// whichever payloads hold them, and the answer is 2.
std::size_t AnalyticsRecordsStorage::DropOldestBeyondBound() {
    std::size_t total = QueuedRecords();
    std::size_t dropped = 0;
    while (total > _maxRecords) {
        const auto oldest =
            std::min_element(_payloads.begin(), _payloads.end(),
                             [](const AnalyticsPayload& a, const AnalyticsPayload& b) {
                                 return a.OldestDeviceTimeMs() < b.OldestDeviceTimeMs();
                             });
        oldest->RemoveOldestRecord();
        // An emptied payload is erased at once, so no upload is made of a header without records.
        if (oldest->TotalRecords() == 0)
            _payloads.erase(oldest);
        --total;
        ++dropped;
    }
    return dropped;
}

// The queue must not be empty, so check HasPayloads first. Ids count up and are not reused, so a
// late answer cannot hit another payload.
AnalyticsRecordsStorage::FlightId AnalyticsRecordsStorage::TakeFirst() {
    const FlightId id = _nextFlight++;
    _inFlight.emplace(id, std::move(_payloads.front()));
    _payloads.pop_front();
    return id;
}

std::vector<AnalyticsRecordsStorage::FlightId> AnalyticsRecordsStorage::SplitInFlight(
    FlightId id, std::vector<AnalyticsPayload> parts) {
    // The old id is unknown from here on; callers must go on with the returned ids, which follow
    // the order of the parts.
    _inFlight.erase(id);
    std::vector<FlightId> ids;
    for (AnalyticsPayload& part : parts) {
        ids.push_back(_nextFlight++);
        _inFlight.emplace(ids.back(), std::move(part));
    }
    return ids;
}

void AnalyticsRecordsStorage::Delivered(FlightId id) {
    _inFlight.erase(id);
}

// An id no longer in flight is ignored. The payload moves back with its refusal count, and the
// bound is applied again at the next AddRecord.
void AnalyticsRecordsStorage::Returned(FlightId id) {
    const auto found = _inFlight.find(id);
    if (found == _inFlight.end())
        return;
    _payloads.push_back(std::move(found->second));
    _inFlight.erase(found);
}

std::string AnalyticsRecordsStorage::GetJsonData() const {
    nlohmann::ordered_json payloads = nlohmann::ordered_json::array();
    // Payloads in flight come first, in the order of their ids, so after a restart they are at the
    // head of the queue and are taken first.
    for (const auto& [id, payload] : _inFlight)
        payloads.push_back(payload.ToJson());
    for (const AnalyticsPayload& payload : _payloads)
        payloads.push_back(payload.ToJson());
    nlohmann::ordered_json json;
    json["payloads"] = std::move(payloads);
    return json.dump();
}

void AnalyticsRecordsStorage::SaveTo(NSPlayerPrefs& storage) const {
    storage.SetString(Constants::ANALYTICS_RECORDS_QUEUE_KEY, GetJsonData());
}

}  // namespace VexloKit
