#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <utility>

#include "foundation/collections/OrderedHashTable.h"

namespace KeloUtilities {

// A hash set that enumerates its elements in the order they were first added. Lookup,
// insertion and erasure take constant time; erasing keeps the order of the rest, and an
// element added again after its erasure goes to the end. Erasing never invalidates an
// iterator to another element; an insertion may.
template <typename T, typename Hash = std::hash<T>, typename KeyEqual = std::equal_to<T>>
class OrderedSet {
    struct Identity {
        const T& operator()(const T& value) const { return value; }
    };
    using Table = detail::OrderedHashTable<T, T, Identity, Hash, KeyEqual>;

public:
    using key_type = T;
    using value_type = T;
    using size_type = std::size_t;
    // Elements are keys: they are never handed out for writing.
    using iterator = typename Table::const_iterator;
    using const_iterator = typename Table::const_iterator;

    OrderedSet() = default;
    OrderedSet(const Hash& hash, const KeyEqual& equal) : _table(hash, equal) {}
    OrderedSet(std::initializer_list<T> values) {
        for (const T& value : values)
            insert(value);
    }

    size_type size() const { return _table.size(); }
    bool empty() const { return _table.empty(); }
    const_iterator begin() const { return _table.begin(); }
    const_iterator end() const { return _table.end(); }

    bool contains(const T& value) const { return _table.contains(value); }
    size_type count(const T& value) const { return _table.count(value); }
    const_iterator find(const T& value) const { return _table.find(value); }

    // Adds the value at the end unless an equal one is present; the bool says whether it did.
    std::pair<const_iterator, bool> insert(const T& value) {
        return _table.EmplaceIfAbsent(value, value);
    }
    std::pair<const_iterator, bool> insert(T&& value) {
        return _table.EmplaceIfAbsent(value, std::move(value));
    }

    size_type erase(const T& value) { return _table.erase(value); }
    const_iterator erase(const_iterator position) { return _table.erase(position); }
    void clear() { _table.clear(); }
    void reserve(size_type count) { _table.reserve(count); }

    // Equal when both hold the same elements, whatever their order.
    friend bool operator==(const OrderedSet& a, const OrderedSet& b) {
        if (a.size() != b.size())
            return false;
        for (const T& value : a)
            if (!b.contains(value))
                return false;
        return true;
    }

    template <typename Predicate>
    friend size_type erase_if(OrderedSet& set, Predicate predicate) {
        return set._table.EraseIf(predicate);
    }

private:
    Table _table;
};

}  // namespace KeloUtilities
