#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <utility>

#include "engine/core/Exceptions.h"

namespace KeloUtilities {

// A fixed-capacity first-in-first-out queue that overwrites its oldest entry when a push
// finds it full: the last Capacity() pushes are kept. Not thread-safe.
template <typename T>
class RingBuffer {
public:
    class Iterator;

    // A negative capacity is an ArgumentOutOfRangeException. A buffer of capacity 0 can hold
    // nothing: its first Push is an IndexOutOfRangeException.
    explicit RingBuffer(int capacity) : _capacity(CheckedCapacity(capacity)) {
        _backing = std::make_unique<T[]>(static_cast<std::size_t>(_capacity));
    }

    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    int Capacity() const { return _capacity; }
    int Count() const { return _queueCount; }
    bool IsSynchronized() const { return false; }
    // No object guards the buffer; callers on several threads bring their own lock.
    const void* SyncRoot() const { return nullptr; }

    void Push(T value) {
        if (_capacity == 0)
            throw engine::IndexOutOfRangeException("A ring buffer of capacity 0 holds nothing.");
        Slot(NextInsertIdx()) = std::move(value);
        if (_queueCount < _capacity)
            ++_queueCount;
        else
            _queueStart = (_queueStart + 1) % _capacity;
    }

    // Removes and gives the oldest entry; its slot is cleared so it holds no stale value.
    T Pop() {
        if (_queueCount == 0)
            throw engine::InvalidOperationException("Tried to pop from empty queue");
        T value = std::exchange(Slot(_queueStart), T{});
        _queueStart = (_queueStart + 1) % _capacity;
        --_queueCount;
        return value;
    }

    const T& Peek() const {
        if (_queueCount == 0)
            throw engine::InvalidOperationException("Tried to peek in empty queue");
        return Slot(_queueStart);
    }

    // Empties the buffer and resets every slot; the start slot stays where it is.
    void Clear() {
        for (int i = 0; i < _capacity; ++i)
            Slot(i) = T{};
        _queueCount = 0;
    }

    // Writes the entries, oldest first, from array[index] on. A negative index is an
    // ArgumentOutOfRangeException, too little room after it an ArgumentException; either
    // way nothing is written.
    void CopyTo(std::span<T> array, int index) const {
        if (index < 0)
            throw engine::ArgumentOutOfRangeException("index", "Non-negative number required.");
        if (static_cast<std::size_t>(index) + static_cast<std::size_t>(_queueCount) > array.size())
            throw engine::ArgumentException(
                "Destination array was not long enough. Check the destination index, length, and "
                "the array's lower bounds.",
                "array");
        std::size_t position = static_cast<std::size_t>(index);
        for (const T& value : *this)
            array[position++] = value;
    }

    // Walks the entries oldest first. The count is read at every step, so a walk sees pushes
    // and pops made while it runs.
    Iterator begin() const { return Iterator(this, 0); }
    std::default_sentinel_t end() const { return {}; }

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using iterator_category = std::input_iterator_tag;

        Iterator() = default;

        const T& operator*() const {
            return _buffer->Slot((_buffer->_queueStart + _index) % _buffer->_capacity);
        }
        Iterator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) {
            return it._index >= it._buffer->Count();
        }

    private:
        friend class RingBuffer;
        Iterator(const RingBuffer* buffer, int index) : _buffer(buffer), _index(index) {}

        const RingBuffer* _buffer = nullptr;
        int _index = 0;
    };

private:
    static int CheckedCapacity(int capacity) {
        if (capacity < 0)
            throw engine::ArgumentOutOfRangeException("capacity", "Non-negative number required.");
        return capacity;
    }

    int NextInsertIdx() const { return (_queueStart + _queueCount) % _capacity; }
    T& Slot(int slot) { return _backing[static_cast<std::size_t>(slot)]; }
    const T& Slot(int slot) const { return _backing[static_cast<std::size_t>(slot)]; }

    std::unique_ptr<T[]> _backing;
    int _queueStart = 0;
    int _queueCount = 0;
    int _capacity = 0;
};

}  // namespace KeloUtilities
