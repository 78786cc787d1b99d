/*
 * Turns the experiment service's JSON text into plain structs. Parse checks the root and walks the
 * two lists, and small readers build one struct per entry and check each field's kind as they go.
 * A wrong kind anywhere throws through Refuse, so the caller gets a whole response or none, never
 * a partly filled one.
 */
#include "services/experiments/VaroResponse.h"

#include <nlohmann/json.hpp>

#include "engine/core/Exceptions.h"

namespace KeloUtilities {

namespace {

using Json = nlohmann::json;

[[noreturn]] void Refuse(const std::string& what) {
    throw engine::FormatException("Varo response: " + what);
}

// Missing and null both give empty text, so a caller cannot tell them from a field that was sent
// empty.
std::string Text(const Json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end() || found->is_null())
        return {};
    if (!found->is_string())
        Refuse(std::string(field) + " is not text");
    return found->get<std::string>();
}

// The pointer leads into `object` and is valid only while that JSON value lives; null means there
// is no list to read.
const Json* List(const Json& object, const char* field) {
    const auto found = object.find(field);
    if (found == object.end() || found->is_null())
        return nullptr;
    if (!found->is_array())
        Refuse(std::string(field) + " is not a list");
    return &*found;
}

VaroExperimentData ReadData(const Json& entry) {
    if (!entry.is_object())
        Refuse("a parameter is not an object");
    VaroExperimentData data;
    data.key = Text(entry, "key");
    // Text is not used here because it would merge null with "". A null or missing value leaves
    // `value` unset, while "" is stored as a real, empty value.
    const auto value = entry.find("value");
    if (value != entry.end() && !value->is_null()) {
        if (!value->is_string())
            Refuse("the value of " + data.key + " is not text");
        data.value = value->get<std::string>();
    }
    return data;
}

std::vector<VaroExperimentData> ReadDataList(const Json& object, const char* field) {
    std::vector<VaroExperimentData> list;
    if (const Json* entries = List(object, field)) {
        for (const Json& entry : *entries)
            list.push_back(ReadData(entry));
    }
    return list;
}

VaroExperimentVariant ReadVariant(const Json& entry) {
    if (!entry.is_object())
        Refuse("an experiment is not an object");
    VaroExperimentVariant variant;
    variant.name = Text(entry, "name");
    variant.variant = Text(entry, "variant");
    variant.begins_at = Text(entry, "begins_at");
    variant.ends_at = Text(entry, "ends_at");
    // Null counts as missing and keeps the default of false; a number such as 1 or the text "true"
    // is refused rather than converted.
    const auto pinned = entry.find("pinned");
    if (pinned != entry.end() && !pinned->is_null()) {
        if (!pinned->is_boolean())
            Refuse("pinned is not a boolean");
        variant.pinned = pinned->get<bool>();
    }
    variant.data = ReadDataList(entry, "data");
    return variant;
}

}  // namespace

VaroResponse VaroResponse::Parse(const std::string& json) {
    if (json.empty())
        return Empty();
    // With exceptions turned off by the last argument, bad input gives a discarded value, which is
    // then reported as the same exception type as every other refusal.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded())
        Refuse("not JSON");
    if (!root.is_object())
        Refuse("not an object");
    VaroResponse response;
    if (const Json* experiments = List(root, "experiments")) {
        for (const Json& entry : *experiments)
            response.experiments.push_back(ReadVariant(entry));
    }
    response.overrides = ReadDataList(root, "overrides");
    return response;
}

}  // namespace KeloUtilities
