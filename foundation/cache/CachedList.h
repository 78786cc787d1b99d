#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "foundation/cache/CachedValue.h"
#include "foundation/cache/JsonList.h"
#include "foundation/json/JsonSerializer.h"

// A list kept under one key of the preference store as {"list":[..]}.
//
// Every member, readers included, first loads the stored text if that has not
// been done, so the store is read on first use and never again. Every change
// then rewrites the whole list; an index or count out of range throws before
// anything changes or is saved.
template <class T>
class CachedList : public CachedValue<> {
public:
    using List = std::vector<T>;
    using const_reference = typename List::const_reference;
    using const_iterator = typename List::const_iterator;

    explicit CachedList(std::string cacheID, bool isEncrypted = false)
        : CachedValue<>(std::move(cacheID), isEncrypted) {}

    const_reference At(std::size_t index) {
        const List& list = Live();
        RequireIndex(index, list.size());
        return list[index];
    }
    void Set(std::size_t index, T item) {
        List& list = Live();
        RequireIndex(index, list.size());
        list[index] = std::move(item);
        SaveToDisk();
    }
    // The index of the first equal element, or -1.
    int IndexOf(const T& item) {
        const List& list = Live();
        const auto found = std::find(list.begin(), list.end(), item);
        return found == list.end() ? -1 : static_cast<int>(found - list.begin());
    }
    // `index` may be Count(), to append.
    void Insert(std::size_t index, T item) {
        List& list = Live();
        RequireInsertIndex(index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
        SaveToDisk();
    }
    void RemoveAt(std::size_t index) {
        List& list = Live();
        RequireIndex(index, list.size());
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        SaveToDisk();
    }
    std::size_t Count() { return Live().size(); }
    bool IsReadOnly() const { return false; }
    void Add(T item) {
        Live().push_back(std::move(item));
        SaveToDisk();
    }
    void Clear() {
        Live().clear();
        SaveToDisk();
    }
    bool Contains(const T& item) { return IndexOf(item) >= 0; }
    // Copies the elements into `array` from `arrayIndex` on; too little room is
    // an engine::ArgumentException and nothing is copied.
    void CopyTo(std::span<T> array, std::size_t arrayIndex) {
        const List& list = Live();
        if (arrayIndex > array.size() || array.size() - arrayIndex < list.size()) {
            throw engine::ArgumentException(
                "Destination array was not long enough. Check the destination index, length, "
                "and the array's lower bounds.",
                "destinationArray");
        }
        std::copy(list.begin(), list.end(),
                  array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }
    // Removes the first equal element; saves only when there was one.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }

    // Appends the elements in order (the list's own elements too).
    template <class Range>
    void AddRange(Range&& collection) {
        InsertRange(Count(), std::forward<Range>(collection));
    }
    template <class Range>
    void InsertRange(std::size_t startIdx, Range&& toInsert) {
        List& list = Live();
        RequireInsertIndex(startIdx, list.size());
        // A copy first: the range may be this list itself.
        const List items(std::begin(toInsert), std::end(toInsert));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(startIdx), items.begin(),
                    items.end());
        SaveToDisk();
    }
    void RemoveRange(std::size_t startIdx, std::size_t count) {
        List& list = Live();
        if (startIdx > list.size() || list.size() - startIdx < count) {
            throw engine::ArgumentException(
                "Offset and length were out of bounds for the array or count is greater than the "
                "number of elements from index to the end of the source collection.");
        }
        const auto first = list.begin() + static_cast<std::ptrdiff_t>(startIdx);
        list.erase(first, first + static_cast<std::ptrdiff_t>(count));
        SaveToDisk();
    }
    List ToArray() { return Live(); }

    const_iterator begin() { return std::as_const(Live()).begin(); }
    const_iterator end() { return std::as_const(Live()).end(); }

protected:
    bool TryParseValueFromCacheString(const std::string& cacheString) override {
        CachedJsonList parsed;
        JsonSerializer::FromJsonOverwrite(cacheString, parsed);
        _jsonList = std::move(parsed);
        return true;
    }
    void SetValueToDefault() override { _jsonList = CachedJsonList{}; }
    // Loads first, like every member: saving before any read must not replace
    // the stored list with an empty one.
    std::string GetCacheStringFromValue() override {
        Live();
        return JsonSerializer::ToJson(*_jsonList);
    }

private:
    class CachedJsonList : public JsonList<T> {};

    static void RequireIndex(std::size_t index, std::size_t size) {
        if (index >= size) {
            throw engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        }
    }
    static void RequireInsertIndex(std::size_t index, std::size_t size) {
        if (index > size)
            throw engine::ArgumentOutOfRangeException(
                "index", "Index must be within the bounds of the List.");
    }

    List& Live() {
        LoadFromDisk(false);
        return _jsonList->list;
    }

    std::optional<CachedJsonList> _jsonList;
};
