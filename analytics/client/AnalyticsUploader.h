#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/client/AnalyticsRecordsStorage.h"
#include "foundation/time/DateTime.h"

namespace VexloKit {

class VexloInstance;

// Sends the queue to the ingest service, one payload per POST, oldest first,
// and goes straight on with the next after each success. Successful runs are
// at least the minimum delay apart; a failure puts the payload back at the end
// of the queue and arms a retry, at most uploadMaxRetries times in a row. With
// no ingest endpoint or no HTTP client it sends nothing and the records wait.
class AnalyticsUploader {
public:
    using FlightId = AnalyticsRecordsStorage::FlightId;

    AnalyticsUploader(VexloInstance& di, AnalyticsRecordsStorage& queue);
    virtual ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    void Upload();

    // "{endpoint}/records"; empty when the endpoint is not configured.
    std::string RecordsUrl() const;
    DateTime LastSuccessfulUploadTime() const;
    bool IsPastMinUploadDelay() const;
    static bool IsSuccessResponseCode(long code) { return code >= 200 && code <= 299; }
    // Parts of at most MAX_PAYLOAD_SIZE of records each, smallest records first,
    // filled next-fit. engine::InvalidOperationException for fewer than two
    // records or a record that alone is too large.
    static std::vector<AnalyticsPayload> SplitPayload(const AnalyticsPayload& payload);

    int Retries() const { return _retries; }
    bool UploadInProgress() const { return _uploadInProgress; }
    // Payloads dropped after repeated refusals, since start.
    int DroppedPayloads() const { return _droppedPayloads; }

protected:
    virtual void ScheduleUploadRetry();
    virtual void UploadPayload(FlightId payload);
    // Whether anything can be sent at all (an endpoint and a transport).
    virtual bool CanSend() const;

    void UploadNextPayload();
    void PayloadUploadSuccessful(FlightId payload);
    // Back to the queue (or, when refused too often, dropped) and a retry armed.
    void PayloadUploadFailed(FlightId payload, bool refused);
    void AttemptToScheduleUploadRetry();
    void SaveQueue();

    VexloInstance& _di;
    AnalyticsRecordsStorage& _queue;
    int _retries = 0;
    bool _uploadInProgress = false;

private:
    void SendRoutine(FlightId payload);
    void SetLastSuccessfulUploadTime(const DateTime& local);

    int _droppedPayloads = 0;
    bool _reportedOffline = false;
    // Callbacks handed to requests and timers run only while this lives.
    std::shared_ptr<AnalyticsUploader*> _alive;
};

}  // namespace VexloKit
