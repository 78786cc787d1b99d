#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

// The grouping fingerprint a handled exception carries to the crash reporter,
// kept in the exception's data dictionary.
class ExceptionExtensions {
public:
    static constexpr const char* FINGERPRINT_KEY = "kelo.reporting.sentry.fingerprint";

    // A missing entry (nullopt) of `fingerprint` becomes the empty string, in
    // the caller's list too; the list replaces an earlier fingerprint.
    static engine::Exception& SetFingerprint(engine::Exception& exception,
                                             std::vector<std::optional<std::string>>& fingerprint);

    // The stored fingerprint, or an empty list when there is none (or the key
    // holds something else).
    static std::vector<std::string> GetFingerprint(const engine::Exception& exception);
};
