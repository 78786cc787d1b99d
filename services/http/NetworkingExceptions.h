#pragma once

#include <string>

#include "engine/core/Exceptions.h"

namespace KeloUtilities::Networking {

// A URL or query that cannot be sent as given.
class UriFormatException : public engine::FormatException {
public:
    explicit UriFormatException(const std::string& message) : engine::FormatException(message) {}
    const char* TypeName() const noexcept override { return "UriFormatException"; }
};

// The networking library's own errors. Each can carry context entries
// (engine::Exception::Data) that crash reports show.
#define NETWORKING_EXCEPTION(Name, DefaultMessage)                                \
    class Name : public engine::Exception {                                       \
    public:                                                                       \
        Name() : engine::Exception(DefaultMessage) {}                             \
        explicit Name(const std::string& message) : engine::Exception(message) {} \
        const char* TypeName() const noexcept override { return #Name; }          \
    };

NETWORKING_EXCEPTION(JsonObjectFailedValidationException,
                     "Networking::WebRequest - JSON Validation Error")
NETWORKING_EXCEPTION(RequestFailedVerificationException, "The response failed verification.")
NETWORKING_EXCEPTION(BadRequestException, "The request was refused as bad.")
NETWORKING_EXCEPTION(UnrecognizedHttpStatusCodeException, "Unrecognized HTTP status code.")
NETWORKING_EXCEPTION(InvalidJsonParseException, "The response is not valid JSON.")
NETWORKING_EXCEPTION(InvalidNetworkAddressException, "Invalid network address.")
NETWORKING_EXCEPTION(ServerErrorException, "The server reported an error.")

#undef NETWORKING_EXCEPTION

// A header that must not go out: empty, or with a line break in its value.
class InvalidHeaderException : public engine::Exception {
public:
    InvalidHeaderException() : engine::Exception("Invalid header.") {}
    explicit InvalidHeaderException(const std::string& message) : engine::Exception(message) {}
    const char* TypeName() const noexcept override { return "InvalidHeaderException"; }

    // Records the offending header; an empty key or value is stored as empty text.
    void SetInvalidHeaderKeyAndValueData(const std::string& key, const std::string& value) {
        With("Invalid Header's Key", key);
        With("Invalid Header's Value", value);
    }
};

}  // namespace KeloUtilities::Networking
