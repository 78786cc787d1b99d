#pragma once

#include <string>
#include <string_view>

namespace KeloServices {

// Where the game service lives. The address is a setting, never part of the
// build: the environment variable URL_SETTING, else the first line of the
// file URL_FILE in the persistent data folder. Without one the game plays
// offline and no request goes out.
class KeloService {
public:
    static constexpr const char* API_NAME = "";
    static constexpr const char* URL_SETTING = "SOLVANE_GAME_SERVICE_URL";
    static constexpr const char* URL_FILE = "game-service-url.txt";

    // The base address (https, ending in "/"), or empty text when offline.
    // Settings are read on first use.
    static const std::string& BaseUrl();
    static bool IsOnline() { return !BaseUrl().empty(); }

    // Sets the address; empty text goes offline. ArgumentException for an
    // address that is not https or does not end in "/": the player token is
    // sent to this host, so it must be reached over verified TLS.
    static void SetBaseUrl(const std::string& url);

    // The base address followed directly by `urlSuffix`.
    static std::string ComposeEndpoint(std::string_view urlSuffix);

    // Forgets the address, so the next use reads the settings again.
    static void ResetForTesting();

private:
    static void LoadSettings();
};

}  // namespace KeloServices
