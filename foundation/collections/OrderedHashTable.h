#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace KeloUtilities::detail {

// The common core of OrderedSet and OrderedMap: a hash index over a vector of entries kept
// in insertion order. Lookups probe an open-addressed index of entry positions; erasing
// leaves a hole in the entry vector (skipped by iteration) so that neither the order of the
// rest nor any iterator changes. Holes are squeezed out when the index is rebuilt, which only
// an insertion can trigger. clear() keeps the storage, so a table that is filled and cleared
// every turn stops allocating once it has grown to its working size.
//
// The members use the standard containers' names so that generic code (range-for, the
// collection extensions, erase_if) takes these tables and the standard ones alike.
template <typename Value, typename Key, typename KeyOf, typename Hash, typename KeyEqual>
class OrderedHashTable {
    struct Entry {
        std::size_t hash;
        std::optional<Value> value;  // empty once erased
    };
    using Entries = std::vector<Entry>;

public:
    using key_type = Key;
    using value_type = Value;
    using size_type = std::size_t;
    using hasher = Hash;
    using key_equal = KeyEqual;

    template <bool IS_CONST>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Value;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<IS_CONST, const Value&, Value&>;
        using pointer = std::conditional_t<IS_CONST, const Value*, Value*>;
        using EntriesPointer = std::conditional_t<IS_CONST, const Entries*, Entries*>;

        Iterator() = default;
        Iterator(EntriesPointer entries, std::size_t index) : _entries(entries), _index(index) {
            SkipHoles();
        }
        // A mutable iterator converts to a const one.
        template <bool OTHER_CONST>
        requires(IS_CONST && !OTHER_CONST) Iterator(const Iterator<OTHER_CONST>& other)
            : _entries(other._entries), _index(other._index) {}

        reference operator*() const { return *(*_entries)[_index].value; }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            ++_index;
            SkipHoles();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) {
            return a._index == b._index;
        }

        std::size_t EntryIndex() const { return _index; }

    private:
        friend class OrderedHashTable;
        template <bool>
        friend class Iterator;

        void SkipHoles() {
            while (_entries && _index < _entries->size() && !(*_entries)[_index].value)
                ++_index;
        }

        EntriesPointer _entries = nullptr;
        std::size_t _index = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedHashTable() = default;
    OrderedHashTable(const Hash& hash, const KeyEqual& equal) : _hash(hash), _equal(equal) {}
    OrderedHashTable(const OrderedHashTable&) = default;
    OrderedHashTable(OrderedHashTable&&) noexcept = default;
    // The entries hold const keys and cannot be assigned one by one, so assignment rebuilds.
    OrderedHashTable& operator=(OrderedHashTable other) noexcept {
        Swap(other);
        return *this;
    }

    size_type size() const { return _size; }
    bool empty() const { return _size == 0; }

    iterator begin() { return {&_entries, 0}; }
    iterator end() { return {&_entries, _entries.size()}; }
    const_iterator begin() const { return {&_entries, 0}; }
    const_iterator end() const { return {&_entries, _entries.size()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    iterator find(const Key& key) { return {&_entries, IndexOrEnd(key)}; }
    const_iterator find(const Key& key) const { return {&_entries, IndexOrEnd(key)}; }
    bool contains(const Key& key) const { return FindEntry(key, _hash(key)) >= 0; }
    size_type count(const Key& key) const { return contains(key) ? 1 : 0; }

    // Appends an entry built from valueArgs unless the key is present; the bool says whether
    // it was added. Nothing is built when the key is present.
    template <typename... Args>
    std::pair<iterator, bool> EmplaceIfAbsent(const Key& key, Args&&... valueArgs) {
        const std::size_t hash = _hash(key);
        const std::int64_t found = FindEntry(key, hash);
        if (found >= 0)
            return {iterator(&_entries, static_cast<std::size_t>(found)), false};
        if ((_entries.size() + 1) * 2 > _buckets.size())
            Rebuild(_size + 1);
        const std::size_t index = _entries.size();
        _entries.push_back(Entry{hash, std::nullopt});
        try {
            _entries.back().value.emplace(std::forward<Args>(valueArgs)...);
        } catch (...) {
            _entries.pop_back();
            throw;
        }
        _buckets[FreeBucket(hash)] = static_cast<std::int32_t>(index);
        ++_size;
        return {iterator(&_entries, index), true};
    }

    size_type erase(const Key& key) {
        const std::int64_t found = FindEntry(key, _hash(key));
        if (found < 0)
            return 0;
        EraseEntry(static_cast<std::size_t>(found));
        return 1;
    }
    // Returns the iterator to the entry after the erased one.
    iterator erase(const_iterator position) {
        EraseEntry(position._index);
        return {&_entries, position._index + 1};
    }

    template <typename Predicate>
    size_type EraseIf(Predicate predicate) {
        size_type erased = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].value && predicate(std::as_const(*_entries[i].value))) {
                EraseEntry(i);
                ++erased;
            }
        }
        return erased;
    }

    // Keeps the storage for the next fill.
    void clear() {
        _entries.clear();
        std::fill(_buckets.begin(), _buckets.end(), EMPTY);
        _size = 0;
    }

    void reserve(size_type count) {
        if ((count + 1) * 2 > _buckets.size())
            Rebuild(count);
        _entries.reserve(count);
    }

    void Swap(OrderedHashTable& other) noexcept {
        using std::swap;
        swap(_entries, other._entries);
        swap(_buckets, other._buckets);
        swap(_size, other._size);
        swap(_shift, other._shift);
        swap(_hash, other._hash);
        swap(_equal, other._equal);
    }

