#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A response's header fields. Names are looked up without regard to letter
// case, as HTTP defines them; a field that arrives more than once keeps its
// first place and joins the later values with ", ". Order of arrival is kept,
// so a diagnostic listing reads like the response.
class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    // Adds `value` under `name`, joining it to an existing field of that name.
    void Add(std::string_view name, std::string_view value);
    // Parses one raw header line ("Name: value\r\n"); lines without a colon
    // (the status line, the blank line after the fields) are ignored.
    void AddLine(std::string_view line);
    void Clear() { _fields.clear(); }

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The field's value, or empty text when the response has none.
    std::string Get(std::string_view name) const;
    const std::string* Find(std::string_view name) const;

    bool Empty() const { return _fields.empty(); }
    std::size_t Size() const { return _fields.size(); }
    const std::vector<Field>& Fields() const { return _fields; }

    static bool NamesEqual(std::string_view a, std::string_view b);

private:
    std::string* FindMutable(std::string_view name);

    std::vector<Field> _fields;
};

}  // namespace engine
