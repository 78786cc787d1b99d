/*
 * Keeps the game service's base address in one static slot and builds full URLs from it. The first
 * read loads the setting, and later reads use the stored text until it is set or reset. An
 * unusable setting means offline play, whereas an unusable address passed in code throws.
 */
#include "services/game/KeloService.h"

#include <optional>

#include "engine/core/Exceptions.h"
#include "foundation/logging/KeloLog.h"
#include "services/http/ServiceAddressSetting.h"

namespace KeloServices {

namespace {

constexpr std::string_view HTTPS_PREFIX = "https://";
constexpr const char* LOG_TAG = "KeloService";

// Three states: none means the settings have not been read, empty text means offline, and other
// text is an accepted address.
std::optional<std::string>& StoredUrl() {
    static std::optional<std::string> url;
    return url;
}

bool IsAcceptable(const std::string& url) {
    // The prefix has 8 characters, so the text needs at least 10: the prefix, one character of
    // host and the final slash. The rfind from position 0 is a case-sensitive "starts with" test.
    return url.size() > HTTPS_PREFIX.size() + 1 && url.rfind(HTTPS_PREFIX, 0) == 0 &&
           url.back() == '/';
}

}  // namespace

void KeloService::LoadSettings() {
    const std::string url = KeloUtilities::Networking::ReadServiceAddressSetting(
        KeloService::URL_SETTING, KeloService::URL_FILE);
    if (url.empty()) {
        KeloLog::Log(LOG_TAG, "No game service address is set: playing offline");
        StoredUrl() = std::string();
    } else if (!IsAcceptable(url)) {
        // The address itself is not secret, but a bad setting must not stop the game.
        KeloLog::Warning(
            LOG_TAG, "The game service address must be https and end in \"/\": playing offline");
        StoredUrl() = std::string();
    } else {
        StoredUrl() = url;
    }
}

const std::string& KeloService::BaseUrl() {
    // Each branch of LoadSettings stores a text, so the dereference below is valid.
    if (!StoredUrl())
        LoadSettings();
    return *StoredUrl();
}

void KeloService::SetBaseUrl(const std::string& url) {
    // Checked before storing, so a refused address leaves the previous one in force.
    if (!url.empty() && !IsAcceptable(url))
        throw engine::ArgumentException(
            "The game service address must be an https URL that ends in \"/\"");
    StoredUrl() = url;
}

std::string KeloService::ComposeEndpoint(std::string_view urlSuffix) {
    return BaseUrl() + std::string(urlSuffix);
}

void KeloService::ResetForTesting() {
    StoredUrl().reset();
}

}  // namespace KeloServices
