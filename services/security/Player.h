#pragma once

#include <cstdint>
#include <string>

#include "foundation/time/DateTime.h"

namespace KeloUtilities::Security {

// The player's social-network id and the one before it, kept in
// tamper-evident preferences, and further per-player values stored under
// keys prefixed with the current id ("{id}_{key}", "_{key}" without one).
// Every operation needs an installed security configuration, as
// SecurePlayerPrefs does.
class Player {
public:
    static constexpr const char* PLAYER_SOCIAL_ID_KEY = "SOCIAL_ID_KEY";
    static constexpr const char* PLAYER_PREVIOUS_SOCIAL_ID_KEY = "PREVIOUS_SOCIAL_ID_KEY";

    Player() = delete;

    // The stored id, or the empty text when there is none or it does not check out.
    static std::string GetSocialId();
    // Both first keep the current id as the previous one.
    static void SetSocialId(const std::string& id);
    static void DeleteSocialId();

    static std::string GetPreviousSocialId();
    static void SetPreviousSocialId(const std::string& id);
    static void DeletePreviousSocialId();

    static std::string GetSocialFormattedKey(const std::string& key);

    static std::string GetPlayerDataString(const std::string& key,
                                           const std::string& defaultValue = {});
    static void SetPlayerDataString(const std::string& key, const std::string& data);
    static std::int32_t GetPlayerDataInt(const std::string& key, std::int32_t defaultValue = 0);
    static void SetPlayerDataInt(const std::string& key, std::int32_t data);
    // As SecurePlayerPrefs::GetDateTime.
    static DateTime GetPlayerDataDateTime(const std::string& key);
    // Stored as universal time.
    static void SetPlayerDataDateTime(const std::string& key, const DateTime& value);
    static void DeletePlayerData(const std::string& key);
    static bool HasPlayerData(const std::string& key);

    // Clears the whole preference store.
    static void DeletePlayerPrefs();
};

}  // namespace KeloUtilities::Security
