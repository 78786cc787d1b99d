#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <list>
#include <numeric>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "foundation/extensions/RemoveNullSequences.h"

namespace KeloUtilities {

// Generic operations on lists, collections and dictionaries; the first argument is the
// collection extended, worked on in place unless a new one is returned. Random choices draw
// from the engine's shared generator, and how many draws are made, in which order, is fixed:
// a caller that seeds the generator gets the same result again.
//
// "List" means a random-access sequence (std::vector, std::deque, std::array), "dictionary"
// a map with try_emplace (std::map, std::unordered_map, OrderedMap), "collection" a sequence
// or a set.
class CollectionsExtensions {
public:
    CollectionsExtensions() = delete;

    template <typename T>
    using GetSortValueDelegate = std::function<float(const T&)>;

    // The element at one random position, or the default value without a draw when empty.
    template <typename List>
    static typename List::value_type RandomElement(const List& collection) {
        const int count = Count(collection);
        if (count <= 0)
            return typename List::value_type{};
        return collection[static_cast<std::size_t>(engine::Random::Range(0, count))];
    }

    // numElements elements at distinct random positions. The positions come from a shuffle of
    // all of them, so count - 1 draws are made whatever numElements is.
    template <typename List>
    static std::vector<typename List::value_type> RandomElements(const List& collection,
                                                                 int numElements) {
        const int count = Count(collection);
        if (count < numElements)
            throw engine::ArgumentException(
                "Can't select more random elements than size of collection");
        if (numElements < 0)
            throw engine::ArgumentOutOfRangeException("numElements",
                                                      "Non-negative number required.");
        std::vector<int> positions(static_cast<std::size_t>(count));
        std::iota(positions.begin(), positions.end(), 0);
        Shuffle(positions);
        std::vector<typename List::value_type> result;
        result.reserve(static_cast<std::size_t>(numElements));
        for (int i = 0; i < numElements; ++i)
            result.push_back(
                collection[static_cast<std::size_t>(positions[static_cast<std::size_t>(i)])]);
        return result;
    }

    // Shuffles in place from the back: for n = count down to 2, draw k in [0, n) and exchange
    // positions n - 1 and k.
    template <typename List>
    static void Shuffle(List& iList) {
        int n = Count(iList);
        while (n > 1) {
            const int k = engine::Random::Range(0, n);
            --n;
            using std::swap;
            swap(iList[static_cast<std::size_t>(n)], iList[static_cast<std::size_t>(k)]);
        }
    }

    // Removes the element at index and returns it; a bad index fails before anything changes.
    template <typename List>
    static typename List::value_type RemoveAndGet(List& list, int index) {
        if (index < 0 || index >= Count(list))
            throw engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        const auto position = list.begin() + index;
        typename List::value_type value = std::move(*position);
        list.erase(position);
        return value;
    }

    // Adds the pair unless the key is present; a present key keeps its value.
    template <typename Dictionary>
    static bool TryAdd(Dictionary& dictionary, const typename Dictionary::key_type& keyToAdd,
                       typename Dictionary::mapped_type valueToAdd) {
        return dictionary.try_emplace(keyToAdd, std::move(valueToAdd)).second;
    }

    // Adds the item (at the end of a sequence) unless the collection already holds an equal one.
    template <typename Collection>
    static bool TryAddUnique(Collection& collection,
                             const typename Collection::value_type& itemToTryAdd) {
        if constexpr (IsSetLike<Collection>) {
            return collection.insert(itemToTryAdd).second;
        } else {
            if (std::find(collection.begin(), collection.end(), itemToTryAdd) != collection.end())
                return false;
            collection.push_back(itemToTryAdd);
            return true;
        }
    }

    // TryAddUnique of each element in order, so repeats among them are added once.
    template <typename Collection, typename Range>
    static void AddRangeUnique(Collection& collection, const Range& collectionToAdd) {
        for (const auto& item : collectionToAdd)
            TryAddUnique(collection, item);
    }

