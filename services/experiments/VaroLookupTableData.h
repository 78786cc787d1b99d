#pragma once

#include <optional>
#include <string>

#include "foundation/time/DateTime.h"

namespace KeloUtilities {

// One candidate value of an experiment parameter and the window in which it
// applies (universal time, both ends open). An override has no variant and
// is always active.
class VaroLookupTableData {
public:
    // Always active, no variant.
    explicit VaroLookupTableData(std::optional<std::string> value);
    VaroLookupTableData(std::optional<std::string> value, const DateTime& beginsAt,
                        const DateTime& endsAt, std::optional<std::string> variantName);

    // Strictly inside the window at Varo::UtcNow().
    bool IsActive() const;
    bool IsActiveAt(const DateTime& utcNow) const;
    // A diagnostic text of the value and the window.
    std::string ToString() const;

    DateTime beginsAt;
    DateTime endsAt;
    // None for a parameter the service gave without a value.
    std::optional<std::string> value;
    std::optional<std::string> variantName;
};

}  // namespace KeloUtilities
