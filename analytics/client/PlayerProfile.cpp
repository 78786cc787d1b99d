/*
 * Creates the player identity and converts it to and from JSON.
 */
#include "analytics/client/PlayerProfile.h"

#include <nlohmann/json.hpp>

#include "analytics/client/Utils.h"

namespace VexloKit {

PlayerProfile::PlayerProfile() : id(Utils::GenerateUUID()), userType("unknown") {}

PlayerProfile::PlayerProfile(std::string playerId) : id(std::move(playerId)), userType("known") {}

std::string PlayerProfile::ToJson() const {
    nlohmann::ordered_json json;
    json["id"] = id;
    json["userType"] = userType;
    return json.dump();
}

PlayerProfile PlayerProfile::FromJson(const std::string& text) {
    const nlohmann::json json = nlohmann::json::parse(text);
    PlayerProfile profile(json.at("id").get<std::string>());
    // The constructor above has set "known", so the stored type must be assigned afterwards;
    // otherwise a random player would turn into a known one on loading.
    profile.userType = json.at("userType").get<std::string>();
    return profile;
}

}  // namespace VexloKit
