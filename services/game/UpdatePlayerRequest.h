/*
 * Sends a PUT to "players/{id}" whose JSON body holds the new name and avatar; the base class adds
 * the token header, and PlayerInfo is the response type.
 */
#pragma once

#include <cstdint>
#include <string>

#include "foundation/json/JsonSerializer.h"
#include "services/game/PlayerInfo.h"
#include "services/game/TarnikPlayerRequest.h"

namespace KeloServices {

// Renames the registered player.
class UpdatePlayerRequest : public TarnikPlayerRequest<PlayerInfo> {
public:
    // Copies what it needs, so later changes to `player` do not reach the request. The token in
    // `player` is ignored: the header's token comes from PlayerTokenSource.
    explicit UpdatePlayerRequest(const PlayerInfo& player) : _playerId(player.id) {
        _requestInfo.name = player.name;
        _requestInfo.avatar = player.avatar;
    }

protected:
    std::string Endpoint() const override { return "players/" + std::to_string(_playerId); }
    HttpMethod Method() const override { return HttpMethod::Put; }
    std::string Body() override { return JsonSerializer::ToJson(_requestInfo); }
    std::string FailMessage() const override { return "Update Player Request Failed"; }

private:
    TarnikPlayerRequestInfo _requestInfo;
    std::int32_t _playerId;
};

}  // namespace KeloServices
