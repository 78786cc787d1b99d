#pragma once

#include <vector>

#include "analytics/client/AnalyticsUploader.h"

namespace VexloKit {

// An uploader that sends nothing: it fails the next `payloadsToFail` payloads,
// "delivers" the others into `uploadedPayloads`, and retries at once.
class MockAnalyticsUploader : public AnalyticsUploader {
public:
    using AnalyticsUploader::AnalyticsUploader;

    int payloadsToFail = 0;
    std::vector<AnalyticsPayload> uploadedPayloads;

    int RetriedUploads() const { return _retriedUploads; }
    void ResetRetriedUploads() { _retriedUploads = 0; }
    void SetUploadInProgress(bool value) { _uploadInProgress = value; }

protected:
    void UploadPayload(FlightId payload) override;
    void ScheduleUploadRetry() override;
    bool CanSend() const override { return true; }

private:
    int _retriedUploads = 0;
};

}  // namespace VexloKit
