#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"

// A rectangular two-dimensional array with lengths L0 (first index) and L1 (second index).
// When it holds board data the first index is the column x and the second the row y,
// counted upward. Elements are stored with the second index running fastest, so the cell
// (i, j) sits at i * L1 + j. Every access is bounds-checked.
template <typename T>
class Array2D {
public:
    Array2D() = default;
    // Every element value-initialised.
    Array2D(int length0, int length1)
        : _length0(CheckedLength(length0, "length0")),
          _length1(CheckedLength(length1, "length1")),
          _cells(Count(length0, length1)) {}
    Array2D(int length0, int length1, const T& fill)
        : _length0(CheckedLength(length0, "length0")),
          _length1(CheckedLength(length1, "length1")),
          _cells(Count(length0, length1), Cell{fill}) {}
    // One inner list per value of the first index: {{a00, a01}, {a10, a11}, {a20, a21}} has
    // L0 = 3 and L1 = 2. The inner lists must all be as long.
    Array2D(std::initializer_list<std::initializer_list<T>> byFirstIndex)
        : _length0(static_cast<int>(byFirstIndex.size())),
          _length1(byFirstIndex.size() == 0 ? 0 : static_cast<int>(byFirstIndex.begin()->size())) {
        _cells.reserve(byFirstIndex.size() * static_cast<std::size_t>(_length1));
        for (const auto& inner : byFirstIndex) {
            if (static_cast<int>(inner.size()) != _length1)
                throw engine::ArgumentException("Every inner list must have the same length.",
                                                "byFirstIndex");
            for (const T& value : inner)
                _cells.push_back(Cell{value});
        }
    }

    int Length0() const { return _length0; }
    int Length1() const { return _length1; }
    // The length of dimension 0 or 1.
    int GetLength(int dimension) const {
        if (dimension == 0)
            return _length0;
        if (dimension == 1)
            return _length1;
        throw engine::IndexOutOfRangeException();
    }
    bool IsInRange(int i, int j) const { return i >= 0 && i < _length0 && j >= 0 && j < _length1; }

    T& At(int i, int j) { return _cells[Offset(i, j)].value; }
    const T& At(int i, int j) const { return _cells[Offset(i, j)].value; }

    friend bool operator==(const Array2D& a, const Array2D& b) = default;

private:
    // A wrapper, so that Array2D<bool> hands out real references, unlike std::vector<bool>.
    struct Cell {
        T value{};
        friend bool operator==(const Cell& a, const Cell& b) = default;
    };

    static int CheckedLength(int length, const char* name) {
        if (length < 0)
            throw engine::ArgumentOutOfRangeException(name,
                                                      "Array dimensions must be non-negative.");
        return length;
    }
    static std::size_t Count(int length0, int length1) {
        return static_cast<std::size_t>(length0) * static_cast<std::size_t>(length1);
    }
    std::size_t Offset(int i, int j) const {
        if (!IsInRange(i, j))
            throw engine::IndexOutOfRangeException();
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(_length1) +
               static_cast<std::size_t>(j);
    }

    int _length0 = 0;
    int _length1 = 0;
    std::vector<Cell> _cells;
};
