#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "foundation/text/EnumNames.h"

// The serialisable description of one board item: what level content stores per cell and
// what the rules hand the item factory when they make an item (new davi, power-ups). The
// concrete descriptors are plain values; they compare by value and hash the fields they
// compare, starting at 17 and taking hash * 23 + field per field in wrapping 32-bit maths.
class BoardItemDescriptor {
public:
    enum class ItemType : int { None = 0, Diz = 1, Tile = 2, BoardSpace = 3 };

    virtual ~BoardItemDescriptor() = default;

    // "[{0}Descriptor: Type={1}]": the item family and the kind's name.
    virtual std::string ToString() const;
    virtual ItemType ThisItemType() const = 0;
    // Copies painted name, kind, colour and health.
    virtual void CopyFrom(const BoardItemDescriptor& otherDescriptor);
    // True for a descriptor of exactly the same concrete type with equal compared fields.
    virtual bool Equals(const BoardItemDescriptor& other) const = 0;
    virtual int GetHashCode() const = 0;

    // The item's name in the level editor's palette; the game never reads it.
    const std::string& PaintedTypeName() const { return _paintedTypeName; }
    void SetPaintedTypeName(std::string paintedTypeName) {
        _paintedTypeName = std::move(paintedTypeName);
    }

    BoardItemType boardItemType = BoardItemType::None;
    // Random is replaced by a colour of the level when the item is made.
    DizColor color = DizColor::None;
    // Hits the item takes before it breaks, for the kinds that take several.
    int health = 0;

protected:
    explicit BoardItemDescriptor(BoardItemType type) : boardItemType(type) {}
    BoardItemDescriptor(const BoardItemDescriptor&) = default;
    BoardItemDescriptor& operator=(const BoardItemDescriptor&) = default;

    // One step of the descriptor hash, wrapping like the 32-bit integers it stands for.
    static constexpr std::uint32_t HashStep(std::uint32_t hash, std::int32_t field) {
        return hash * 23u + static_cast<std::uint32_t>(field);
    }
    static constexpr std::uint32_t HASH_SEED = 17u;

private:
    std::string _paintedTypeName;
};

template <>
struct KeloUtilities::EnumNames<BoardItemDescriptor::ItemType> {
    using T = BoardItemDescriptor::ItemType;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::None, "None"},
        E{T::Diz, "Diz"},
        E{T::Tile, "Tile"},
        E{T::BoardSpace, "BoardSpace"},
    };
};
