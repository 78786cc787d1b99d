#include "foundation/device/Locale.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/device/Device.h"
#include "foundation/logging/ErrorReporter.h"

namespace KeloUtilities {

namespace {

std::optional<std::string>& SystemLocaleCache() {
    static std::optional<std::string> _systemLocale;
    return _systemLocale;
}

std::optional<std::string>& SystemLocaleCountryCache() {
    static std::optional<std::string> _systemLocaleCountry;
    return _systemLocaleCountry;
}

std::string LowerInvariant(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The language as the locale gives it, Chinese split by script; nothing when a
// part the rule needs is missing.
std::optional<std::string> ReadLanguage(const std::optional<engine::DeviceLocale>& locale,
                                        bool& languageMissing) {
    if (!locale)
        return std::nullopt;
    if (!locale->language) {
        languageMissing = true;
        return std::string();
    }
    if (*locale->language != "zh")
        return locale->language;
    if (!locale->displayName)
        return std::nullopt;
    const std::string name = LowerInvariant(*locale->displayName);
    const bool traditional =
        name.find("traditional") != std::string::npos || name.find("taiwan") != std::string::npos;
    return std::string(traditional ? "zh-Hant" : "zh-Hans");
}

}  // namespace

std::string Locale::SystemLocale() {
    std::optional<std::string>& cache = SystemLocaleCache();
    if (cache)
        return *cache;
    // A failing device call goes on to the caller with nothing stored, so the
    // next read asks again.
    bool languageMissing = false;
    std::optional<std::string> language =
        ReadLanguage(engine::Device::Get().DefaultLocale(), languageMissing);
    if (!language) {
        ErrorReporter::LeaveBreadcrumb("Localize default locale null crash");
        language = "en";
    }
    // A locale without a language is given as it is but not kept.
    if (!languageMissing)
        cache = language;
    return *language;
}

std::string Locale::SystemLocaleCountry() {
    std::optional<std::string>& cache = SystemLocaleCountryCache();
    if (cache)
        return *cache;
    const std::optional<engine::DeviceLocale> locale = engine::Device::Get().DefaultLocale();
    if (!locale) {
        ErrorReporter::LeaveBreadcrumb("Localize default locale country null crash");
        cache = "US";
        return *cache;
    }
    if (!locale->country)
        return std::string();
    cache = locale->country;
    return *cache;
}

std::string Locale::SystemLocaleAndCountry() {
    // Language first: the operands of + would be read in any order.
    std::string text = SystemLocale();
    return text + "-" + SystemLocaleCountry();
}

void Locale::ResetForTesting() {
    SystemLocaleCache().reset();
    SystemLocaleCountryCache().reset();
}

}  // namespace KeloUtilities
