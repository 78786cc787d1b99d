#pragma once

#include <cstdint>
#include <vector>

#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"

// Mirrors, quarter turns and mask overlays of rectangular arrays, as the match shapes and
// shape selections need them. Each operation returns a new array; the argument is never
// changed. The quarter turns are named for a view with row 0 at the top: on the y-up board
// "clockwise" turns counter-clockwise and the other way round.
class TwoDArrayUtil {
public:
    TwoDArrayUtil() = delete;

    // result[i, j] = input[i, L1 - 1 - j]: on the board, top and bottom exchange.
    template <typename T>
    static Array2D<T> FlipVertically(const Array2D<T>& originalArray) {
        const int l0 = originalArray.Length0();
        const int l1 = originalArray.Length1();
        Array2D<T> result(l0, l1);
        for (int i = 0; i < l0; ++i)
            for (int j = 0; j < l1; ++j)
                result.At(i, j) = originalArray.At(i, l1 - 1 - j);
        return result;
    }

    // result[i, j] = input[L0 - 1 - i, j]: left and right exchange.
    template <typename T>
    static Array2D<T> FlipHorizontally(const Array2D<T>& originalArray) {
        const int l0 = originalArray.Length0();
        const int l1 = originalArray.Length1();
        Array2D<T> result(l0, l1);
        for (int i = 0; i < l0; ++i)
            for (int j = 0; j < l1; ++j)
                result.At(i, j) = originalArray.At(l0 - 1 - i, j);
        return result;
    }

    // Lengths [L1, L0]; result[i, j] = input[j, L1 - 1 - i]. On the y-up board the cell
    // (x, y) moves to (L1 - 1 - y, x): a counter-clockwise quarter turn there.
    template <typename T>
    static Array2D<T> RotateNinetyDegreeClockwise(const Array2D<T>& originalArray) {
        const int l0 = originalArray.Length0();
        const int l1 = originalArray.Length1();
        Array2D<T> result(l1, l0);
        for (int i = 0; i < l1; ++i)
            for (int j = 0; j < l0; ++j)
                result.At(i, j) = originalArray.At(j, l1 - 1 - i);
        return result;
    }

    // Lengths [L1, L0]; result[i, j] = input[L0 - 1 - j, i]. On the y-up board the cell
    // (x, y) moves to (y, L0 - 1 - x): a clockwise quarter turn there.
    template <typename T>
    static Array2D<T> RotateNinetyDegreeCounterClockwise(const Array2D<T>& originalArray) {
        const int l0 = originalArray.Length0();
        const int l1 = originalArray.Length1();
        Array2D<T> result(l1, l0);
        for (int i = 0; i < l1; ++i)
            for (int j = 0; j < l0; ++j)
                result.At(i, j) = originalArray.At(l0 - 1 - j, i);
        return result;
    }

    // The maskee elements under the true cells of the mask, with the mask's origin cell laid
    // on the maskee's origin cell; mask cells beyond the maskee are skipped. Mask order:
    // first index outer, second inner.
    template <typename T>
    static std::vector<T> FilterByMask(const Array2D<T>& maskeeArray, IntVector2 maskeeOrigin,
                                       const Array2D<bool>& maskArray, IntVector2 maskOrigin) {
        std::vector<T> result;
        FilterByMask(maskeeArray, maskeeOrigin, maskArray, maskOrigin, result);
        return result;
    }

    // As above, appending to a list the caller owns and reuses.
    template <typename T>
    static void FilterByMask(const Array2D<T>& maskeeArray, IntVector2 maskeeOrigin,
                             const Array2D<bool>& maskArray, IntVector2 maskOrigin,
                             std::vector<T>& outList) {
        // In 64 bits: a far origin must miss the maskee, not wrap back onto it.
        const std::int64_t offsetX = static_cast<std::int64_t>(maskeeOrigin.x) - maskOrigin.x;
        const std::int64_t offsetY = static_cast<std::int64_t>(maskeeOrigin.y) - maskOrigin.y;
        for (int i = 0; i < maskArray.Length0(); ++i) {
            for (int j = 0; j < maskArray.Length1(); ++j) {
                if (!maskArray.At(i, j))
                    continue;
                const std::int64_t x = offsetX + i;
                const std::int64_t y = offsetY + j;
                if (x < 0 || x >= maskeeArray.Length0() || y < 0 || y >= maskeeArray.Length1())
                    continue;
                outList.push_back(maskeeArray.At(static_cast<int>(x), static_cast<int>(y)));
            }
        }
    }
};
