#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "engine/core/Exceptions.h"
#include "foundation/collections/OrderedHashTable.h"

namespace KeloUtilities {

// A hash map that enumerates its entries in the order their keys were first added. Lookup,
// insertion and erasure take constant time; erasing keeps the order of the rest, and a key
// added again after its erasure goes to the end. Assigning to a present key keeps its place.
// Erasing never invalidates an iterator to another entry; an insertion may.
template <typename K, typename V, typename Hash = std::hash<K>,
          typename KeyEqual = std::equal_to<K>>
class OrderedMap {
    struct KeyOfEntry {
        const K& operator()(const std::pair<const K, V>& entry) const { return entry.first; }
    };
    using Table = detail::OrderedHashTable<std::pair<const K, V>, K, KeyOfEntry, Hash, KeyEqual>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using iterator = typename Table::iterator;
    using const_iterator = typename Table::const_iterator;

    OrderedMap() = default;
    OrderedMap(const Hash& hash, const KeyEqual& equal) : _table(hash, equal) {}
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries)
            insert(entry);
    }

    size_type size() const { return _table.size(); }
    bool empty() const { return _table.empty(); }
    iterator begin() { return _table.begin(); }
    iterator end() { return _table.end(); }
    const_iterator begin() const { return _table.begin(); }
    const_iterator end() const { return _table.end(); }

    bool contains(const K& key) const { return _table.contains(key); }
    size_type count(const K& key) const { return _table.count(key); }
    iterator find(const K& key) { return _table.find(key); }
    const_iterator find(const K& key) const { return _table.find(key); }

    // The value under the key; a missing key is an error.
    V& at(const K& key) {
        const auto position = find(key);
        if (position == end())
            throw engine::KeyNotFoundException();
        return position->second;
    }
    const V& at(const K& key) const {
        const auto position = find(key);
        if (position == end())
            throw engine::KeyNotFoundException();
        return position->second;
    }
    // The value under the key, added value-initialised at the end when missing.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Adds (key, V(args...)) at the end unless the key is present; the bool says whether it
    // did. A present key keeps its value and nothing is built.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        return _table.EmplaceIfAbsent(key, std::piecewise_construct, std::forward_as_tuple(key),
                                      std::forward_as_tuple(std::forward<Args>(args)...));
    }
    std::pair<iterator, bool> insert(const value_type& entry) {
        return try_emplace(entry.first, entry.second);
    }
    std::pair<iterator, bool> emplace(const K& key, V value) {
        return try_emplace(key, std::move(value));
    }
    // Sets the value under the key; a new key goes to the end, a present one keeps its place.
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        auto result = try_emplace(key, std::move(value));
        if (!result.second)
            result.first->second = std::move(value);
        return result;
    }

    size_type erase(const K& key) { return _table.erase(key); }
    iterator erase(const_iterator position) { return _table.erase(position); }
    void clear() { _table.clear(); }
    void reserve(size_type count) { _table.reserve(count); }

    // Equal when both hold the same keys with equal values, whatever their order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size())
            return false;
        for (const value_type& entry : a) {
            const auto other = b.find(entry.first);
            if (other == b.end() || !(other->second == entry.second))
                return false;
        }
        return true;
    }

    // The predicate sees each entry as a (key, value) pair.
    template <typename Predicate>
    friend size_type erase_if(OrderedMap& map, Predicate predicate) {
        return map._table.EraseIf(predicate);
    }

private:
    Table _table;
};

}  // namespace KeloUtilities
