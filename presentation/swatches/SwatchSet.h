#pragma once

#include <cstdint>

#include "board/model/SquareGridNeighborDirection.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Sprite.h"

// The sprites of one auto-tiled cell piece: each of a cell's four corners picks its
// sprite (and the sprite's turn) from whether the cell and its eight neighbours are
// filled, so that any set of filled cells gets straight edges, outer and inner corners
// that meet without seams. The kinds of set differ in how many sprites they carry and
// whether they draw the empty side too.
class SwatchSet {
public:
    enum class SwatchCorner : std::int32_t {
        TopLeft = 0,
        TopRight = 1,
        BottomRight = 2,
        BottomLeft = 3
    };
    enum class OuterSwatchCorner : std::int32_t {
        AboveLeft = 0,
        Above = 1,
        AboveRight = 2,
        Right = 3,
        BelowRight = 4,
        Below = 5,
        BelowLeft = 6,
        Left = 7,
    };

    // What a corner piece shows: an empty sprite hides it.
    struct SwatchDisplayInfo {
        engine::Sprite sprite;
        engine::Quaternion rotation = engine::Quaternion::Identity();
    };

    // The eight sprites of one corner, seen as the top-left corner: the previous edge
    // is the one along A (above), the next edge the one along B (to the left).
    struct CornerSprites {
        engine::Sprite outerCornerTexture;
        engine::Sprite innerCornerTexture;
        engine::Sprite previousEdgeIntoStraightTexture;
        engine::Sprite previousEdgeIntoCornerTexture;
        engine::Sprite nextEdgeFromStraightTexture;
        engine::Sprite nextEdgeFromCornerTexture;
        engine::Sprite fullTexture;
        engine::Sprite noTexture;
    };

    // A corner's two edge neighbours and its diagonal, in the top-left corner's frame.
    struct CornerNeighbours {
        bool a = false;
        bool b = false;
        bool d = false;
    };

    virtual ~SwatchSet() = default;

    SwatchDisplayInfo GetInnerSwatchDisplayInfo(SwatchCorner forCorner,
                                                SquareGridNeighborDirection mask) const;
    SwatchDisplayInfo GetOuterSwatchDisplayInfo(OuterSwatchCorner forCorner,
                                                SquareGridNeighborDirection mask) const;

    virtual SwatchDisplayInfo GetInnerSwatchDisplayInfo(SwatchCorner forCorner, bool centre,
                                                        bool left, bool right, bool bottom,
                                                        bool top, bool bottomLeft, bool bottomRight,
                                                        bool topLeft, bool topRight) const = 0;
    virtual SwatchDisplayInfo GetOuterSwatchDisplayInfo(OuterSwatchCorner forCorner, bool centre,
                                                        bool left, bool right, bool bottom,
                                                        bool top, bool bottomLeft, bool bottomRight,
                                                        bool topLeft, bool topRight) const = 0;

protected:
    // A, B and D of a corner (ArgumentException "Unkown swatch corner" for any other value).
    static CornerNeighbours NeighboursOfCorner(SwatchCorner corner, bool left, bool right,
                                               bool bottom, bool top, bool bottomLeft,
                                               bool bottomRight, bool topLeft, bool topRight);
    // The eight-sprite choice for a filled centre: edges by A and B, corners by D.
    static const engine::Sprite& PickFilled(const CornerSprites& sprites, bool a, bool b, bool d);
    [[noreturn]] static void ThrowUnknownCorner();
};
