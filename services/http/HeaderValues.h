#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "foundation/time/DateTime.h"
#include "services/http/KeloAgentBuildConfiguration.h"

namespace KeloUtilities::Networking {

// The values of the standard request headers.
class HeaderValues {
public:
    struct ContentType {
        static constexpr const char* APPLICATION_JSON = "application/json";
    };

    // The device's "language-country", lower case ("en-us").
    static std::string AcceptLanguageHeader();
    // Now, in universal time, in the RFC 1123 form ("Sun, 27 Dec 2026 19:02:04 GMT").
    static std::string LocalHttpFormattedDateHeader();
    // "{product}/{version} <{configuration}>".
    static std::string KeloAgentHeader();

    // Keeps only the kind of `configuration`: its text is made from a fresh
    // instance of that kind the first time it is asked for.
    template <typename T>
    static void SetKeloAgentHeaderBuildConfiguration(const T&) {
        ConfigurationKind() = {typeid(T), [] { return std::make_unique<T>(); }};
    }

    // The RFC 1123 form of the reading as stored (no zone conversion) + "GMT".
    static std::string Rfc1123(const DateTime& value);

private:
    struct Kind {
        std::type_index type;
        std::function<std::unique_ptr<KeloAgentBuildConfiguration>()> make;
    };
    static Kind& ConfigurationKind();
};

}  // namespace KeloUtilities::Networking
