#pragma once

#include <chrono>
#include <string>

#include "analytics/client/Constants.h"

namespace VexloKit {

// How the client runs. The ingest endpoints and the access token are settings
// of the installation (see IngestSettings), never constants of the code: with
// no endpoint the client records and stores as usual and uploads nothing.
class VexloConfiguration {
public:
    using Seconds = std::chrono::duration<double>;

    explicit VexloConfiguration(std::string inApiKey = {}) : apiKey(std::move(inApiKey)) {}

    std::string apiKey;
    bool autoOpenCloseSessions = true;
    bool autoOpenSessionOnInit = false;
    Seconds sessionTimeout{15.0};
    Seconds externalRequestsTimeout{10.0};
    bool enableSandbox = true;
    bool enableLogs = false;
    int uploadMaxRetries = 3;
    Seconds uploadMinDelay{300.0};
    bool uploadOnRecordsCreation = true;
    bool useMockAnalyticsUploader = false;
    std::string storageNamespace = Constants::STORAGE_NAMESPACE;
    // Base URLs without a trailing slash; empty: not configured.
    std::string ingestUrlProduction;
    std::string ingestUrlSandbox;
};

}  // namespace VexloKit
