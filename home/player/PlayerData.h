#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "services/game/PlayerInfo.h"

// The local player's record of the game service, kept in the preference
// store under "PlayerInfo": a random starting nickname until the player is
// created, then the service's record with its token. The token is a secret
// and is never logged or reported.
class PlayerData {
public:
    using PlayerInfo = KeloServices::PlayerInfo;
    using CreatedCallback = std::function<void(bool)>;

    static constexpr const char* CACHE_KEY = "PlayerInfo";
    static constexpr const char* AVATAR_TEXT = "fake avatar";

    static engine::Event<>& PlayerDataUpdated();

    // The stored record; when none is stored (or it could not be read) the
    // default profile is stored first and returned.
    static const PlayerInfo& GetPlayerInfo();
    static void SetPlayerInfo(const PlayerInfo& info);
    static PlayerInfo CreateDefaultPlayerProfile();

    static std::int32_t Id() { return GetPlayerInfo().id; }
    static const std::string& Nickname() { return GetPlayerInfo().name; }
    static const std::string& PlayerToken() { return GetPlayerInfo().token; }
    static bool HaveToken() { return !PlayerToken().empty(); }

    // With a token, calls back true at once; otherwise creates the player.
    static void CreatePlayerIfNeeded(CreatedCallback onCreated = {});
    // Creates the player with the stored nickname. While one creation is in
    // flight a second joins it (its callback hears the same outcome) instead
    // of registering a second player.
    static void CreatePlayer(CreatedCallback onCreated = {});
    // Stores a non-empty nickname and sends it; false for an empty one.
    static bool SetNickname(const std::string& newNickname);
    static void UpdatePlayerInfo();
    static void UpdatePlayer();

    static bool IsCreatingPlayer();
    // Forgets the record in memory, so the next read loads the store again.
    static void ResetForTesting();

private:
    static void OnPlayerCreated(const PlayerInfo& created);
    static void FinishCreation(bool created);
};