    // Appends the item to the key's collection, made empty first when the key has none.
    template <typename Dictionary, typename Item>
    static void AddItem(Dictionary& dictionary, const typename Dictionary::key_type& key,
                        Item&& item) {
        auto& values = dictionary[key];
        if constexpr (requires { values.push_back(std::forward<Item>(item)); }) {
            values.push_back(std::forward<Item>(item));
        } else {
            values.insert(std::forward<Item>(item));
        }
    }

    // func of each element, called in index order.
    template <typename List, typename Func>
    static auto Map(const List& input, Func&& func) {
        using Result = std::decay_t<std::invoke_result_t<Func&, const typename List::value_type&>>;
        std::vector<Result> result;
        result.reserve(std::size(input));
        for (const auto& element : input)
            result.push_back(std::invoke(func, element));
        return result;
    }

    // Index of the element with the greatest sort value, the lowest index on ties; -1 when
    // empty. The sort value is asked once per element.
    template <typename List, typename GetSortValue>
    static int FindHighest(const List& list, GetSortValue&& getSortValueDelegate) {
        int bestIndex = -1;
        float bestValue = 0.0f;
        int index = 0;
        for (const auto& element : list) {
            const float value = std::invoke(getSortValueDelegate, element);
            if (bestIndex == -1 || value > bestValue) {
                bestIndex = index;
                bestValue = value;
            }
            ++index;
        }
        return bestIndex;
    }

    // Key of the entry whose value sorts highest, the first met on ties; the default key when
    // empty or when no value exceeds the lowest finite float.
    template <typename Dictionary, typename GetSortValue>
    static typename Dictionary::key_type FindKeyWithHighestValue(
        const Dictionary& dictionary, GetSortValue&& getSortValueDelegate) {
        typename Dictionary::key_type bestKey{};
        float bestValue = std::numeric_limits<float>::lowest();
        for (const auto& [key, value] : dictionary) {
            const float sortValue = std::invoke(getSortValueDelegate, value);
            if (sortValue > bestValue) {
                bestKey = key;
                bestValue = sortValue;
            }
        }
        return bestKey;
    }

    // The first occurrence of each distinct element, in the order of first occurrence.
    template <typename T>
    static std::vector<T> CopyWithoutDuplicates(const std::vector<T>& oldList) {
        std::vector<T> result;
        if constexpr (IsHashable<T>) {
            std::unordered_set<T> seen;
            for (const T& element : oldList)
                if (seen.insert(element).second)
                    result.push_back(element);
        } else {
            for (const T& element : oldList)
                if (std::find(result.begin(), result.end(), element) == result.end())
                    result.push_back(element);
        }
        return result;
    }

    // Lazy walks that yield the non-null values and drop the null ones; see
    // RemoveNullSequences.h for when each form removes.
    template <typename T>
    static LinkedListRemoveNullSequence<T> EnumerateRemoveNull(std::list<T>& linkedList) {
        return LinkedListRemoveNullSequence<T>(linkedList);
    }
    template <typename Dictionary>
    requires requires { typename Dictionary::mapped_type; }
    static DictionaryRemoveNullSequence<Dictionary> EnumerateRemoveNull(Dictionary& dictionary) {
        return DictionaryRemoveNullSequence<Dictionary>(dictionary);
    }
    template <typename Collection>
    requires(!requires {
        typename Collection::mapped_type;
    }) static CollectionRemoveNullSequence<Collection> EnumerateRemoveNull(Collection& collection) {
        return CollectionRemoveNullSequence<Collection>(collection);
    }

private:
    template <typename C>
    static constexpr bool IsSetLike = requires(C& c, const typename C::value_type& v) {
        typename C::key_type;
        { c.insert(v).second } -> std::convertible_to<bool>;
    };

    template <typename T>
    static constexpr bool IsHashable = requires(const T& v) {
        { std::hash<T>{}(v) } -> std::convertible_to<std::size_t>;
    };

    template <typename C>
    static int Count(const C& collection) {
        const auto size = std::size(collection);
        if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw engine::ArgumentOutOfRangeException("collection", "The collection is too large.");
        return static_cast<int>(size);
    }
};

}  // namespace KeloUtilities
