/*
 * Drives the upload of queued analytics payloads as HTTP POSTs. Upload is the gate: it checks for
 * a running upload, an endpoint and transport, the minimum delay and waiting payloads, then hands
 * over to UploadNextPayload. That takes the first payload into flight, UploadPayload splits it
 * when it is too large, and SendRoutine posts it. The request's callback ends in
 * PayloadUploadSuccessful, which goes on with the queue, or in PayloadUploadFailed, which arms a
 * retry through Upload. _uploadInProgress and _retries tie these steps together.
 */
#include "analytics/client/AnalyticsUploader.h"

#include <algorithm>
#include <cmath>

#include "analytics/client/AnalyticsHandler.h"
#include "analytics/client/Utils.h"
#include "analytics/client/VexloInstance.h"
#include "engine/core/Exceptions.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/routines/CoroutineRunner.h"

namespace VexloKit {

namespace {

// A 4xx answer other than "time-out" and "too many requests" says the service
// will not take this payload as it is; trying it again cannot help for long.
bool IsRefusal(long code) {
    return code >= 400 && code <= 499 && code != 408 && code != 429;
}

}  // namespace

AnalyticsUploader::AnalyticsUploader(VexloInstance& di, AnalyticsRecordsStorage& queue)
    : _di(di), _queue(queue), _alive(std::make_shared<AnalyticsUploader*>(this)) {}

AnalyticsUploader::~AnalyticsUploader() = default;

std::string AnalyticsUploader::RecordsUrl() const {
    const VexloConfiguration& config = _di.Config();
    const std::string& base =
        config.enableSandbox ? config.ingestUrlSandbox : config.ingestUrlProduction;
    // An empty base must not become "/records", because CanSend takes an empty URL to mean
    // offline. An empty sandbox URL does not fall back to production.
    return base.empty() ? std::string() : base + "/records";
}

DateTime AnalyticsUploader::LastSuccessfulUploadTime() const {
    const std::int64_t ticks = _di.Storage().GetLong(Constants::LAST_SUCCESSFUL_UPLOAD_TS_KEY, 0);
    // An absent or out-of-range value reads as the earliest date, so the minimum delay counts as
    // long past and the upload may start.
    if (ticks <= 0 || ticks > DateTime::MAX_TICKS)
        return DateTime::MinValue();
    return DateTime(ticks, DateTimeKind::Local);
}

void AnalyticsUploader::SetLastSuccessfulUploadTime(const DateTime& local) {
    _di.Storage().SetLong(Constants::LAST_SUCCESSFUL_UPLOAD_TS_KEY, local.Ticks());
}

bool AnalyticsUploader::IsPastMinUploadDelay() const {
    // The absolute difference keeps a clock that was set back from blocking uploads: with a delay
    // of 60 s, a last success at 10:00 and a clock now at 09:00 give 3600 > 60.
    const double seconds = std::fabs(static_cast<double>(Utils::LocalNow().Ticks() -
                                                         LastSuccessfulUploadTime().Ticks())) /
                           DateTime::TICKS_PER_SECOND;
    return seconds > _di.Config().uploadMinDelay.count();
}

bool AnalyticsUploader::CanSend() const {
    return !RecordsUrl().empty() && engine::HttpClient::Current() != nullptr;
}

void AnalyticsUploader::Upload() {
    if (_uploadInProgress) {
        Utils::Log("Existing upload in progress, no new uploads will be started.");
        return;
    }
    if (!CanSend()) {
        // The flag is never cleared, so repeated calls while offline log this once per uploader.
        if (!_reportedOffline)
            KeloLog::Log(Constants::LOG_TAG,
                         "No analytics ingest endpoint is set: records stay queued on the device.");
        _reportedOffline = true;
        return;
    }
    // The delay is tested only here; payloads that follow a success within the same run skip it.
    if (!IsPastMinUploadDelay()) {
        Utils::Log(
            "Cannot upload since the min time allowed between successful uploads has not been "
            "reached.");
        return;
    }
    if (_queue.HasPayloads())
        UploadNextPayload();
    else
        Utils::Log("No payloads available to upload.");
}

void AnalyticsUploader::UploadNextPayload() {
    // Reached after each success too, so an empty queue here is the normal end of a run and frees
    // Upload for the next one.
    if (!_queue.HasPayloads()) {
        _uploadInProgress = false;
        Utils::Log("Finished uploading all payloads");
        return;
    }
    // Set before UploadPayload, since an override may finish synchronously and clear the flag;
    // setting it afterwards would leave it stuck at true.
    _uploadInProgress = true;
    UploadPayload(_queue.TakeFirst());
}

void AnalyticsUploader::UploadPayload(FlightId payload) {
    const AnalyticsPayload& whole = _queue.InFlight(payload);
    // A single record over the limit cannot be divided, so it goes out as it is.
    if (whole.GetPayloadSize() > Constants::MAX_PAYLOAD_SIZE && whole.TotalRecords() > 1) {
        try {
            // SplitPayload runs before SplitInFlight is entered, so if it throws, the original is
            // still in flight under its own id and can be sent below.
            const std::vector<FlightId> parts = _queue.SplitInFlight(payload, SplitPayload(whole));
            for (const FlightId part : parts)
                SendRoutine(part);
            return;
        } catch (const engine::InvalidOperationException&) {
            // A record too large to split off is sent whole with the rest.
        }
    }
    SendRoutine(payload);
}

std::vector<AnalyticsPayload> AnalyticsUploader::SplitPayload(const AnalyticsPayload& payload) {
    if (payload.TotalRecords() < 2)
        throw engine::InvalidOperationException(
            "Cannot split payload because it has 1 or less records.");
    struct Sized {
        const IAnalyticsRecord* record;
        std::size_t size;
    };
    // Each size is measured once up front, so the sort does not ask for the JSON again on every
    // comparison.
    std::vector<Sized> records;
    for (const IAnalyticsRecord* record : payload.AllRecords())
        records.push_back({record, AnalyticsPayload::SizeOf(record->GetJsonData())});
    std::stable_sort(records.begin(), records.end(),
                     [](const Sized& a, const Sized& b) { return a.size < b.size; });
    std::vector<AnalyticsPayload> parts;
    std::size_t total = 0;
    for (const Sized& sized : records) {
        if (sized.size > Constants::MAX_PAYLOAD_SIZE)
            throw engine::InvalidOperationException(
                "Cannot split payload because it contains a record that is beyond the max payload "
                "size");
        // Only record sizes count towards the total, not the header. With the limit of 262144,
        // sizes 100000, 120000 and 150000 give a first part of 220000; adding 150000 would make
        // 370000, so the third record opens a second part.
        if (parts.empty() || total + sized.size > Constants::MAX_PAYLOAD_SIZE) {
            parts.emplace_back(payload.header);
            total = 0;
        }
        parts.back().AddRecord(*sized.record);
        total += sized.size;
    }
    return parts;
}

void AnalyticsUploader::SendRoutine(FlightId payload) {
    const VexloConfiguration& config = _di.Config();
    auto request = engine::HttpRequest::Create("POST", RecordsUrl());
    request->SetUploadData(_queue.InFlight(payload).GetJsonData());
    request->SetRequestHeader("Content-Type", "application/json");
    request->SetRequestHeader("Authorization", "Token token=" + config.apiKey);
    // The request may finish after the uploader is destroyed. The weak pointer then fails to lock
    // and the callback does nothing; a successful lock holds only the pointer, not the uploader
    // itself.
    std::weak_ptr<AnalyticsUploader*> alive = _alive;
    request->OnDone([alive, payload](engine::HttpRequest& done) {
        const auto self = alive.lock();
        if (!self)
            return;
        AnalyticsUploader& uploader = **self;
        if (done.Error().empty() && IsSuccessResponseCode(done.ResponseCode())) {
            uploader.PayloadUploadSuccessful(payload);
            return;
        }
        Utils::Log("Payload failed with response code " + std::to_string(done.ResponseCode()) +
                   ": " + done.Error() + " (" +
                   (uploader._queue.IsInFlight(payload)
                        ? uploader._queue.InFlight(payload).header.Checksum()
                        : std::string()) +
                   ")");
        // Only an answer from the service counts as a refusal: a 400 does, while a 503 or a
        // transport error just returns the payload to the queue.
        uploader.PayloadUploadFailed(payload,
                                     done.Error().empty() && IsRefusal(done.ResponseCode()));
    });
    request->Send();
    // The time-out runs on the frame loop's real time, so a stalled service
    // ends as a failure and the payload goes back to the queue.
    if (auto* runner = KeloUtilities::CoroutineRunner::Instance()) {
        // The timer does not own the request, so one that has already been released is skipped.
        // The delay is rounded down to whole seconds, 7.5 becoming 7.
        std::weak_ptr<engine::HttpRequest> weakRequest = request;
        runner->DoAfterDelayRealtime(
            [weakRequest] {
                if (auto live = weakRequest.lock())
                    live->Abort();
            },
            static_cast<float>(std::floor(config.externalRequestsTimeout.count())));
    }
}

void AnalyticsUploader::PayloadUploadSuccessful(FlightId payload) {
    // Logged first, while the id still names a payload in flight.
    if (Utils::CanLog() && _queue.IsInFlight(payload))
        Utils::Log("Payload successfully uploaded.\n" + _queue.InFlight(payload).GetJsonData());
    _queue.Delivered(payload);
    // Restores the full retry allowance and also disarms a retry timer still pending, which runs
    // only for a count above zero.
    _retries = 0;
    SetLastSuccessfulUploadTime(Utils::LocalNow());
    // Saved before the next payload is taken, so the stored queue records this delivery first.
    SaveQueue();
    UploadNextPayload();
}

void AnalyticsUploader::PayloadUploadFailed(FlightId payload, bool refused) {
    // Must be cleared before the retry is armed, or a retry that runs at once would be turned away
    // by Upload.
    _uploadInProgress = false;
    // The order of the tests matters: the count rises only for a refusal of a payload still in
    // flight. At the limit of 3, the third refusal drops it.
    if (refused && _queue.IsInFlight(payload) &&
        ++_queue.InFlight(payload).refusals >= Constants::MAX_PAYLOAD_REFUSALS) {
        // Read before Dropped, since the warning below still needs the count.
        const std::size_t records = _queue.InFlight(payload).TotalRecords();
        _queue.Dropped(payload);
        ++_droppedPayloads;
        SaveQueue();
        KeloLog::Warning(Constants::LOG_TAG, "The ingest service refused a payload " +
                                                 std::to_string(Constants::MAX_PAYLOAD_REFUSALS) +
                                                 " times; dropped its " + std::to_string(records) +
                                                 " records");
    } else {
        _queue.Returned(payload);
    }
    // A retry follows a drop as well, so the payloads behind the dropped one get their turn.
    AttemptToScheduleUploadRetry();
}

void AnalyticsUploader::AttemptToScheduleUploadRetry() {
    // With a maximum of 3, three failures in a row each arm a retry and the fourth does not.
    // Upload can still be called from elsewhere, but only a success resets the count.
    if (_retries >= _di.Config().uploadMaxRetries) {
        Utils::Log("Unable to schedule an analytics upload retry because we are at max retries.");
        return;
    }
    Utils::Log("Retrying upload in " +
               std::to_string(static_cast<long long>(_di.Config().uploadMinDelay.count())) +
               " seconds (retried times = " + std::to_string(_retries) + ")");
    // Raised before scheduling, because the scheduled step ignores a count of zero.
    ++_retries;
    ScheduleUploadRetry();
}

void AnalyticsUploader::ScheduleUploadRetry() {
    auto* runner = KeloUtilities::CoroutineRunner::Instance();
    // Without a runner no retry is armed, and the payload waits for the next call of Upload.
    if (!runner)
        return;
    std::weak_ptr<AnalyticsUploader*> alive = _alive;
    runner->DoAfterDelay(
        [alive] {
            if (const auto self = alive.lock(); self && (*self)->_retries > 0)
                (*self)->Upload();
        },
        static_cast<float>(_di.Config().uploadMinDelay.count()));
}

void AnalyticsUploader::SaveQueue() {
    _queue.SaveTo(_di.Storage());
}

}  // namespace VexloKit
