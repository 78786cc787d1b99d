#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace KeloUtilities {

// A stored or received value asked for as a type it does not convert to.
class InvalidCastException : public engine::Exception {
public:
    InvalidCastException() : engine::Exception("Specified cast is not valid.") {}
    explicit InvalidCastException(const std::string& message) : engine::Exception(message) {}
    const char* TypeName() const noexcept override { return "InvalidCastException"; }
};

}  // namespace KeloUtilities
