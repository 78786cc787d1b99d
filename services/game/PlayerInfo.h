#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/json/IJsonifiable.h"
#include "foundation/json/JsonField.h"

namespace KeloServices {

// The game service's record of this installation's player, as the service
// sends it and as the device keeps it. The token is a secret: it is never
// logged or put in a report.
struct PlayerInfo : public IJsonifiable {
    std::string token;
    std::int32_t id = 0;
    std::string name;
    std::string avatar;

    bool IsValid() const override { return id >= 0 && !name.empty() && !avatar.empty(); }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("token", &PlayerInfo::token), JsonField("id", &PlayerInfo::id),
                          JsonField("name", &PlayerInfo::name),
                          JsonField("avatar", &PlayerInfo::avatar)};
    }
};

// The body of the create and rename calls.
struct TarnikPlayerRequestInfo : public IJsonifiable {
    std::string name;
    std::string avatar;

    bool IsValid() const override { return true; }

    static constexpr auto SerializedFields() {
        return std::tuple{JsonField("name", &TarnikPlayerRequestInfo::name),
                          JsonField("avatar", &TarnikPlayerRequestInfo::avatar)};
    }
};

}  // namespace KeloServices
