/*
 * Turns content text into JSON and reads typed values out of it. LoadResource passes the text it
 * finds to ParseText, and a reader built over the result steps down through Child, At,
 * OptionalChild and Element, which return new readers with a longer field path. The As methods
 * check the JSON type before converting, so a mismatch surfaces as a LevelFormatException carrying
 * that path rather than as an error of the JSON library. The Read methods combine OptionalChild
 * with an As method and a fallback.
 */
#include "board/level/ContentReader.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Exceptions.h"
#include "engine/core/JsonText.h"
#include "engine/render/TextureCache.h"

ContentReader::ContentReader(const Json& value, std::string file, std::string field)
    : _value(&value), _file(std::move(file)), _field(std::move(field)) {}

ContentReader::Json ContentReader::ParseText(std::string_view text, const std::string& file) {
    try {
        return engine::JsonText::Parse(text);
    } catch (const engine::FormatException& refused) {
        // Rethrown as the level format exception so that the message names the file; the field
        // stays empty because the failure belongs to the whole text, not to one value.
        throw LevelFormatException(file, "", refused.what());
    }
}

ContentReader::Json ContentReader::LoadResource(const std::string& resourcePath,
                                                const std::string& file) {
    std::optional<std::string> text;
    try {
        text = engine::Resources::LoadText(resourcePath);
    } catch (const engine::ArgumentException& refused) {
        throw LevelFormatException(file, "", refused.what());
    } catch (const engine::ResourceException& unreadable) {
        throw LevelFormatException(file, "", unreadable.what());
    }
    // An empty optional means the file was not found, which is reported apart from a refused path
    // or a failed read, both of which arrive as exceptions above.
    if (!text)
        throw LevelFormatException(file, "", "file not found under the resource root");
    return ParseText(*text, file);
}

void ContentReader::Fail(const std::string& reason) const {
    throw LevelFormatException(_file, _field, reason);
}

std::string ContentReader::Describe() const {
    switch (_value->type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_float:
            return "a fractional number";
        // Signed and unsigned integers both end up here; only fractional numbers get their own
        // wording, because the integer readers refuse them.
        default:
            return "a number";
    }
}

void ContentReader::ExpectObject() const {
    if (!_value->is_object())
        Fail("must be an object, not " + Describe());
}

// Stops at the first unknown key and lists the accepted ones in the message. A key that is known
// but absent passes, so required members still need Child or At.
void ContentReader::ExpectOnlyKeys(std::initializer_list<std::string_view> keys) const {
    ExpectObject();
    for (const auto& item : _value->items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            std::string known;
            for (std::string_view key : keys)
                known += (known.empty() ? "" : ", ") + std::string(key);
            Fail("unknown field '" + item.key() + "' (known fields: " + known + ")");
        }
    }
}

bool ContentReader::Has(std::string_view key) const {
    // A value that is not an object answers false instead of failing, so OptionalChild is empty
    // and the Read methods give their fallback. Call ExpectObject first where the wrong type must
    // be refused.
    if (!_value->is_object())
        return false;
    const auto found = _value->find(key);
    return found != _value->end() && !found->is_null();
}

ContentReader ContentReader::Child(std::string_view key) const {
    ExpectObject();
    // At the root the key stands alone; deeper down it is joined with a dot, so "color" under
    // "boardCells[3].diz" becomes "boardCells[3].diz.color".
    const std::string path = _field.empty() ? std::string(key) : _field + "." + std::string(key);
    const auto found = _value->find(key);
    if (found == _value->end() || found->is_null())
        throw LevelFormatException(_file, path, "is missing");
    return ContentReader(*found, _file, path);
}

ContentReader ContentReader::At(std::string_view key) const {
    ExpectObject();
    const std::string path = _field.empty() ? std::string(key) : _field + "." + std::string(key);
    const auto found = _value->find(key);
    if (found == _value->end())
        throw LevelFormatException(_file, path, "is missing");
    return ContentReader(*found, _file, path);
}

std::optional<ContentReader> ContentReader::OptionalChild(std::string_view key) const {
    if (!Has(key))
        return std::nullopt;
    return Child(key);
}

std::size_t ContentReader::ExpectArray() const {
    if (!_value->is_array())
        Fail("must be an array, not " + Describe());
    return _value->size();
}

// The index must be below the count ExpectArray returned, since indexing a const JSON array does
// no range check. The note becomes part of the path: index 2 of "goals" with the note "red" reads
// "goals[2] (red)", and paths of its members start with that.
ContentReader ContentReader::Element(std::size_t index, std::string_view note) const {
    std::string path = _field + "[" + std::to_string(index) + "]";
    if (!note.empty())
        path += " (" + std::string(note) + ")";
    return ContentReader((*_value)[index], _file, path);
}

std::optional<std::int64_t> ContentReader::Integer() const {
    // Unsigned is tested first because is_number_integer is also true for unsigned values.
    // Anything above the int64 maximum is clamped to it, so 18446744073709551615 stays huge and
    // fails later range checks instead of wrapping to -1.
    if (_value->is_number_unsigned()) {
        const auto value = _value->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
        return static_cast<std::int64_t>(value);
    }
    if (_value->is_number_integer())
        return _value->get<std::int64_t>();
    // Fractional numbers give no value even when whole, so 2.0 is refused as an integer.
    return std::nullopt;
}

int ContentReader::AsInt() const {
    return AsInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ContentReader::AsInt(int min, int max) const {
    const auto number = Integer();
    if (!number)
        Fail("must be an integer, not " + Describe());
    // Both bounds are inclusive and compared in 64 bits before narrowing; 4294967297 is refused
    // here, where a cast to int first would have turned it into 1.
    if (*number < min || *number > max)
        Fail("must be " + std::to_string(min) + " to " + std::to_string(max) + ", is " +
             std::to_string(*number));
    return static_cast<int>(*number);
}

bool ContentReader::AsBool() const {
    if (!_value->is_boolean())
        Fail("must be true or false, not " + Describe());
    return _value->get<bool>();
}

std::string ContentReader::AsString() const {
    if (!_value->is_string())
        Fail("must be a string, not " + Describe());
    return _value->get<std::string>();
}

// Returns the path as written in the content, not the file that the lookup found. A path the
// lookup refuses with an ArgumentException is reported against this field too.
std::string ContentReader::AsPicturePath() const {
    const std::string path = AsString();
    try {
        if (!engine::TextureCache::FindFile(path))
            Fail("no picture '" + path + "' under the resource root");
    } catch (const engine::ArgumentException& refused) {
        Fail(refused.what());
    }
    return path;
}

// Only an absent or null member gives the fallback; one that is present with the wrong type still
// fails.
int ContentReader::ReadInt(std::string_view key, int fallback) const {
    const auto child = OptionalChild(key);
    return child ? child->AsInt() : fallback;
}

bool ContentReader::ReadBool(std::string_view key, bool fallback) const {
    const auto child = OptionalChild(key);
    return child ? child->AsBool() : fallback;
}

std::string ContentReader::ReadString(std::string_view key, std::string fallback) const {
    const auto child = OptionalChild(key);
    return child ? child->AsString() : fallback;
}

bool ContentReader::IsContentId(std::string_view id) {
    // Needs its own test, because all_of is true for an empty range.
    if (id.empty())
        return false;
    // Dots and slashes are outside these ranges, so "../a" fails on its first character. Unlike
    // std::isalnum, the explicit ranges do not depend on the locale.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

std::string ContentReader::AsContentId() const {
    std::string id = AsString();
    if (!IsContentId(id))
        Fail("'" + id + "' is not a plain name (letters, digits, '_' and '-' only)");
    return id;
}
