#include "services/game/KeloService.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "foundation/logging/KeloLog.h"

namespace KeloServices {

namespace {

constexpr std::string_view HTTPS_PREFIX = "https://";
constexpr const char* LOG_TAG = "KeloService";

std::optional<std::string>& StoredUrl() {
    static std::optional<std::string> url;
    return url;
}

bool IsAcceptable(const std::string& url) {
    return url.size() > HTTPS_PREFIX.size() + 1 && url.rfind(HTTPS_PREFIX, 0) == 0 &&
           url.back() == '/';
}

std::string TrimmedLine(std::string text) {
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.erase(text.begin());
    return text;
}

std::string SettingText() {
    if (const char* fromEnvironment = std::getenv(KeloService::URL_SETTING))
        return TrimmedLine(fromEnvironment);
    engine::Application* app = engine::Application::Current();
    if (app == nullptr)
        return {};
    std::ifstream file(app->PersistentDataPath() / KeloService::URL_FILE);
    std::string line;
    if (file && std::getline(file, line))
        return TrimmedLine(line);
    return {};
}

}  // namespace

void KeloService::LoadSettings() {
    const std::string url = SettingText();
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
    if (!StoredUrl())
        LoadSettings();
    return *StoredUrl();
}

void KeloService::SetBaseUrl(const std::string& url) {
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
