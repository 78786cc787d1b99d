#pragma once

#include <cstddef>
#include <functional>

#include "board/level/BoardItemDescriptor.h"

// The description of one board space. It has no fields of its own; equal descriptors have
// the same kind, colour and health.
class BoardSpaceDescriptor final : public BoardItemDescriptor {
public:
    BoardSpaceDescriptor() : BoardSpaceDescriptor(BoardItemType::None) {}
    explicit BoardSpaceDescriptor(BoardItemType type) : BoardItemDescriptor(type) {}

    ItemType ThisItemType() const override { return ItemType::BoardSpace; }
    bool Equals(const BoardItemDescriptor& other) const override;
    // ((17 * 23 + kind) * 23 + colour) * 23 + health, wrapping.
    int GetHashCode() const override;

    friend bool operator==(const BoardSpaceDescriptor& a, const BoardSpaceDescriptor& b) {
        return a.Equals(b);
    }
};

template <>
struct std::hash<BoardSpaceDescriptor> {
    std::size_t operator()(const BoardSpaceDescriptor& value) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned int>(value.GetHashCode()));
    }
};
