#pragma once

#include <exception>
#include <map>
#include <string>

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
        _data[JSON_DATA_KEY] = json;
    }
    MalformedJsonException(const std::string& message, std::exception_ptr inner)
        : engine::Exception(message), _inner(std::move(inner)) {}

    const char* TypeName() const noexcept override { return "MalformedJsonException"; }

    // Extra facts about the failure, keyed by name.
    const std::map<std::string, std::string>& Data() const noexcept { return _data; }
    std::map<std::string, std::string>& Data() noexcept { return _data; }

    // The exception this one was raised for, or null.
    const std::exception_ptr& InnerException() const noexcept { return _inner; }

private:
    std::map<std::string, std::string> _data;
    std::exception_ptr _inner;
};
