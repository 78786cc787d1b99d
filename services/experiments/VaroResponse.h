#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KeloUtilities {

// One parameter of an experiment variant or an override.
struct VaroExperimentData {
    std::string key;
    // None when the service gave no value (null).
    std::optional<std::string> value;
};

// One experiment variant assigned to the device or player, with its window.
struct VaroExperimentVariant {
    std::string name;
    std::string variant;
    std::string begins_at;
    std::string ends_at;
    bool pinned = false;
    std::vector<VaroExperimentData> data;

    // The same experiment and variant (exact text).
    bool CheckVariantEquality(const VaroExperimentVariant& other) const {
        return name == other.name && variant == other.variant;
    }
};

// The experiment service's answer, as it is also stored.
struct VaroResponse {
    std::vector<VaroExperimentVariant> experiments;
    std::vector<VaroExperimentData> overrides;

    static VaroResponse Empty() { return {}; }
    bool hasExperiments() const { return !experiments.empty(); }
    bool hasOverrides() const { return !overrides.empty(); }

    // Reads the service's JSON: an object whose lists may be missing (read
    // as empty), whose fields may be missing (read as empty text or false).
    // Empty text is the empty response. engine::FormatException for text that
    // is not JSON or a field of the wrong kind.
    static VaroResponse Parse(const std::string& json);
};

}  // namespace KeloUtilities
