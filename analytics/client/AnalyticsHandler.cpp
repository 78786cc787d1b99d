/*
 * Keeps one session in memory and mirrors it in stored entries, so that the next open can tell a
 * clean close from a process that ended mid-session. Opening looks first at the pending close,
 * then at the last stored open, and only then starts a new session. Records made here pass through
 * one queueing method, which adds them to the queue, saves the queue and then may ask the uploader
 * to send. Tagging an event needs a session: the current one, one borrowed from a pending close,
 * or one opened before a single delayed retry.
 */
#include "analytics/client/AnalyticsHandler.h"

#include <cstdlib>

#include "analytics/client/DefaultDimensionsBuilder.h"
#include "analytics/client/MockAnalyticsUploader.h"
#include "analytics/client/NSPlayerPrefs.h"
#include "analytics/client/StoredEntry.h"
#include "analytics/client/Utils.h"
#include "analytics/client/VexloInstance.h"
#include "engine/core/Exceptions.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/routines/CoroutineRunner.h"

namespace VexloKit {

namespace {

constexpr float TAG_RETRY_DELAY_SECONDS = 0.5f;
constexpr const char* NO_SESSION_MESSAGE =
    "Cannot tag event because no existing session in effect.";

}  // namespace

// The queue is loaded in the initializer list because either uploader is constructed with it.
// _alive holds a pointer to this handler for delayed callbacks to check.
AnalyticsHandler::AnalyticsHandler(VexloInstance& di)
    : _di(di),
      _recordsStorage(AnalyticsRecordsStorage::GetFromStorage(di.Storage())),
      _alive(std::make_shared<AnalyticsHandler*>(this)) {
    if (di.Config().useMockAnalyticsUploader)
        _uploader = std::make_unique<MockAnalyticsUploader>(di, _recordsStorage);
    else
        _uploader = std::make_unique<AnalyticsUploader>(di, _recordsStorage);
}

// _alive is the last member declared and so the first destroyed; a retry that fires later finds
// its weak pointer expired and does nothing.
AnalyticsHandler::~AnalyticsHandler() = default;

AnalyticsHeader AnalyticsHandler::MakeHeader() const {
    AnalyticsHeader header;
    header.default_dimensions = DefaultDimensionsBuilder::Build(_di);
    for (const auto& [key, value] : _customDimensions)
        header.custom_dimensions.push_back({key, value});
    // Called for its side effect: the checksum is cached now, so copies of this header carry it
    // and need not hash the JSON again.
    header.Checksum();
    return header;
}

int AnalyticsHandler::GetCurrentSessionNumber() const {
    // The default 0 means that no session has begun yet; BeginNewSession makes it 1 for the first.
    return _di.Storage().GetInt(Constants::CURRENT_SESSION_NUMBER_KEY, 0);
}

// An absent entry gives none without a report. Unreadable text is reported and deleted, so it is
// not met again on the next read, and OpenSession then goes on as if nothing were pending.
std::optional<AnalyticsPendingSessionClose> AnalyticsHandler::ReadPendingClose() {
    NSPlayerPrefs& storage = _di.Storage();
    const std::string text = storage.GetString(Constants::PENDING_SESSION_CLOSE_RECORD_KEY);
    try {
        return AnalyticsPendingSessionClose::FromJsonData(text);
    } catch (const std::exception& e) {
        StoredEntry::ReportDiscarded(
            storage.ToNamespacedKey(Constants::PENDING_SESSION_CLOSE_RECORD_KEY), text, e);
        storage.DeleteKey(Constants::PENDING_SESSION_CLOSE_RECORD_KEY);
        return std::nullopt;
    }
}

std::optional<AnalyticsSessionOpen> AnalyticsHandler::ReadLastSessionOpen() {
    NSPlayerPrefs& storage = _di.Storage();
    const std::string text = storage.GetString(Constants::LAST_SESSION_OPEN_RECORD_KEY);
    // An empty text must be caught here: the JSON parser throws on it, and a missing entry would
    // be reported as a discarded one.
    if (text.empty())
        return std::nullopt;
    try {
        // The stored open has no header in its JSON, so the result's header is empty; OpenSession
        // makes a fresh one for the recovered close.
        return AnalyticsSessionOpen::FromJson(nlohmann::json::parse(text));
    } catch (const std::exception& e) {
        StoredEntry::ReportDiscarded(
            storage.ToNamespacedKey(Constants::LAST_SESSION_OPEN_RECORD_KEY), text, e);
        storage.DeleteKey(Constants::LAST_SESSION_OPEN_RECORD_KEY);
        return std::nullopt;
    }
}

// Either way round: a clock moved back by the timeout or more also ends the session.
bool AnalyticsHandler::HasExpired(const AnalyticsPendingSessionClose& pending) const {
    // Time is counted from the close, in milliseconds. With a timeout of 30 s, 29999 ms still
    // resumes and 30000 ms has expired.
    const long long elapsedMs =
        std::llabs(Utils::GetCurrentTimeMillis() - pending.closeRecord.device_time_ms);
    return static_cast<double>(elapsedMs) >= _di.Config().sessionTimeout.count() * 1000.0;
}

void AnalyticsHandler::OpenSession() {
    if (_currentSession) {
        Utils::LogWarning("Cannot start new session because an existing session is in effect.");
        return;
    }
    if (std::optional<AnalyticsPendingSessionClose> pending = ReadPendingClose()) {
        // Resuming queues no record and leaves the session number alone. The pending entry has to
        // go, or its close could later be queued for a session that went on.
        if (!HasExpired(*pending)) {
            _currentSession = std::move(pending->openRecord);
            _di.Storage().DeleteKey(Constants::PENDING_SESSION_CLOSE_RECORD_KEY);
            Utils::Log("Session open is resuming from last session.");
            return;
        }
        // The close enters the saved queue before its pending entry is deleted, so stopping
        // between the two steps does not lose it. The upload is skipped because the open queued by
        // BeginNewSession follows at once and asks for one.
        QueueAnalyticsRecordForUpload(pending->closeRecord, true);
        _di.Storage().DeleteKey(Constants::PENDING_SESSION_CLOSE_RECORD_KEY);
    } else if (GetCurrentSessionNumber() != 0) {
        // Sessions were counted but no close is pending, so the last one was left open. Its close
        // is dated now, since the time the process ended is not known.
        if (std::optional<AnalyticsSessionOpen> lastOpen = ReadLastSessionOpen()) {
            QueueAnalyticsRecordForUpload(
                AnalyticsSessionClose::Make(*lastOpen, true, MakeHeader()), true);
            Utils::Log("Session close record with recovered close created.");
        }
    }
    BeginNewSession();
}

// Overwrites the stored last open, so the previous session's close must already be queued when
// this runs.
void AnalyticsHandler::BeginNewSession() {
    _di.Storage().SetInt(Constants::CURRENT_SESSION_NUMBER_KEY, GetCurrentSessionNumber() + 1);
    _currentSession = AnalyticsSessionOpen::Make(MakeHeader());
    Utils::Log("New session opened: " + _currentSession->id);
    // Stored before the upload is asked for: a session whose open is on its way
    // is still one a killed process can recover.
    _di.Storage().SetString(Constants::LAST_SESSION_OPEN_RECORD_KEY,
                            _currentSession->GetJsonData());
    QueueAnalyticsRecordForUpload(*_currentSession, false);
}

// Queues nothing: the close is only stored, and the next OpenSession either discards it by
// resuming or queues it once expired. The close gets a header made now, which may differ from the
// open's if dimensions changed in between.
void AnalyticsHandler::CloseSession() {
    if (!_currentSession) {
        Utils::LogWarning("Cannot close session because no existing session in effect.");
        return;
    }
    AnalyticsPendingSessionClose pending;
    pending.closeRecord = AnalyticsSessionClose::Make(*_currentSession, false, MakeHeader());
    pending.openRecord = *_currentSession;
    _di.Storage().SetString(Constants::PENDING_SESSION_CLOSE_RECORD_KEY, pending.ToJsonData());
    Utils::Log("Pending session close record " + pending.closeRecord.id +
               " created for session open " + pending.openRecord.id);
    _currentSession.reset();
}

void AnalyticsHandler::TagEvent(const std::string& name, const Attributes& attrs, bool canRetry) {
    if (_currentSession) {
        RecordEvent(name, attrs);
        return;
    }
    if (std::optional<AnalyticsPendingSessionClose> pending = ReadPendingClose();
        pending && !HasExpired(*pending)) {
        // The event belongs to the session that was just left.
        _currentSession = std::move(pending->openRecord);
        RecordEvent(name, attrs);
        _currentSession.reset();
        return;
    }
    if (!canRetry)
        throw engine::InvalidOperationException(NO_SESSION_MESSAGE);
    auto* runner = KeloUtilities::CoroutineRunner::Instance();
    if (!runner)
        return;
    // The callback may outlive both the caller's arguments and this handler, so it copies the name
    // and attributes and holds only a weak pointer.
    std::weak_ptr<AnalyticsHandler*> alive = _alive;
    runner->DoAfterDelay(
        [alive, name, attrs] {
            const auto self = alive.lock();
            if (!self)
                return;
            // The retry passes false, so it cannot schedule another. Its exception is caught here
            // because the original caller is no longer there to receive it.
            try {
                (*self)->TagEvent(name, attrs, false);
            } catch (const engine::InvalidOperationException& e) {
                KeloLog::Warning(Constants::LOG_TAG,
                                 std::string(e.what()) + " Dropped event " + name);
            }
        },
        TAG_RETRY_DELAY_SECONDS);
}

// Needs _currentSession to be set, as it is dereferenced unchecked; TagEvent sees to that on both
// of its paths. Attributes keep their order and any repeated keys.
void AnalyticsHandler::RecordEvent(const std::string& name, const Attributes& attrs) {
    Utils::Log("Analytics Event Recorded: " + name);
    AnalyticsEvent event;
    event.id = Utils::GenerateUUID();
    event.device_time_ms = Utils::GetCurrentTimeMillis();
    event.session_open_id = _currentSession->id;
    event.name = name;
    for (const auto& [key, value] : attrs)
        event.attributes.push_back({key, value});
    event.header = MakeHeader();
    QueueAnalyticsRecordForUpload(event, false);
}

void AnalyticsHandler::SetCustomDimension(const std::string& key, const std::string& dvalue) {
    // A known key is changed in place and keeps its position, which matters because the header
    // checksum depends on order. Records already queued keep the header they were made with.
    for (auto& [existing, value] : _customDimensions) {
        if (existing == key) {
            value = dvalue;
            return;
        }
    }
    _customDimensions.emplace_back(key, dvalue);
}

void AnalyticsHandler::QueueAnalyticsRecordForUpload(const IAnalyticsRecord& record,
                                                     bool skipUpload) {
    // A full queue still accepts the new record and then sheds the oldest, which may be the new
    // one itself if its device time is the earliest.
    const std::size_t dropped = _recordsStorage.AddRecord(record);
    if (dropped > 0) {
        _droppedRecords += dropped;
        KeloLog::Warning(Constants::LOG_TAG, "The analytics queue is full: dropped its " +
                                                 std::to_string(dropped) + " oldest records (" +
                                                 std::to_string(_droppedRecords) + " since start)");
    }
    // Saved before any upload is asked for, and also when the upload is skipped, so the record
    // outlives the process either way.
    _recordsStorage.SaveTo(_di.Storage());
    if (!skipUpload && _di.Config().uploadOnRecordsCreation)
        _uploader->Upload();
}

}  // namespace VexloKit
