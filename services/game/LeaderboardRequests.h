/*
 * Defines the three leaderboard calls: joining one, reading one and sending a score to one. All
 * three are player requests answered by a LeaderboardResponse, so a caller handles the standings
 * the same way after each. They supply only the path, HTTP method, body and failure text, which
 * the base class asks for when it builds the request.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "foundation/json/JsonField.h"
#include "foundation/json/JsonSerializer.h"
#include "services/game/LeaderboardResponse.h"
#include "services/game/TarnikPlayerRequest.h"

namespace KeloServices {

// Asks the service for a place on a leaderboard; it picks which one.
class JoinLeaderboardRequest : public TarnikPlayerRequest<LeaderboardResponse> {
protected:
    std::string Endpoint() const override { return "leaderboards/join"; }
    HttpMethod Method() const override { return HttpMethod::Post; }
    std::string FailMessage() const override { return "Joining leaderboard failed"; }
};

// Reads the standings of one leaderboard.
class GetLeaderboardRequest : public TarnikPlayerRequest<LeaderboardResponse> {
public:
    explicit GetLeaderboardRequest(std::int32_t leaderboardId) : _leaderboardId(leaderboardId) {}
    std::int32_t LeaderboardId() const { return _leaderboardId; }

protected:
    std::string Endpoint() const override {
        // Id 42 gives "leaderboards/42", which is appended to the base address; that address
        // already ends in a slash, so none is added in front.
        return "leaderboards/" + std::to_string(_leaderboardId);
    }
    HttpMethod Method() const override { return HttpMethod::Get; }
    std::string FailMessage() const override { return "Get leaderboard failed"; }

    std::int32_t _leaderboardId;
};

// Sends the local player's score to a leaderboard; the answer is its standings.
class SetLeaderboardScoreRequest : public GetLeaderboardRequest {
public:
    // The JSON key comes from the text in JsonField, not from the member's name, so renaming the
    // member does not change what is sent.
    struct RequestInfo {
        std::int32_t score = 0;
        static constexpr auto SerializedFields() {
            return std::tuple{JsonField("score", &RequestInfo::score)};
        }
    };

    SetLeaderboardScoreRequest(std::int32_t leaderboardId, std::int32_t newScore)
        : GetLeaderboardRequest(leaderboardId), _newScore(newScore) {}

protected:
    // The path is inherited from the reading request, so a score for leaderboard 42 is a PUT to
    // the same "leaderboards/42" that a GET reads.
    HttpMethod Method() const override { return HttpMethod::Put; }
    std::string Body() override { return JsonSerializer::ToJson(RequestInfo{_newScore}); }
    std::string FailMessage() const override { return "Set leaderboard score failed"; }

private:
    std::int32_t _newScore;
};

}  // namespace KeloServices
