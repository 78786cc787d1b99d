#pragma once

#include <exception>
#include <string>

#include "engine/core/ExceptionData.h"
#include "engine/core/Exceptions.h"

// Raised for JSON that cannot be read or written, or that reads into an object
// that fails its own validation. The offending text travels with the exception
// (under the data key "json") so that whoever reports it can attach it.
class MalformedJsonException : public engine::Exception {
public:
    static constexpr const char* JSON_DATA_KEY = "json";

    MalformedJsonException()
        : engine::Exception("Exception of type 'MalformedJsonException' was thrown.") {}
    explicit MalformedJsonException(const std::string& message) : engine::Exception(message) {}
    MalformedJsonException(const std::string& message, const std::string& json)
        : engine::Exception(message) {
        Data().Set(JSON_DATA_KEY, json);
    }
    MalformedJsonException(const std::string& message, std::exception_ptr inner)
        : engine::Exception(message), _inner(std::move(inner)) {}

    const char* TypeName() const noexcept override { return "MalformedJsonException"; }

    // The exception this one was raised for, or null.
    const std::exception_ptr& InnerException() const noexcept { return _inner; }

private:
    std::exception_ptr _inner;
};
