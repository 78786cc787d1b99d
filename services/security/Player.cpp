/*
 * Keeps a social id, the id before it, and values that belong to whichever id is current, all
 * through SecurePlayerPrefs. The data methods build their store key from the id read at that
 * moment, so a change of id switches to another set of values and leaves the old set stored under
 * its own prefix.
 */
#include "services/security/Player.h"

#include "services/security/SecurePlayerPrefs.h"

namespace KeloUtilities::Security {

std::string Player::GetSocialId() {
    return SecurePlayerPrefs::GetString(PLAYER_SOCIAL_ID_KEY, {});
}

// The current id must be read before it is overwritten: with "a" stored, setting "b" leaves "a" as
// the previous id and "b" as the current one.
void Player::SetSocialId(const std::string& id) {
    SetPreviousSocialId(GetSocialId());
    SecurePlayerPrefs::SetString(PLAYER_SOCIAL_ID_KEY, id);
}

void Player::DeleteSocialId() {
    SetPreviousSocialId(GetSocialId());
    SecurePlayerPrefs::DeleteKey(PLAYER_SOCIAL_ID_KEY);
}

std::string Player::GetPreviousSocialId() {
    return SecurePlayerPrefs::GetString(PLAYER_PREVIOUS_SOCIAL_ID_KEY, {});
}

void Player::SetPreviousSocialId(const std::string& id) {
    SecurePlayerPrefs::SetString(PLAYER_PREVIOUS_SOCIAL_ID_KEY, id);
}

void Player::DeletePreviousSocialId() {
    SecurePlayerPrefs::DeleteKey(PLAYER_PREVIOUS_SOCIAL_ID_KEY);
}

// Reads the id afresh on each call: id "42" and key "level" give "42_level".
std::string Player::GetSocialFormattedKey(const std::string& key) {
    return GetSocialId() + "_" + key;
}

std::string Player::GetPlayerDataString(const std::string& key, const std::string& defaultValue) {
    return SecurePlayerPrefs::GetString(GetSocialFormattedKey(key), defaultValue);
}

void Player::SetPlayerDataString(const std::string& key, const std::string& data) {
    SecurePlayerPrefs::SetString(GetSocialFormattedKey(key), data);
}

std::int32_t Player::GetPlayerDataInt(const std::string& key, std::int32_t defaultValue) {
    return SecurePlayerPrefs::GetInt(GetSocialFormattedKey(key), defaultValue);
}

void Player::SetPlayerDataInt(const std::string& key, std::int32_t data) {
    SecurePlayerPrefs::SetInt(GetSocialFormattedKey(key), data);
}

DateTime Player::GetPlayerDataDateTime(const std::string& key) {
    return SecurePlayerPrefs::GetDateTime(GetSocialFormattedKey(key));
}

void Player::SetPlayerDataDateTime(const std::string& key, const DateTime& value) {
    SecurePlayerPrefs::SetDateTime(GetSocialFormattedKey(key), value.ToUniversalTime());
}

void Player::DeletePlayerData(const std::string& key) {
    SecurePlayerPrefs::DeleteKey(GetSocialFormattedKey(key));
}

bool Player::HasPlayerData(const std::string& key) {
    return SecurePlayerPrefs::HasKey(GetSocialFormattedKey(key));
}

// Takes both ids and the values of all other ids with it, not just those of the current one.
void Player::DeletePlayerPrefs() {
    SecurePlayerPrefs::DeleteAll();
}

}  // namespace KeloUtilities::Security
