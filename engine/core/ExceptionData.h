#pragma once

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The facts an exception carries beside its message (the level that failed, the
// offending text, a crash report's grouping fingerprint), by key, in the order
// they were first set. Values are JSON, so a text, a number or a list of texts
// all fit.
class ExceptionData {
public:
    using Value = nlohmann::ordered_json;
    using Entry = std::pair<std::string, Value>;

    // Sets the entry; a key set before keeps its place.
    void Set(const std::string& key, Value value);
    // The value under `key`, or null when there is none.
    const Value* Find(const std::string& key) const;
    // The value under `key`; throws KeyNotFoundException when there is none.
    const Value& At(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    bool Remove(const std::string& key);
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    // The data of an engine exception that carries any, else null (also for
    // exceptions of other kinds).
    static const ExceptionData* Of(const std::exception& exception);

private:
    std::vector<Entry> _entries;
};

}  // namespace engine
