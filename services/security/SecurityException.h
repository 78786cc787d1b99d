#pragma once

#include "engine/core/Exceptions.h"

namespace KeloUtilities::Security {

// Raised when a key is used for what its kind forbids.
class SecurityException : public engine::Exception {
public:
    explicit SecurityException(const std::string& message) : engine::Exception(message) {}
    const char* TypeName() const noexcept override { return "SecurityException"; }
};

}  // namespace KeloUtilities::Security
