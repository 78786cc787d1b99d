/*
 * Stores response fields in arrival order and finds them by a linear, case-insensitive search.
 * AddLine splits and trims a raw line, then passes it to Add, which merges repeated names. Every
 * lookup goes through Find.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// Names of different length are unequal. The unsigned char casts are needed because tolower is
// undefined for negative values other than EOF.
bool HttpHeaders::NamesEqual(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    // "a" followed by "b" under one name becomes "a, b", and the first spelling of the name stays.
    if (std::string* existing = FindMutable(name)) {
        existing->append(", ").append(value);
        return;
    }
    _fields.emplace_back(std::string(name), std::string(value));
}

void HttpHeaders::AddLine(std::string_view line) {
    // Splits at the first colon only, so "Time: 10:20" keeps "10:20" as its value.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return;
    const std::string_view name = Trim(line.substr(0, colon));
    if (name.empty())
        return;
    Add(name, Trim(line.substr(colon + 1)));
}

std::string HttpHeaders::Get(std::string_view name) const {
    const std::string* value = Find(name);
    return value ? *value : std::string();
}

// The pointer lasts only until the list is changed.
const std::string* HttpHeaders::Find(std::string_view name) const {
    for (const Field& field : _fields) {
        if (NamesEqual(field.first, name))
            return &field.second;
    }
    return nullptr;
}

std::string* HttpHeaders::FindMutable(std::string_view name) {
    return const_cast<std::string*>(std::as_const(*this).Find(name));
}

}  // namespace engine
