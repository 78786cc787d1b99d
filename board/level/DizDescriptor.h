#pragma once

#include <cstddef>
#include <functional>

#include "board/level/BoardItemDescriptor.h"
#include "board/model/DizDirection.h"

// The description of one diz. Equal descriptors have the same kind, colour, health and
// direction; the painted name and the two editor flags do not take part.
class DizDescriptor final : public BoardItemDescriptor {
public:
    DizDescriptor() : DizDescriptor(BoardItemType::None) {}
    explicit DizDescriptor(BoardItemType type) : BoardItemDescriptor(type) {}
    DizDescriptor(BoardItemType type, DizColor dizColor) : BoardItemDescriptor(type) {
        color = dizColor;
    }

    ItemType ThisItemType() const override { return ItemType::Diz; }
    // Also copies the editor flags and the direction; `otherDescriptor` must be a diz
    // descriptor (ArgumentException otherwise).
    void CopyFrom(const BoardItemDescriptor& otherDescriptor) override;
    bool Equals(const BoardItemDescriptor& other) const override;
    // ((((17 * 23 + kind) * 23 + colour) * 23 + health) * 23 + direction), wrapping.
    int GetHashCode() const override;

    // Level-editor flags stored with the level; the game never reads them.
    bool UsesBasicColors() const { return _usesBasicColors; }
    bool UsesRandomColors() const { return _usesRandomColors; }
    void SetUsesBasicColors(bool value) { _usesBasicColors = value; }
    void SetUsesRandomColors(bool value) { _usesRandomColors = value; }

    friend bool operator==(const DizDescriptor& a, const DizDescriptor& b) { return a.Equals(b); }

    // The attack direction of meteor davi.
    DizDirection direction = DizDirection::None;

private:
    bool _usesBasicColors = true;
    bool _usesRandomColors = true;
};

template <>
struct std::hash<DizDescriptor> {
    std::size_t operator()(const DizDescriptor& value) const noexcept {
        return static_cast<std::size_t>(static_cast<unsigned int>(value.GetHashCode()));
    }
};
