#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"

namespace KeloUtilities::Combinatorics {

// Reordering by index, and enumeration of the combinations and permutations of a list. The
// enumerations hand the same result array to every call of the action, overwritten in place
// between calls, so they allocate nothing per result; an action that keeps a result copies it.
class CombinatoricsUtilities {
public:
    CombinatoricsUtilities() = delete;

    static inline const std::string errorMessageValueLessThanZero =
        "Value must be greater than zero, if specified.";
    static inline const std::string errorMessagesIndicesListInvalidSize =
        "List of indices must have same size as list of elements.";

    template <typename T>
    using ResultAction = std::function<void(const std::vector<T>&)>;

    // r[i] = list[indices[i]]. Lists of different sizes are an ArgumentException naming
    // "indices"; an index outside the list an ArgumentOutOfRangeException.
    template <typename T>
    static std::vector<T> Permute(const std::vector<T>& list, const std::vector<int>& indices) {
        if (indices.size() != list.size())
            throw engine::ArgumentException(errorMessagesIndicesListInvalidSize, "indices");
        std::vector<T> result;
        result.reserve(list.size());
        for (const int index : indices)
            result.push_back(At(list, index));
        return result;
    }

    // Calls action once for every combination of resultSize elements (the list's size when
    // not given). Each result lists elements in decreasing list order, strictly without
    // repetition (for A, B, C and 2: (B, A), (C, A), (C, B)) and allowing an element again
    // with it ((A, A), (B, A), (B, B), (C, A), (C, B), (C, C)); position 0 varies slowest.
    // Without repetition, a size beyond the list's gives no combination.
    template <typename T>
    static void GetCombinations(const std::vector<T>& list,
                                const std::type_identity_t<ResultAction<T>>& action,
                                std::optional<int> resultSize = std::nullopt,
                                bool withRepetition = false) {
        const int size = CheckedSize(list.size(), action, resultSize);
        const int count = static_cast<int>(list.size());
        const auto start = [&](int position) { return withRepetition ? -1 : size - position - 2; };
        std::vector<int> index(static_cast<std::size_t>(size));
        for (int position = 0; position < size; ++position)
            Index(index, position) = start(position);
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(size));
        for (int position = 0; position != -1;) {
            int& current = Index(index, position);
            ++current;
            const int limit =
                position == 0 ? count : Index(index, position - 1) + (withRepetition ? 1 : 0);
            // Reaching or passing the limit: a size beyond the list's starts past it.
            if (current >= limit) {
                current = start(position);
                --position;
                continue;
            }
            Place(result, position, At(list, current));
            if (position == size - 1)
                action(result);
            else
                ++position;
        }
    }

    // Calls action once for every sequence of resultSize elements (the list's size when not
    // given), in odometer order: the last position varies fastest, list order within each
    // position. With repetition every sequence of list elements comes (count to the power
    // size calls); without, every ordering of distinct list positions (for A, B, C and 2:
    // AB, AC, BA, BC, CA, CB), and none when the size exceeds the list's.
    template <typename T>
    static void GetPermutations(const std::vector<T>& list,
                                const std::type_identity_t<ResultAction<T>>& action,
                                std::optional<int> resultSize = std::nullopt,
                                bool withRepetition = false) {
        const int size = CheckedSize(list.size(), action, resultSize);
        const int count = static_cast<int>(list.size());
        if (!withRepetition && size > count)
            return;
        std::vector<int> index(static_cast<std::size_t>(size), -1);
        std::vector<bool> used(static_cast<std::size_t>(count), false);
        const auto isUsed = [&](int listIndex) {
            return !withRepetition && listIndex < count &&
                   used[static_cast<std::size_t>(listIndex)];
        };
        const auto setUsed = [&](int listIndex, bool value) {
            if (!withRepetition && listIndex >= 0)
                used[static_cast<std::size_t>(listIndex)] = value;
        };
        std::vector<T> result;
        result.reserve(static_cast<std::size_t>(size));
        for (int position = 0; position != -1;) {
            int& current = Index(index, position);
            setUsed(current, false);
            do {
                ++current;
            } while (isUsed(current));
            if (current >= count) {
                current = -1;
                --position;
                continue;
            }
            setUsed(current, true);
            Place(result, position, At(list, current));
            if (position == size - 1)
                action(result);
            else
                ++position;
        }
    }

private:
    // The result size after the argument checks. With no size given and an empty list there
    // is no first position to fill: an IndexOutOfRangeException.
    template <typename Action>
    static int CheckedSize(std::size_t listSize, const Action& action,
                           std::optional<int> resultSize) {
        if (!action)
            throw engine::ArgumentNullException("action");
        if (resultSize && *resultSize <= 0)
            throw engine::ArgumentException(errorMessageValueLessThanZero, "resultSize");
        const int size = resultSize.value_or(static_cast<int>(listSize));
        if (size == 0)
            throw engine::IndexOutOfRangeException();
        return size;
    }

    static int& Index(std::vector<int>& index, int position) {
        return index[static_cast<std::size_t>(position)];
    }

    template <typename T>
    static const T& At(const std::vector<T>& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw engine::ArgumentOutOfRangeException(
                "index",
                "Index was out of range. Must be non-negative and less than the size of the "
                "collection.");
        return list[static_cast<std::size_t>(index)];
    }

    // Positions fill front to back, so a position is either held already or the next one.
    template <typename T>
    static void Place(std::vector<T>& result, int position, const T& element) {
        if (static_cast<std::size_t>(position) < result.size())
            result[static_cast<std::size_t>(position)] = element;
        else
            result.push_back(element);
    }
};

}  // namespace KeloUtilities::Combinatorics
