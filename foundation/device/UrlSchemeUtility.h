#pragma once

#include <string>

// Opening another app by its URL, with a web page to fall back on.
class UrlSchemeUtility {
public:
    UrlSchemeUtility() = delete;

    static bool TryOpenURL(const std::string& appUrl, const std::string& webUrl);
    static bool CanOpenURL(const std::string& url);
};
