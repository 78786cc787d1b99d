#pragma once

#include <functional>
#include <ranges>

#include "foundation/collections/OrderedSet.h"

// Conversions of sequences that sit beside the collection extensions.
class Extensions {
public:
    Extensions() = delete;

    // A set of the source's elements under the element type's own equality. It enumerates them
    // in the order they first occur in the source.
    template <typename Range, typename T = std::ranges::range_value_t<const Range&>>
    static KeloUtilities::OrderedSet<T> ToHashSet(const Range& source) {
        return ToHashSet(source, std::hash<T>{}, std::equal_to<T>{});
    }

    // As above, under the given hash and equality.
    template <typename Range, typename Hash, typename KeyEqual,
              typename T = std::ranges::range_value_t<const Range&>>
    static KeloUtilities::OrderedSet<T, Hash, KeyEqual> ToHashSet(const Range& source,
                                                                  const Hash& hash,
                                                                  const KeyEqual& equal) {
        KeloUtilities::OrderedSet<T, Hash, KeyEqual> result(hash, equal);
        for (const auto& element : source)
            result.insert(element);
        return result;
    }
};
