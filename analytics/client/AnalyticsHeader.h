#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace VexloKit {

struct StringKeyValuePair {
    std::string k;
    std::string v;

    std::string ToString() const { return k + ": " + v; }
    friend bool operator==(const StringKeyValuePair&, const StringKeyValuePair&) = default;
};

// The dimensions every record carries: who, on what, where. Records whose
// headers are equal share one upload payload, found by the header's checksum.
class AnalyticsHeader {
public:
    std::vector<StringKeyValuePair> default_dimensions;
    std::vector<StringKeyValuePair> custom_dimensions;

    // {"default_dimensions":[{"k":..,"v":..},..],"custom_dimensions":[..]}
    nlohmann::ordered_json ToJson() const;
    std::string GetJsonData() const { return ToJson().dump(); }
    // Throws for anything but such an object.
    static AnalyticsHeader FromJson(const nlohmann::json& json);

    // MD5 of the JSON text in lower-case hex, worked out once and kept.
    const std::string& Checksum() const;
    std::string CalculateCheckSum() const;

    // The value of a default dimension, empty when absent.
    std::string DefaultDimension(const std::string& key) const;

private:
    mutable std::string _checksum;
};

nlohmann::ordered_json PairsToJson(const std::vector<StringKeyValuePair>& pairs);
std::vector<StringKeyValuePair> PairsFromJson(const nlohmann::json& json);

}  // namespace VexloKit
