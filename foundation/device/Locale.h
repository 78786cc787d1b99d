#pragma once

#include <string>

namespace KeloUtilities {

// The device's language and country, read from its default locale once and
// kept for the life of the process.
class Locale {
public:
    Locale() = delete;

    // The language code, with Chinese told apart as "zh-Hant" (traditional,
    // Taiwan) and "zh-Hans"; "en" when the device has no default locale.
    static std::string SystemLocale();
    // The country code ("US"); "US" when the device has no default locale, empty
    // when its locale names no country.
    static std::string SystemLocaleCountry();
    // "{language}-{country}".
    static std::string SystemLocaleAndCountry();

    // Tests: forgets both values.
    static void ResetForTesting();
};

}  // namespace KeloUtilities
