/*
 * Supplies the name and rank lists, starting from built-in values that a JSON asset can replace
 * list by list. TextList checks and copies a whole list before LoadFrom assigns it, so a refused
 * list leaves its old value in place.
 */
#include "home/player/PlayerNamesConfig.h"

#include "engine/core/Exceptions.h"

namespace {

// The field must exist, as at() throws otherwise; LoadFrom checks with contains first. An empty
// list passes here, while one bad entry refuses the whole list, as in ["Ann", ""].
std::vector<std::string> TextList(const nlohmann::ordered_json& json, const char* field) {
    const auto& list = json.at(field);
    if (!list.is_array())
        throw engine::FormatException(std::string("PlayerNamesConfig: ") + field +
                                      " must be a list of texts");
    std::vector<std::string> texts;
    for (const auto& entry : list) {
        if (!entry.is_string() || entry.get<std::string>().empty())
            throw engine::FormatException(std::string("PlayerNamesConfig: ") + field +
                                          " holds an entry that is not a non-empty text");
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

}  // namespace

PlayerNamesConfig::PlayerNamesConfig()
    : startingPlayerNames{"Puzzler"}, rankTitles{}, rankIcons{} {}

void PlayerNamesConfig::LoadFrom(const nlohmann::ordered_json& json) {
    if (json.contains("startingPlayerNames")) {
        std::vector<std::string> names = TextList(json, "startingPlayerNames");
        if (names.empty())
            throw engine::FormatException("PlayerNamesConfig: startingPlayerNames is empty");
        startingPlayerNames = std::move(names);
    }
    // Unlike the starting names, the rank lists may be empty.
    if (json.contains("rankTitles"))
        rankTitles = TextList(json, "rankTitles");
    if (json.contains("rankIcons"))
        rankIcons = TextList(json, "rankIcons");
}
