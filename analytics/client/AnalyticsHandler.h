#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/client/AnalyticsRecords.h"
#include "analytics/client/AnalyticsRecordsStorage.h"
#include "analytics/client/AnalyticsUploader.h"

namespace VexloKit {

class VexloInstance;

// Sessions and records: turns session opens, closes and tagged events into
// records with a header, queues and stores them, and asks for uploads. A
// closed session is held as a pending close; reopened within the session
// timeout it resumes, otherwise its close is queued and a new session begins.
// A session the process never closed is closed on the next open as a
// recovered close.
class AnalyticsHandler {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    explicit AnalyticsHandler(VexloInstance& di);
    ~AnalyticsHandler();
    AnalyticsHandler(const AnalyticsHandler&) = delete;
    AnalyticsHandler& operator=(const AnalyticsHandler&) = delete;

    void OpenSession();
    void CloseSession();
    void TagEvent(const std::string& name) { TagEvent(name, {}, true); }
    // With no session and no live pending close: retried once after 0.5 s when
    // `canRetry`, else engine::InvalidOperationException (the event is dropped).
    void TagEvent(const std::string& name, const Attributes& attrs, bool canRetry);

    void SetCustomDimension(const std::string& key, const std::string& dvalue);
    const Attributes& GetCustomDimensions() const { return _customDimensions; }

    int GetCurrentSessionNumber() const;
    bool IsFirstSessionEver() const { return GetCurrentSessionNumber() == 0; }

    void QueueAnalyticsRecordForUpload(const IAnalyticsRecord& record, bool skipUpload);
    // A header made now.
    AnalyticsHeader MakeHeader() const;

    const std::optional<AnalyticsSessionOpen>& CurrentSession() const { return _currentSession; }
    AnalyticsRecordsStorage& RecordsStorage() { return _recordsStorage; }
    AnalyticsUploader& Uploader() { return *_uploader; }
    // Records dropped because the queue was full, since start.
    std::size_t DroppedRecords() const { return _droppedRecords; }

private:
    std::optional<AnalyticsPendingSessionClose> ReadPendingClose();
    std::optional<AnalyticsSessionOpen> ReadLastSessionOpen();
    bool HasExpired(const AnalyticsPendingSessionClose& pending) const;
    void RecordEvent(const std::string& name, const Attributes& attrs);
    void BeginNewSession();

    VexloInstance& _di;
    std::optional<AnalyticsSessionOpen> _currentSession;
    AnalyticsRecordsStorage _recordsStorage;
    std::unique_ptr<AnalyticsUploader> _uploader;
    Attributes _customDimensions;
    std::size_t _droppedRecords = 0;
    std::shared_ptr<AnalyticsHandler*> _alive;
};

}  // namespace VexloKit
