/*
 * Reports each outcome synchronously, so the next payload or retry runs inside the same Upload
 * call.
 */
#include "analytics/client/MockAnalyticsUploader.h"

namespace VexloKit {

void MockAnalyticsUploader::UploadPayload(FlightId payload) {
    if (payloadsToFail > 0) {
        --payloadsToFail;
        PayloadUploadFailed(payload, false);
        return;
    }
    // Copied before success is reported, while it is in flight.
    uploadedPayloads.push_back(_queue.InFlight(payload));
    PayloadUploadSuccessful(payload);
}

void MockAnalyticsUploader::ScheduleUploadRetry() {
    if (_retries > 0) {
        ++_retriedUploads;
        Upload();
    }
}

}  // namespace VexloKit
