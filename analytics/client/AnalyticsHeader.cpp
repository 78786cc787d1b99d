/*
 * Converts a header's dimension lists to JSON and back, and derives from that text the checksum by
 * which the queue groups records. Equal lists in the same order give the same checksum, also after
 * a reload.
 */
#include "analytics/client/AnalyticsHeader.h"

#include "engine/crypto/Digest.h"

namespace VexloKit {

nlohmann::ordered_json PairsToJson(const std::vector<StringKeyValuePair>& pairs) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const StringKeyValuePair& pair : pairs) {
        nlohmann::ordered_json item;
        item["k"] = pair.k;
        item["v"] = pair.v;
        array.push_back(std::move(item));
    }
    return array;
}

std::vector<StringKeyValuePair> PairsFromJson(const nlohmann::json& json) {
    std::vector<StringKeyValuePair> pairs;
    // A missing key or a value that is not a string throws, which lets the callers reject the
    // whole stored text.
    for (const auto& item : json)
        pairs.push_back({item.at("k").get<std::string>(), item.at("v").get<std::string>()});
    return pairs;
}

nlohmann::ordered_json AnalyticsHeader::ToJson() const {
    nlohmann::ordered_json json;
    // The ordered JSON type keeps insertion order, so the text and its checksum are stable.
    json["default_dimensions"] = PairsToJson(default_dimensions);
    json["custom_dimensions"] = PairsToJson(custom_dimensions);
    return json;
}

AnalyticsHeader AnalyticsHeader::FromJson(const nlohmann::json& json) {
    AnalyticsHeader header;
    header.default_dimensions = PairsFromJson(json.at("default_dimensions"));
    header.custom_dimensions = PairsFromJson(json.at("custom_dimensions"));
    return header;
}

const std::string& AnalyticsHeader::Checksum() const {
    // Headers read from JSON start without a checksum and get it here. Changing the lists after
    // the first call does not refresh it.
    if (_checksum.empty())
        _checksum = CalculateCheckSum();
    return _checksum;
}

std::string AnalyticsHeader::CalculateCheckSum() const {
    return engine::crypto::ToHex(engine::crypto::Md5(GetJsonData()));
}

std::string AnalyticsHeader::DefaultDimension(const std::string& key) const {
    for (const StringKeyValuePair& pair : default_dimensions) {
        if (pair.k == key)
            return pair.v;
    }
    return {};
}

}  // namespace VexloKit
