/*
 * Pairs an experiment value with a start and an end time and tells whether a given moment lies
 * between them. The check without an argument takes the moment from Varo's clock and leaves the
 * comparison to the other.
 */
#include "services/experiments/VaroLookupTableData.h"

#include <fmt/format.h>

#include "foundation/time/DateTimeUtility.h"
#include "services/experiments/Varo.h"

namespace KeloUtilities {

// The widest window takes the place of a separate "no window" flag, so the activity check needs no
// special case.
VaroLookupTableData::VaroLookupTableData(std::optional<std::string> value)
    : beginsAt(DateTime::MinValue()), endsAt(DateTime::MaxValue()), value(std::move(value)) {}

VaroLookupTableData::VaroLookupTableData(std::optional<std::string> value, const DateTime& beginsAt,
                                         const DateTime& endsAt,
                                         std::optional<std::string> variantName)
    : beginsAt(beginsAt),
      endsAt(endsAt),
      value(std::move(value)),
      variantName(std::move(variantName)) {}

bool VaroLookupTableData::IsActive() const {
    return IsActiveAt(Varo::UtcNow());
}

bool VaroLookupTableData::IsActiveAt(const DateTime& utcNow) const {
    // Both comparisons are strict: a window from 10:00 to 12:00 is inactive at exactly 10:00 and
    // exactly 12:00, and one with equal or reversed bounds never matches.
    return beginsAt < utcNow && utcNow < endsAt;
}

std::string VaroLookupTableData::ToString() const {
    return fmt::format("Value: {0}, Begins at: {1}, Ends at: {2}", value.value_or("null"),
                       DateTimeUtility::FormatAsDateTime(beginsAt),
                       DateTimeUtility::FormatAsDateTime(endsAt));
}

}  // namespace KeloUtilities
