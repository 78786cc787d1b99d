/*
 * Posts a name and an avatar to the "players" endpoint and leaves sending, parsing and the outcome
 * events to its base classes. It derives from KeloRequest directly, not from TarnikPlayerRequest
 * as the leaderboard requests do.
 */
#pragma once

#include <string>

#include "foundation/json/JsonSerializer.h"
#include "services/game/KeloRequest.h"
#include "services/game/PlayerInfo.h"

namespace KeloServices {

// Registers this installation's player; the answer carries its token.
class CreatePlayerRequest : public KeloRequest<PlayerInfo> {
public:
    CreatePlayerRequest(std::string name, std::string avatar) {
        _requestInfo.name = std::move(name);
        _requestInfo.avatar = std::move(avatar);
    }

protected:
    std::string Endpoint() const override { return "players"; }
    HttpMethod Method() const override { return HttpMethod::Post; }
    // Called while the inner request is being built, not in the constructor.
    std::string Body() override { return JsonSerializer::ToJson(_requestInfo); }
    std::string FailMessage() const override { return "Create Player Request Failed"; }

private:
    TarnikPlayerRequestInfo _requestInfo;
};

}  // namespace KeloServices
