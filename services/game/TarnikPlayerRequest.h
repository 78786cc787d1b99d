#pragma once

#include <functional>
#include <string>

#include "services/game/KeloRequest.h"
#include "services/game/TarnikPlayerRequestException.h"

namespace KeloServices {

// Where player requests read the registered player's token from; the local
// player record installs itself here. Empty text: no player yet.
class PlayerTokenSource {
public:
    using Source = std::function<std::string()>;
    static void Set(Source source) { Holder() = std::move(source); }
    static std::string Token() { return Holder() ? Holder()() : std::string(); }

private:
    static Source& Holder() {
        static Source source;
        return source;
    }
};

// A game-service call made as the registered player: it carries the token.
template <class TResponseType>
class TarnikPlayerRequest : public KeloRequest<TResponseType> {
public:
    static constexpr const char* TARNIK_TOKEN_HEADER = "X-Leaderboard-Token-V1";

protected:
    using typename KeloRequestBase::Headers;

    // The token is read when the inner request is built, so a player created
    // after this object was made is the one it acts as.
    Headers AdditionalSignedHeaders() override {
        const std::string token = PlayerTokenSource::Token();
        if (token.empty())
            throw TarnikPlayerRequestException("No valid auth token. Create a player first",
                                               this->Endpoint());
        return {{TARNIK_TOKEN_HEADER, token}};
    }
};

}  // namespace KeloServices
