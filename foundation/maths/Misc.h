#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "foundation/text/EnumUtils.h"

namespace KeloUtilities::Maths {

// A weight for SampleWeighted: an integer for each element.
template <typename Weight, typename T>
concept WeightFunction = requires(Weight& weight, const T& element) {
    { weight(element) } -> std::convertible_to<int>;
};

// Random sampling and integer helpers. Random choices draw from the engine's shared generator
// in a fixed order, so a seeded generator repeats them.
class Misc {
public:
    Misc() = delete;

    // Up to `count` distinct elements drawn without replacement, in the order drawn. Each
    // draw takes one value r in [0, 1] and walks the elements not yet drawn, each owning the
    // slice of [0, 1] that its weight is of the remaining total; r on a boundary between two
    // slices goes to the earlier one. Weights are asked afresh on every draw. An element with
    // weight 0 owns no slice and is never drawn. Equal elements count as one element: once
    // drawn, every place that holds it is skipped, and the sample ends when none is left.
    // Elements left whose weights total 0 or less are an ArgumentException.
    template <typename List, WeightFunction<typename List::value_type> Weight>
    static std::vector<typename List::value_type> SampleWeighted(const List& list, int count,
                                                                 Weight&& weight) {
        using T = typename List::value_type;
        std::vector<T> selected;
        const auto isSelected = [&selected](const T& element) {
            return std::find(selected.begin(), selected.end(), element) != selected.end();
        };
        const int available = static_cast<int>(std::size(list));
        for (int draw = 0; draw < std::min(count, available); ++draw) {
            // 64 bits so that many large weights cannot overflow the sum.
            long long total = 0;
            bool anyLeft = false;
            for (const T& element : list) {
                if (isSelected(element))
                    continue;
                anyLeft = true;
                total += static_cast<int>(weight(element));
            }
            // A list with repeats runs out of elements before count reaches its size.
            if (!anyLeft)
                break;
            if (total <= 0)
                throw engine::ArgumentException("Weights must sum to a number greater than zero.");
            const float r = engine::Random::Value();
            long long cumulative = 0;
            for (const T& element : list) {
                if (isSelected(element))
                    continue;
                const int elementWeight = static_cast<int>(weight(element));
                const long long next = cumulative + elementWeight;
                if (elementWeight > 0 && Fraction(cumulative, total) <= r &&
                    r <= Fraction(next, total)) {
                    selected.push_back(element);
                    break;
                }
                cumulative = next;
            }
        }
        return selected;
    }

    // The first element of SampleWeighted(list, 1, weight); an empty list is an
    // InvalidOperationException.
    template <typename List, typename Weight>
    static typename List::value_type SampleWeighted(const List& list, Weight&& weight) {
        const auto sampled = SampleWeighted(list, 1, weight);
        if (sampled.empty())
            throw engine::InvalidOperationException("Sequence contains no elements");
        return sampled.front();
    }

    // One declared member of T, by one integer draw over the member list (members sharing a
    // value are listed, and so drawn, once per name).
    template <RegisteredEnum T>
    static T RandomEnum() {
        const std::vector<T> values = EnumUtils::GetValues<T>();
        return values[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(values.size())))];
    }

    // Folds value back and forth over [0, length - 1]: for length 4, the values 0, 1, 2, ...
    // give 0, 1, 2, 3, 2, 1, 0, 1, ... Negative values give negative results; length 1 gives
    // 0 for every value.
    static int PingPongInt(int value, int length);

private:
    static float Fraction(long long part, long long total) {
        return static_cast<float>(part) / static_cast<float>(total);
    }
};

}  // namespace KeloUtilities::Maths