private:
    static constexpr std::int32_t EMPTY = -1;
    static constexpr std::int32_t ERASED = -2;
    static constexpr std::size_t MIN_BUCKETS = 8;

    // Fibonacci hashing spreads hash codes that differ only in their low bits (cells hash to
    // 8993 + 23x + y) over the whole index.
    std::size_t HomeBucket(std::size_t hash) const {
        return static_cast<std::size_t>(
            (static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> _shift);
    }

    std::int64_t FindEntry(const Key& key, std::size_t hash) const {
        if (_buckets.empty())
            return -1;
        const std::size_t mask = _buckets.size() - 1;
        // At most half the buckets are ever used, so the probe always meets an empty one.
        for (std::size_t b = HomeBucket(hash);; b = (b + 1) & mask) {
            const std::int32_t slot = _buckets[b];
            if (slot == EMPTY)
                return -1;
            if (slot >= 0) {
                const Entry& entry = _entries[static_cast<std::size_t>(slot)];
                if (entry.hash == hash && _equal(KeyOf{}(*entry.value), key))
                    return slot;
            }
        }
    }

    std::size_t IndexOrEnd(const Key& key) const {
        const std::int64_t found = FindEntry(key, _hash(key));
        return found < 0 ? _entries.size() : static_cast<std::size_t>(found);
    }

    // Erased buckets are not reused, so every entry since the last rebuild owns one bucket and
    // the load test on the entry count also bounds the holes.
    std::size_t FreeBucket(std::size_t hash) const {
        const std::size_t mask = _buckets.size() - 1;
        std::size_t b = HomeBucket(hash);
        while (_buckets[b] != EMPTY)
            b = (b + 1) & mask;
        return b;
    }

    std::size_t BucketOfEntry(std::size_t index) const {
        const std::size_t mask = _buckets.size() - 1;
        std::size_t b = HomeBucket(_entries[index].hash);
        while (_buckets[b] != static_cast<std::int32_t>(index))
            b = (b + 1) & mask;
        return b;
    }

    void EraseEntry(std::size_t index) {
        _buckets[BucketOfEntry(index)] = ERASED;
        _entries[index].value.reset();
        --_size;
    }

    // Squeezes out the holes and sizes the index for `liveCount` entries at a quarter load,
    // so that the next rebuild is as many insertions away as there are entries.
    void Rebuild(std::size_t liveCount) {
        Entries kept;
        kept.reserve(std::max(liveCount, _size));
        for (Entry& entry : _entries)
            if (entry.value)
                kept.push_back(std::move(entry));
        _entries = std::move(kept);

        const std::size_t buckets = std::max(MIN_BUCKETS, std::bit_ceil(4 * (liveCount + 1)));
        _shift = 64 - std::countr_zero(buckets);
        _buckets.assign(buckets, EMPTY);
        for (std::size_t i = 0; i < _entries.size(); ++i)
            _buckets[FreeBucket(_entries[i].hash)] = static_cast<std::int32_t>(i);
    }

    Entries _entries;
    std::vector<std::int32_t> _buckets;
    std::size_t _size = 0;
    int _shift = 64;
    [[no_unique_address]] Hash _hash{};
    [[no_unique_address]] KeyEqual _equal{};
};

}  // namespace KeloUtilities::detail
