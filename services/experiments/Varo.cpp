/*
 * Runs the experiment client as static functions over one shared state. Init installs the
 * configuration and loads the stored answer; a later fetch starts a request whose outcome comes
 * back through one of three handlers. A received answer is parsed into latestResponse, written to
 * storage with the time, turned into the two lookup tables, and announced first as updated data
 * and then variant by variant. Init must come before a fetch. Lookups read the tables, not the
 * response, so a change of latestResponse shows only after HandleVaroDataUpdated.
 */
#include "services/experiments/Varo.h"

#include <fmt/format.h>

#include "engine/core/Exceptions.h"
#include "engine/net/HttpTransport.h"
#include "foundation/device/AndroidDeviceUtilities.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/KeloLog.h"
#include "foundation/time/DateTimeUtility.h"
#include "services/http/NetworkingExceptions.h"
#include "services/http/ServiceAddressSetting.h"
#include "services/http/WebRequest.h"

namespace KeloUtilities {

namespace {

using Networking::IWebRequest;
using Networking::WebRequest;

constexpr std::string_view HTTPS_PREFIX = "https://";
constexpr const char* LOG_TAG = "[Varo]";

void Breadcrumb(const std::string& text) {
    ErrorReporter::LeaveBreadcrumb(text);
}

// Received and stored texts reach breadcrumbs only in part.
std::string Quoted(const std::string& text) {
    return ErrorReporter::StoredTextForBreadcrumb(text);
}

// Breadcrumbs travel to crash reports: the query names the device or player.
std::string WithoutQuery(const std::string& url) {
    // Without a "?" find gives npos, and substr then keeps the whole address.
    return url.substr(0, url.find('?'));
}

// The address is scheme and host; a trailing "/" of a setting is dropped.
std::string NormalisedAddress(std::string url) {
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

bool IsAcceptableAddress(const std::string& url) {
    return url.size() > HTTPS_PREFIX.size() && url.rfind(HTTPS_PREFIX, 0) == 0;
}

// The sign is dropped so that a clock set back does not keep the cache fresh: a fetch stamped two
// hours ahead of now counts as two hours old.
std::int64_t AbsoluteTicksBetween(const DateTime& a, const DateTime& b) {
    const std::int64_t difference = a.Ticks() - b.Ticks();
    return difference < 0 ? -difference : difference;
}

}  // namespace

// Both tables are derived from latestResponse and must be rebuilt whenever it changes.
struct Varo::State {
    VaroLookupTable overrideLookupTable;
    VaroLookupTable experimentLookupTable;
    VaroResponse latestResponse;
    // True from just before Send until a handler runs or Send throws; it holds back a second
    // request meanwhile.
    bool isHandlingVaroRequest = false;
    std::optional<VaroConfiguration> config;
    // Unset means the setting has not been read yet; an empty string means it was settled that the
    // client is offline.
    std::optional<std::string> serviceUrl;
    DataUpdated onVaroDataUpdated;
    NewExperimentApplied onNewExperimentApplied;
};

Varo::State& Varo::GetState() {
    // Built on first use, so callers do not depend on the order in which static objects of
    // different files are initialised.
    static State state;
    return state;
}

// The lookup templates in the header reach the tables through this accessor and OverrideTable,
// because State is defined only in this file.
const VaroLookupTable& Varo::ExperimentTable() {
    return GetState().experimentLookupTable;
}

const VaroLookupTable& Varo::OverrideTable() {
    return GetState().overrideLookupTable;
}

Varo::DataUpdated& Varo::OnVaroDataUpdated() {
    return GetState().onVaroDataUpdated;
}

Varo::NewExperimentApplied& Varo::OnNewExperimentApplied() {
    return GetState().onNewExperimentApplied;
}

// Storage is left alone, so a later Init with the same storage loads the stored answer again.
void Varo::ResetForTesting() {
    // Field by field: assigning a whole State (it holds optionals) trips
    // GCC's -O3 uninitialised-use false positives.
    State& state = GetState();
    state.overrideLookupTable = VaroLookupTable();
    state.experimentLookupTable = VaroLookupTable();
    state.latestResponse = VaroResponse::Empty();
    state.isHandlingVaroRequest = false;
    state.config.reset();
    // Unset rather than empty, so the next ServiceUrl call reads the setting again.
    state.serviceUrl.reset();
    state.onVaroDataUpdated.Clear();
    state.onNewExperimentApplied.Clear();
}

bool Varo::IsInitialized() {
    return GetState().config.has_value();
}

bool Varo::IsHandlingRequest() {
    return GetState().isHandlingVaroRequest;
}

DateTime Varo::UtcNow() {
    const auto& config = GetState().config;
    // Both tests are needed: there may be no configuration yet, and calling an empty std::function
    // throws.
    if (config && config->GetUtcNow)
        return config->GetUtcNow();
    return DateTime::UtcNow();
}

const std::string& Varo::ServiceUrl() {
    auto& url = GetState().serviceUrl;
    // The outcome is kept even when it is empty, so the setting is read and its message logged
    // once, not at every call. The returned reference is to the string held in the state, which
    // SetServiceUrl and ResetForTesting destroy.
    if (!url) {
        const std::string setting = NormalisedAddress(
            Networking::ReadServiceAddressSetting(SERVICE_URL_SETTING, SERVICE_URL_FILE));
        if (setting.empty()) {
            KeloLog::Log(LOG_TAG, "No experiment service address is set: nothing is fetched");
            url.emplace();
        } else if (!IsAcceptableAddress(setting)) {
            KeloLog::Warning(LOG_TAG,
                             "The experiment service address must be https: nothing is fetched");
            url.emplace();
        } else {
            url.emplace(setting);
        }
    }
    return *url;
}

void Varo::SetServiceUrl(std::string url) {
    url = NormalisedAddress(std::move(url));
    // Checked before the state is touched, so a refused address leaves the earlier one in force.
    // An accepted empty text also counts as settled, and the setting is not consulted afterwards.
    if (!url.empty() && !IsAcceptableAddress(url))
        throw engine::ArgumentException("The experiment service address must be an https URL");
    GetState().serviceUrl.emplace(std::move(url));
}

// Before Init the app name is empty and the address ends in "player_experiments/". The name goes
// into the path as it stands.
std::string Varo::PlayerExperimentsUrl() {
    const auto& config = GetState().config;
    return fmt::format("{0}/api/v2/player_experiments/{1}", ServiceUrl(),
                       config ? config->appName : std::string());
}

std::string Varo::DeviceExperimentsUrl() {
    const auto& config = GetState().config;
    return fmt::format("{0}/api/v2/device_experiments/{1}", ServiceUrl(),
                       config ? config->appName : std::string());
}

std::chrono::seconds Varo::MinDurationBetweenRequests() {
    const auto& config = GetState().config;
    // Only zero selects the default. A negative duration passes through, and the cache then counts
    // as expired at every check.
    if (!config || config->minDurationBetweenRequests.count() == 0)
        return std::chrono::seconds(DEFAULT_MIN_SECONDS_BETWEEN_REQUESTS);
    return config->minDurationBetweenRequests;
}

// Chosen when the program is built; the result is sent as the device_platform query parameter.
const char* Varo::VaroDevicePlatform() {
#if defined(__ANDROID__)
    return "android";
#else
    return "unsupported";
#endif
}

void Varo::Init(VaroConfiguration newConfig) {
    // Checked before the configuration is replaced, so a failed Init leaves the earlier one
    // working.
    if (!newConfig.storageConfig.IsComplete())
        throw engine::ArgumentException("The Varo storage configuration lacks a callback",
                                        "storageConfig");
    GetState().config.emplace(std::move(newConfig));
    Breadcrumb("[Varo] Initialized");
    // Must follow the emplace above, since loading reads the storage callbacks from the installed
    // configuration.
    LoadStoredData();
}

void Varo::LoadStoredData() {
    State& state = GetState();
    const VaroStorageConfiguration& storage = state.config->storageConfig;
    if (storage.HasKey(VARO_DATA_KEY)) {
        const std::string stored = storage.GetString(VARO_DATA_KEY, std::string());
        try {
            // Parse throws before the assignment happens, so unreadable stored text leaves
            // latestResponse as it was.
            state.latestResponse = VaroResponse::Parse(stored);
        } catch (const engine::FormatException& error) {
            Breadcrumb(fmt::format("[Varo] Failed parsing data from disk: {0}", Quoted(stored)));
            Networking::InvalidJsonParseException report("[Varo] Unable to parse data from disk");
            report.With("Inner Exception", error.what());
            ErrorReporter::LogHandledException(report);
        }
    }
    // Runs even when nothing was stored or parsing failed, so each successful load builds the
    // tables and raises the update event. New experiments are not announced from here, only after
    // a fetch.
    HandleVaroDataUpdated();
}

VaroLookupTable Varo::GetOverridesLookupTable(const VaroResponse& response) {
    VaroLookupTable table;
    for (const VaroExperimentData& entry : response.overrides)
        table.Insert(entry.key, VaroLookupTableData(entry.value));
    return table;
}

VaroLookupTable Varo::GetExperimentsLookupTable(const VaroResponse& response) {
    VaroLookupTable table;
    // Read once, so that all variants of one answer are judged against the same moment.
    const DateTime now = UtcNow();
    for (const VaroExperimentVariant& variant : response.experiments) {
        DateTime beginsAt;
        DateTime endsAt;
        const bool parsed = DateTimeUtility::TryParseDateTime(variant.begins_at, beginsAt) &&
                            DateTimeUtility::TryParseDateTime(variant.ends_at, endsAt);
        // Only finished windows are dropped; one that has not begun stays, because lookups test
        // the window again and it can become active without another fetch. At 12:00 a window of
        // 10:00 to 11:00 goes, one of 13:00 to 14:00 stays, and one ending exactly at 12:00 stays
        // too. A variant with an unreadable date is dropped with the same breadcrumb.
        if (!parsed || now > endsAt) {
            Breadcrumb(fmt::format(
                "[Varo] Bypassing experiment \"{0}\", variant \"{1}\" due to the current time "
                "being out of range",
                variant.name, variant.variant));
            continue;
        }
        for (const VaroExperimentData& entry : variant.data)
            table.Insert(entry.key,
                         VaroLookupTableData(entry.value, beginsAt, endsAt, variant.variant));
    }
    return table;
}

void Varo::HandleVaroDataUpdated() {
    State& state = GetState();
    // Both tables are replaced whole, so keys absent from the new answer vanish. This comes before
    // Raise so that handlers looking up values already see the new ones.
    state.overrideLookupTable = GetOverridesLookupTable(state.latestResponse);
    state.experimentLookupTable = GetExperimentsLookupTable(state.latestResponse);
    state.onVaroDataUpdated.Raise();
    Breadcrumb(fmt::format("[Varo] Data updated: {0} experiments, {1} overrides",
                           state.latestResponse.experiments.size(),
                           state.latestResponse.overrides.size()));
}

bool Varo::IsResponseCacheExpired() {
    State& state = GetState();
    if (!state.config)
        throw engine::InvalidOperationException("Varo is not initialized");
    const VaroStorageConfiguration& storage = state.config->storageConfig;
    // No recorded time means no fetch has been stored yet, so the cache counts as expired.
    if (!storage.HasKey(VARO_DATA_RETRIEVED_AT_KEY))
        return true;
    DateTime retrievedAt;
    try {
        retrievedAt = storage.GetDateTime(VARO_DATA_RETRIEVED_AT_KEY);
    } catch (const std::exception& error) {
        // A stored time that cannot be read says nothing about freshness: ask again.
        ErrorReporter::LogHandledException(error);
        return true;
    }
    // Seconds are widened to milliseconds and then to ticks, the unit of the difference: 900 s
    // gives 900,000 ms times the ticks per millisecond. An age exactly equal to the minimum
    // already counts as expired.
    const auto minimum =
        std::chrono::duration_cast<std::chrono::milliseconds>(MinDurationBetweenRequests())
            .count() *
        DateTime::TICKS_PER_MILLISECOND;
    return AbsoluteTicksBetween(UtcNow(), retrievedAt.ToUniversalTime()) >= minimum;
}

void Varo::RetrieveDataFromServiceIfCacheExpired() {
    if (!IsResponseCacheExpired())
        return;
    Breadcrumb("[Varo] Retreiving data from service because cached data is expired");
    RetrieveVaroDataFromService();
}

// Needs an installed configuration, which the expiry check in its caller ensures by throwing
// without one. The early returns record no fetch time, so a later call tries again.
void Varo::RetrieveVaroDataFromService() {
    State& state = GetState();
    if (state.isHandlingVaroRequest)
        return;
    if (ServiceUrl().empty() || engine::HttpTransport::Current() == nullptr)
        return;  // offline: the stored answer serves
    const VaroConfiguration& config = *state.config;
    Networking::PathParameters query = {
        {APP_VERSION_QUERY_PARAMETER_NAME, config.appVersion},
        {DEVICE_PLATFORM_QUERY_PARAMETER_NAME, std::string(VaroDevicePlatform())}};
    // The bucket kind decides both the identifier in the query and the endpoint below, and the two
    // must agree.
    if (config.usePlayerIdAsBucket) {
        const std::string playerId = config.GetPlayerId ? config.GetPlayerId() : std::string();
        if (playerId.empty()) {
            // Assignment by player needs the player's id; without it there is no query.
            Breadcrumb("[Varo] No player id to bucket by: not fetching");
            return;
        }
        query.emplace_back(PLAYER_ID_QUERY_PARAMETER_NAME, playerId);
    } else {
        const std::string deviceId = AndroidDeviceUtilities::IDFA("Varo");
        // Unlike a missing player id, a missing device id does not stop the fetch; the parameter
        // is just left out.
        if (!deviceId.empty())
            query.emplace_back(DEVICE_ID_QUERY_PARAMETER_NAME, deviceId);
    }
    const std::string url =
        config.usePlayerIdAsBucket ? PlayerExperimentsUrl() : DeviceExperimentsUrl();
    std::shared_ptr<WebRequest> request;
    // Building the request may throw; the busy flag is not set yet, so returning here leaves
    // nothing to undo.
    try {
        request = WebRequest::Get(url, std::nullopt, query);
    } catch (const std::exception& error) {
        ErrorReporter::LogHandledException(error);
        return;
    }
    // Set before Send, since the handlers clear it: set afterwards, it could overwrite a handler's
    // reset and block later fetches.
    state.isHandlingVaroRequest = true;
    request->ThisRequestCompletedEvent().Add(&HandleVaroRequestSuccess);
    request->ThisRequestEncounteredErrorEvent().Add(&HandleVaroRequestFailure);
    request->ThisRequestResponseFailedVerificationEvent().Add(
        &HandleVaroRequestVerificationFailure);
    Breadcrumb("[Varo] Attempting to retrieve data from service");
    try {
        request->Send();
    } catch (const std::exception& error) {
        // Once Send has thrown, the flag is cleared here rather than left to a handler, or further
        // fetches would be refused.
        state.isHandlingVaroRequest = false;
        ErrorReporter::LogHandledException(error);
    }
}

void Varo::HandleVaroRequestSuccess(IWebRequest& response) {
    // Cleared before the answer is processed, so an event handler raised from there can start a
    // new request.
    GetState().isHandlingVaroRequest = false;
    const std::int64_t status = response.ResponseCode();
    const std::string text = response.ResponseText().value_or(std::string());
    Breadcrumb(fmt::format("[Varo] Received response with code: {0}", status));
    switch (status) {
        case 200:
            ProcessVaroResponseData(text);
            break;
        case 204:
            Breadcrumb("[Varo] Service has no data to provide at the current time");
            // Empty text takes the normal path, so the fetch time is recorded and the service is
            // not asked again until the minimum duration has passed. The remaining cases store
            // nothing, and the next expiry check can ask again.
            ProcessVaroResponseData(std::string());
            break;
        case 400:
            Breadcrumb(fmt::format("[Varo] 400 response received: {0}\nBody: {1}",
                                   WithoutQuery(response.Url()), Quoted(text)));
            ErrorReporter::LogHandledException(
                Networking::BadRequestException("[Varo] 400 response received"));
            break;
        case 500:
            Breadcrumb("[Varo] Service is down at this time");
            break;
        default:
            Breadcrumb(fmt::format("[Varo] Unrecognized response with code {0}: {1}", status,
                                   Quoted(text)));
            ErrorReporter::LogHandledException(Networking::UnrecognizedHttpStatusCodeException(
                "[Varo] Unknown response received"));
            break;
    }
}

// Leaves the tables, the stored answer and the fetch time untouched, so lookups go on with what
// they had.
void Varo::HandleVaroRequestFailure(IWebRequest& response) {
    GetState().isHandlingVaroRequest = false;
    Breadcrumb(fmt::format("[Varo] Request failed with code {0}: {1}", response.ResponseCode(),
                           Quoted(response.ResponseText().value_or(std::string()))));
}

// The body is never parsed or stored here; it only reaches a breadcrumb, through Quoted.
void Varo::HandleVaroRequestVerificationFailure(IWebRequest& response) {
    GetState().isHandlingVaroRequest = false;
    std::string headers;
    // Every field ends with a line break, which is why the format below puts "Body" directly after
    // the headers.
    for (const auto& [key, value] : response.ResponseHeaders().Fields())
        headers += fmt::format("{0}: {1}\n", key, value);
    Breadcrumb(fmt::format("[Varo] Response failed verification.\nHeaders:\n{0}Body: {1}", headers,
                           Quoted(response.ResponseText().value_or(std::string()))));
    ErrorReporter::LogHandledException(
        Networking::RequestFailedVerificationException("[Varo] Response failed verification"));
}

void Varo::ProcessVaroResponseData(const std::string& dataJson) {
    State& state = GetState();
    if (!state.config)
        return;  // the client was reset while the answer travelled
    // A copy, because the parse below overwrites latestResponse and ReportNewExperiments needs
    // both answers. If parsing fails, latestResponse keeps the old answer and the comparison is
    // between equal contents.
    const VaroResponse oldResponse = state.latestResponse;
    try {
        state.latestResponse = VaroResponse::Parse(dataJson);
    } catch (const engine::FormatException& error) {
        Breadcrumb(fmt::format("[Varo] Unable to parse response: {0}", Quoted(dataJson)));
        Networking::InvalidJsonParseException report("[Varo] Unable to parse response");
        report.With("Inner Exception", error.what());
        ErrorReporter::LogHandledException(report);
    }
    // An unparsable answer counts as a fetch too, so it is not asked for at once again.
    const VaroStorageConfiguration& storage = state.config->storageConfig;
    storage.SetString(VARO_DATA_KEY, dataJson);
    storage.SetDateTime(VARO_DATA_RETRIEVED_AT_KEY, UtcNow());
    HandleVaroDataUpdated();
    // Comes after the tables are rebuilt, so a handler told of a new variant can already look up
    // its values.
    ReportNewExperiments(state.latestResponse, oldResponse);
}

// Compares the raw lists, not the tables, so a variant whose window is over or has not begun is
// announced too. With an empty old answer every variant counts as new.
void Varo::ReportNewExperiments(const VaroResponse& newResponse, const VaroResponse& oldResponse) {
    for (const VaroExperimentVariant& variant : newResponse.experiments) {
        bool known = false;
        for (const VaroExperimentVariant& old : oldResponse.experiments)
            known = known || old.CheckVariantEquality(variant);
        if (!known)
            GetState().onNewExperimentApplied.Raise(variant);
    }
}

}  // namespace KeloUtilities
