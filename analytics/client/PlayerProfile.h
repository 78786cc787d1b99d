#pragma once

#include <string>

namespace VexloKit {

// The analytics player: an id the game set ("known") or a random one ("unknown").
class PlayerProfile {
public:
    PlayerProfile();
    explicit PlayerProfile(std::string playerId);

    std::string id;
    std::string userType;

    // {"id":...,"userType":...}
    std::string ToJson() const;
    // Throws for text that is not such an object.
    static PlayerProfile FromJson(const std::string& text);
};

}  // namespace VexloKit
