#pragma once

#include <optional>
#include <string>
#include <string_view>

// The game's web pages (terms of service, privacy policy) on the host the settings name:
// the environment variable SOLVANE_WEB_HOST, a bare host name with an optional port
// ("example.org", "example.org:8443"). Pages open over https only; without a host, or with
// one that is not a plain host name, there are no links.
class WebLinks {
public:
    WebLinks() = delete;

    static constexpr const char* HOST_SETTING = "SOLVANE_WEB_HOST";
    static constexpr const char* TERMS_OF_SERVICE_PATH = "/terms/";
    static constexpr const char* PRIVACY_POLICY_PATH = "/privacy/";

    // The host from the setting, when it is a valid one.
    static std::optional<std::string> Host();
    // "https://" + host + path; nothing without a valid host.
    static std::optional<std::string> PageUrl(std::string_view path);
    // Letters, digits, dots and dashes in labels that neither start nor end with a dash,
    // then optionally ":" and a port of 1 to 65535. No scheme, user, path or query.
    static bool IsValidHost(std::string_view host);
    // Opens the page in the system's browser; false (with a log line) when there is no
    // host or nothing opened it.
    static bool Open(std::string_view path);
};
