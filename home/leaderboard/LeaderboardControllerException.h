#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"

// A leaderboard operation that went wrong; carries the local player's id and
// the leaderboard's (-1 where none applies).
class LeaderboardControllerException : public engine::Exception {
public:
    LeaderboardControllerException(const std::string& message, std::int32_t leaderboardId);
    const char* TypeName() const noexcept override { return "LeaderboardControllerException"; }
};
