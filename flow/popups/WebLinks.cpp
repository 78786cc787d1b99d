/*
 * Builds and opens https page addresses on a host taken from the environment. Open asks PageUrl,
 * which asks Host, which checks the value with IsValidHost; without a valid host an empty optional
 * comes back and Open returns false. Nothing is cached, so each call reads the variable again.
 */
#include "flow/popups/WebLinks.h"

#include <cctype>
#include <cstdlib>

#include "engine/device/Device.h"
#include "foundation/logging/KeloLog.h"

namespace {

bool IsValidLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
        return false;
    // isalnum is undefined for negative values, which a plain char may hold, hence the cast.
    for (const char c : label)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return false;
    return true;
}

bool IsValidPort(std::string_view port) {
    // At most five digits keep value within 99999, so the int cannot overflow; 65536 passes the
    // loop and fails the range check.
    if (port.empty() || port.size() > 5)
        return false;
    int value = 0;
    for (const char c : port) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

}  // namespace

bool WebLinks::IsValidHost(std::string_view host) {
    if (const auto colon = host.find(':'); colon != std::string_view::npos) {
        if (!IsValidPort(host.substr(colon + 1)))
            return false;
        host = host.substr(0, colon);
    }
    if (host.empty() || host.size() > 253)
        return false;
    while (true) {
        const auto dot = host.find('.');
        // With no dot left, npos makes substr take the whole rest. A trailing dot, as in
        // "example.org.", leaves an empty last label, which is refused.
        if (!IsValidLabel(host.substr(0, dot)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        host = host.substr(dot + 1);
    }
}

std::optional<std::string> WebLinks::Host() {
    const char* value = std::getenv(HOST_SETTING);
    if (!value || !*value)
        return std::nullopt;
    if (!IsValidHost(value)) {
        KeloLog::Log("WebLinks", std::string(HOST_SETTING) +
                                     " is not a plain host name; the web links stay off");
        return std::nullopt;
    }
    return std::string(value);
}

std::optional<std::string> WebLinks::PageUrl(std::string_view path) {
    const auto host = Host();
    if (!host)
        return std::nullopt;
    return "https://" + *host + std::string(path);
}

bool WebLinks::Open(std::string_view path) {
    const auto url = PageUrl(path);
    if (!url) {
        KeloLog::Log("WebLinks", std::string("No web host is set (") + HOST_SETTING +
                                     "): the page is not opened");
        return false;
    }
    return engine::Device::Get().OpenUrl(*url, "");
}
