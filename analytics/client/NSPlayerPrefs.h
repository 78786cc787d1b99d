#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VexloKit {

// A namespaced view of the engine's preference store: every entry lives under
// "namespace::{ns}::{key}", and an index of the keys written lives under
// "::namespace_keys::{ns}", so the client can find (and delete) all of its own
// entries without touching the game's.
class NSPlayerPrefs {
public:
    // The keys, in the order they were first written.
    struct StringsCollection {
        std::vector<std::string> values;
        bool Contains(std::string_view val) const;
        void Remove(std::string_view val);
        void Add(std::string val) { values.push_back(std::move(val)); }
    };

    explicit NSPlayerPrefs(std::string inNamespace);

    std::string ToNamespacedKey(std::string_view key) const;
    std::string NamespaceKey() const;

    // Reads the index again; an unreadable index reads as empty (and is reported).
    void ReloadAllKeys();

    void SetString(std::string_view key, std::string_view val);
    void SetInt(std::string_view key, std::int32_t val);
    void SetLong(std::string_view key, std::int64_t val);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    // The default for an absent, empty or non-decimal text.
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // The stored index, read afresh.
    std::vector<std::string> AllKeys() const;
    void DeleteAll();

    const std::string& Namespace() const { return _namespace; }

private:
    void AddKey(std::string_view key);
    void WriteIndex() const;
    static StringsCollection ParseIndex(const std::string& text);

    StringsCollection _keys;
    std::string _namespace;
};

}  // namespace VexloKit
