#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/time/DateTime.h"
#include "services/experiments/VaroConfiguration.h"
#include "services/experiments/VaroLookupTable.h"
#include "services/experiments/VaroResponse.h"

namespace KeloUtilities {

namespace Networking {
class IWebRequest;
}

// The client of the experiment and remote-parameter service. It fetches the
// variants assigned to this device (or player) and the plain overrides, keeps
// the raw answer in storage with the time of the fetch, fetches again only
// after a minimum duration, and answers typed lookups by key: a value of an
// experiment active now, else an override. Newly assigned variants are
// reported through OnNewExperimentApplied.
//
// The service's address is a setting (SERVICE_URL_SETTING, else the file
// SERVICE_URL_FILE in the data folder: https, scheme and host). With none,
// or with no HTTP transport, nothing is fetched and the stored answer serves.
// Main thread only; the state is process-wide.
class Varo {
public:
    static constexpr const char* SERVICE_URL_SETTING = "SOLVANE_EXPERIMENT_SERVICE_URL";
    static constexpr const char* SERVICE_URL_FILE = "experiment-service-url.txt";
    static constexpr const char* PLAYER_ID_QUERY_PARAMETER_NAME = "player_id";
    static constexpr const char* DEVICE_ID_QUERY_PARAMETER_NAME = "device_id";
    static constexpr const char* APP_VERSION_QUERY_PARAMETER_NAME = "app_version";
    static constexpr const char* DEVICE_PLATFORM_QUERY_PARAMETER_NAME = "device_platform";
    static constexpr const char* VARO_DATA_KEY = "[VaroV2] VaroData";
    static constexpr const char* VARO_DATA_RETRIEVED_AT_KEY = "[VaroV2] VaroDataRetrievedAt";
    static constexpr int DEFAULT_MIN_SECONDS_BETWEEN_REQUESTS = 900;

    using DataUpdated = engine::Event<>;
    using NewExperimentApplied = engine::Event<const VaroExperimentVariant&>;

    Varo() = delete;

    // Installs the configuration (replacing an earlier one) and rebuilds the
    // tables from the stored answer. ArgumentException for a storage with a
    // callback missing.
    static void Init(VaroConfiguration newConfig);
    static bool IsInitialized();
    // The configuration's clock when it has one, else the system's.
    static DateTime UtcNow();

    // Fetches when the stored answer is stale. InvalidOperationException before Init.
    static void RetrieveDataFromServiceIfCacheExpired();
    static bool IsResponseCacheExpired();
    static bool IsHandlingRequest();

    // The experiments first, then the overrides; false before Init.
    template <typename T>
    static bool TryGetData(const std::string& varoKey, T& value);
    // The experiments only, with the variant that gave the value.
    template <typename T>
    static bool TryGetExperimentData(const std::string& varoKey, T& value,
                                     std::optional<std::string>& variantName);

    static DataUpdated& OnVaroDataUpdated();
    static NewExperimentApplied& OnNewExperimentApplied();

    // The service's base address ("https://host[:port]"), empty when offline.
    // Settings are read on first use.
    static const std::string& ServiceUrl();
    // Empty text goes offline; ArgumentException for an address that is not https.
    static void SetServiceUrl(std::string url);
    static std::string PlayerExperimentsUrl();
    static std::string DeviceExperimentsUrl();
    static std::chrono::seconds MinDurationBetweenRequests();
    static const char* VaroDevicePlatform();

    // Forgets the configuration, the answer, the tables, the address and the
    // event handlers.
    static void ResetForTesting();

private:
    struct State;
    static State& GetState();
    static const VaroLookupTable& ExperimentTable();
    static const VaroLookupTable& OverrideTable();

    static void LoadStoredData();
    static void HandleVaroDataUpdated();
    static VaroLookupTable GetOverridesLookupTable(const VaroResponse& response);
    static VaroLookupTable GetExperimentsLookupTable(const VaroResponse& response);
    static void RetrieveVaroDataFromService();
    static void HandleVaroRequestSuccess(Networking::IWebRequest& response);
    static void HandleVaroRequestFailure(Networking::IWebRequest& response);
    static void HandleVaroRequestVerificationFailure(Networking::IWebRequest& response);
    static void ProcessVaroResponseData(const std::string& dataJson);
    static void ReportNewExperiments(const VaroResponse& newResponse,
                                     const VaroResponse& oldResponse);
};

template <typename T>
bool Varo::TryGetData(const std::string& varoKey, T& value) {
    if (ExperimentTable().TryGetValue(varoKey, value))
        return true;
    return OverrideTable().TryGetValue(varoKey, value);
}

template <typename T>
bool Varo::TryGetExperimentData(const std::string& varoKey, T& value,
                                std::optional<std::string>& variantName) {
    return ExperimentTable().TryGetValue(varoKey, value, variantName);
}

}  // namespace KeloUtilities
