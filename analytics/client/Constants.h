#pragma once

#include <cstddef>

namespace VexloKit::Constants {

inline constexpr const char* SDK_VERSION = "1.0.0";
inline constexpr const char* LOG_TAG = "Vexlo";
inline constexpr const char* STORAGE_NAMESPACE = "vexlo";
// In the size measure of AnalyticsPayload::GetPayloadSize (two per UTF-16 unit).
inline constexpr std::size_t MAX_PAYLOAD_SIZE = 262144;

// Stored entries of the client (through NSPlayerPrefs).
inline constexpr const char* DEVICE_ID_KEY = "vexlo_device_id";
inline constexpr const char* INSTALL_ID_KEY = "install_id";
inline constexpr const char* CURRENT_SESSION_NUMBER_KEY = "current_session_number";
inline constexpr const char* PENDING_SESSION_CLOSE_RECORD_KEY = "pending_session_close";
inline constexpr const char* ANALYTICS_RECORDS_QUEUE_KEY = "analytics_records_queue";
inline constexpr const char* LAST_SESSION_OPEN_RECORD_KEY = "last_session_open_record";
inline constexpr const char* PLAYER_PROFILE_KEY = "player_profile";
inline constexpr const char* LAST_SUCCESSFUL_UPLOAD_TS_KEY = "last_successful_upload_ts";

// The queue keeps at most this many records waiting; a device that stays
// offline for months drops its oldest records rather than grow the store
// without end.
inline constexpr std::size_t MAX_QUEUED_RECORDS = 5000;
// A payload the service refuses (a 4xx answer) this many times is dropped, so
// one bad payload cannot hold the queue back for ever.
inline constexpr int MAX_PAYLOAD_REFUSALS = 3;

}  // namespace VexloKit::Constants
