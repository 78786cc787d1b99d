#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace KeloServices {

// A request that must act as the registered player was made without a token.
class TarnikPlayerRequestException : public engine::Exception {
public:
    TarnikPlayerRequestException(const std::string& message, const std::string& endpoint)
        : engine::Exception(message) {
        With("Endpoint", endpoint);
    }
    const char* TypeName() const noexcept override { return "TarnikPlayerRequestException"; }
};

}  // namespace KeloServices
