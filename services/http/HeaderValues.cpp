/*
 * Builds the text of the date, language and agent headers from the clock, the device locale and
 * the build metadata. The agent header also depends on one process-wide configuration kind, which
 * starts as the standard build and can be replaced at any time before the header is next built.
 */
#include "services/http/HeaderValues.h"

#include <fmt/format.h>

#include "foundation/build/BuildMetadata.h"
#include "foundation/device/Locale.h"

namespace KeloUtilities::Networking {

namespace {

constexpr const char* DAY_NAMES[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MONTH_NAMES[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Changes ASCII letters only, whatever the C locale; other bytes pass through as they are.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

std::string HeaderValues::Rfc1123(const DateTime& value) {
    // Day 0 of the calendar, 1 January of year 1, was a Monday.
    const auto days = value.Ticks() / DateTime::TICKS_PER_DAY;
    // The +1 shifts Monday-based days onto a table that starts with Sunday: day 0 gives index 1,
    // "Mon", and 27 December 2026 is day 739976, giving 739977 % 7 = 0, "Sun".
    const int dayOfWeek = static_cast<int>((days + 1) % 7);
    return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", DAY_NAMES[dayOfWeek],
                       value.Day(), MONTH_NAMES[value.Month() - 1], value.Year(), value.Hour(),
                       value.Minute(), value.Second());
}

std::string HeaderValues::AcceptLanguageHeader() {
    return Lower(Locale::SystemLocaleAndCountry());
}

std::string HeaderValues::LocalHttpFormattedDateHeader() {
    return Rfc1123(DateTime::UtcNow());
}

std::string HeaderValues::KeloAgentHeader() {
    const Kind& kind = ConfigurationKind();
    return fmt::format("{0}/{1} <{2}>", BuildMetadata::InternalProductName(),
                       BuildMetadata::Version(),
                       KeloAgentBuildConfiguration::GetConfigurationString(kind.type, kind.make));
}

HeaderValues::Kind& HeaderValues::ConfigurationKind() {
    // A function-local static is built on first use, so a kind may be set even during another
    // file's static initialization.
    static Kind kind{typeid(StandardBuildConfiguration),
                     [] { return std::make_unique<StandardBuildConfiguration>(); }};
    return kind;
}

}  // namespace KeloUtilities::Networking
