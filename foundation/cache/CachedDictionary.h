#pragma once

#include <cstddef>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <utility>

#include "engine/core/Exceptions.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/cache/JsonDictionary.h"
#include "foundation/json/JsonSerializer.h"

// A map kept under one key of the preference store as
// {"_keys":[..],"_values":[..]} (see JsonDictionary), enumerated in the order
// its keys were first added.
//
// Every member, readers included, first loads the stored text if that has not
// been done, so the store is read on first use and never again. Every change
// then rewrites the whole map; a change that fails (a duplicate key on Add)
// writes nothing. Keys() and Values() are live views of the map, valid until
// the next forced reload; changing the map while a view or an iterator is in
// use invalidates it as for the map itself.
template <class TKey, class TValue>
class CachedDictionary : public CachedValue<> {
public:
    using Map = typename JsonDictionary<TKey, TValue>::Map;
    using value_type = typename Map::value_type;
    using const_iterator = typename Map::const_iterator;

    explicit CachedDictionary(std::string cacheID, bool isEncrypted = false)
        : CachedValue<>(std::move(cacheID), isEncrypted) {}

    // The value under `key`; engine::KeyNotFoundException when there is none.
    const TValue& At(const TKey& key) { return std::as_const(Live()).at(key); }
    // Adds or replaces; a replaced key keeps its place.
    void Set(const TKey& key, TValue value) {
        Live().insert_or_assign(key, std::move(value));
        SaveToDisk();
    }
    auto Keys() { return std::views::keys(std::as_const(Live())); }
    auto Values() { return std::views::values(std::as_const(Live())); }
    bool ContainsKey(const TKey& key) { return Live().contains(key); }
    // A key already present is an engine::ArgumentException, and nothing is saved.
    void Add(const TKey& key, TValue value) {
        if (!Live().try_emplace(key, std::move(value)).second)
            throw engine::ArgumentException("An item with the same key has already been added.");
        SaveToDisk();
    }
    // Saves whether or not the key was there.
    bool Remove(const TKey& key) {
        const bool removed = Live().erase(key) > 0;
        SaveToDisk();
        return removed;
    }
    // The value under `key`, or false and the value type's default.
    bool TryGetValue(const TKey& key, TValue& value) {
        const Map& map = Live();
        const auto found = map.find(key);
        value = found != map.end() ? found->second : TValue{};
        return found != map.end();
    }
    std::size_t Count() { return Live().size(); }
    bool IsReadOnly() const { return false; }
    void Add(const value_type& item) { Add(item.first, item.second); }
    void Clear() {
        Live().clear();
        SaveToDisk();
    }
    // The key is present with an equal value.
    bool Contains(const value_type& item) {
        const Map& map = Live();
        const auto found = map.find(item.first);
        return found != map.end() && found->second == item.second;
    }
    // Copies the entries in order into `array` from `arrayIndex` on; those that
    // do not fit are an engine::IndexOutOfRangeException after the rest were copied.
    void CopyTo(std::span<std::pair<TKey, TValue>> array, std::size_t arrayIndex) {
        std::size_t index = arrayIndex;
        for (const auto& [key, value] : std::as_const(Live())) {
            if (index >= array.size())
                throw engine::IndexOutOfRangeException();
            array[index++] = {key, value};
        }
    }
    // Removes the key (and saves) only when Contains(item).
    bool Remove(const value_type& item) {
        if (!Contains(item))
            return false;
        Remove(item.first);
        return true;
    }

    const_iterator begin() { return std::as_const(Live()).begin(); }
    const_iterator end() { return std::as_const(Live()).end(); }

protected:
    bool TryParseValueFromCacheString(const std::string& cacheString) override {
        CachedJsonDictionary parsed;
        JsonSerializer::FromJsonOverwrite(cacheString, parsed);
        _jsonDict = std::move(parsed);
        return true;
    }
    void SetValueToDefault() override { _jsonDict = CachedJsonDictionary{}; }
    // Loads first, like every member: saving before any read must not replace
    // the stored map with an empty one.
    std::string GetCacheStringFromValue() override {
        Live();
        return JsonSerializer::ToJson(*_jsonDict);
    }

private:
    class CachedJsonDictionary : public JsonDictionary<TKey, TValue> {};

    Map& Live() {
        LoadFromDisk(false);
        return _jsonDict->dictionary;
    }

    std::optional<CachedJsonDictionary> _jsonDict;
};
