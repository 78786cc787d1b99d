/*
 * Checks which sprite and rotation the swatch sets return for a corner of a cell, given a mask of
 * filled neighbours. The sets are filled with sprites whose texture paths spell out their role,
 * and their corner where each has its own record, so an expected value is just a string. Lookup
 * cases are written once for the top-left corner, built into a mask and turned to the corner under
 * test, so one table row covers four corners. The last two tests take their masks from a filled
 * area instead, which ties area positions, mask bits and sprites together.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/model/SquareGridNeighborDirectionUtil.h"
#include "engine/core/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "presentation/swatches/InnerOuterSwatchSet.h"
#include "presentation/swatches/InnerSwatchSet.h"
#include "presentation/swatches/SingleCornerSwatchSet.h"
#include "presentation/swatches/SwatchNeighbours.h"
#include "tests/support/ExpectThrows.h"

namespace {

using D = SquareGridNeighborDirection;
using Corner = SwatchSet::SwatchCorner;
using solvane::testing::ExpectThrows;

// Clockwise from the top left, because the index doubles as the number of quarter turns given to
// ForCorner. CORNER_NAMES and cornerTurns are read with the same index, so all three must keep
// this order.
constexpr std::array<Corner, 4> CORNERS{Corner::TopLeft, Corner::TopRight, Corner::BottomRight,
                                        Corner::BottomLeft};

D operator|(D a, D b) {
    return static_cast<D>(static_cast<int>(a) | static_cast<int>(b));
}

engine::Sprite Named(const std::string& name) {
    engine::Sprite sprite;
    sprite.texturePath = name;
    return sprite;
}

// Every sprite of a record named after its corner and its role, so a lookup
// that reads the wrong record or the wrong role is seen by its name.
SwatchSet::CornerSprites Record(const std::string& corner) {
    SwatchSet::CornerSprites r;
    r.outerCornerTexture = Named(corner + ".outerCorner");
    r.innerCornerTexture = Named(corner + ".innerCorner");
    r.previousEdgeIntoStraightTexture = Named(corner + ".prevStraight");
    r.previousEdgeIntoCornerTexture = Named(corner + ".prevCorner");
    r.nextEdgeFromStraightTexture = Named(corner + ".nextStraight");
    r.nextEdgeFromCornerTexture = Named(corner + ".nextCorner");
    r.fullTexture = Named(corner + ".full");
    r.noTexture = Named(corner + ".none");
    return r;
}

const char* CORNER_NAMES[] = {"tl", "tr", "br", "bl"};

InnerSwatchSet MakeInnerSet() {
    InnerSwatchSet set;
    set.topLeftSprites = Record("tl");
    set.topRightSprites = Record("tr");
    set.bottomRightSprites = Record("br");
    set.bottomLeftSprites = Record("bl");
    return set;
}

// The outer records get an Out suffix, so a lookup that takes the right role from the wrong ring
// is still seen: tl.none against tlOut.none.
InnerOuterSwatchSet MakeInnerOuterSet() {
    InnerOuterSwatchSet set;
    set.topLeftSprites = Record("tl");
    set.topRightSprites = Record("tr");
    set.bottomRightSprites = Record("br");
    set.bottomLeftSprites = Record("bl");
    set.topLeftOuterSprites = Record("tlOut");
    set.topRightOuterSprites = Record("trOut");
    set.bottomRightOuterSprites = Record("brOut");
    set.bottomLeftOuterSprites = Record("blOut");
    return set;
}

// Only the top-left record is filled, since this set serves all four corners from it by rotation.
// The names therefore carry no corner prefix.
SingleCornerSwatchSet MakeSingleCornerSet() {
    SingleCornerSwatchSet set;
    set.topLeftSprites.outerCornerTexture = Named("outerCorner");
    set.topLeftSprites.innerCornerTexture = Named("innerCorner");
    set.topLeftSprites.topEdgeTexture = Named("topEdge");
    set.topLeftSprites.fullTexture = Named("full");
    return set;
}

// The neighbours of the top-left corner as the cases write them: A is Up, B
// Left, D Upper_Left. Other corners are read through the same mask turned
// clockwise, which takes Up to Right, Left to Up and Upper_Left to Upper_Right.
D TopLeftMask(bool centre, bool a, bool b, bool d) {
    D mask = D::None;
    if (centre)
        mask = mask | D::Center;
    if (a)
        mask = mask | D::Up;
    if (b)
        mask = mask | D::Left;
    if (d)
        mask = mask | D::Upper_Left;
    // Neighbours that belong to no part of the top-left corner must not change it.
    return mask | D::Lower_Right;
}

// For index 1, Center, Up and Upper_Left become Center, Right and Upper_Right, which is the
// top-right corner's view of the same situation.
D ForCorner(D topLeftMask, int cornerIndex) {
    return SquareGridNeighborDirectionUtil::RotateNeighbourDirection(topLeftMask, cornerIndex);
}

struct EightSpriteCase {
    const char* name;
    bool centre, a, b, d;
    const char* innerRole;       // what InnerSwatchSet shows
    const char* innerOuterRole;  // what InnerOuterSwatchSet shows, with its record
    bool innerOuterFromOuterRecord;
};

// With the centre filled both sets agree. With it empty, InnerSwatchSet gives none, while
// InnerOuterSwatchSet changes to the outer record and picks by a different mapping: B alone gives
// nextStraight for a filled cell but nextCorner for an empty one, and A with B gives innerCorner
// for a filled cell but full for an empty one.
const std::vector<EightSpriteCase> EIGHT_SPRITE_CASES = {
    {"lone filled cell", true, false, false, false, "outerCorner", "outerCorner", false},
    {"lone filled cell, diagonal filled", true, false, false, true, "outerCorner", "outerCorner",
     false},
    {"edge along B from straight", true, false, true, false, "nextStraight", "nextStraight", false},
    {"edge along B from a corner", true, false, true, true, "nextCorner", "nextCorner", false},
    {"edge along A into straight", true, true, false, false, "prevStraight", "prevStraight", false},
    {"edge along A into a corner", true, true, false, true, "prevCorner", "prevCorner", false},
    {"inner corner", true, true, true, false, "innerCorner", "innerCorner", false},
    {"full", true, true, true, true, "full", "full", false},
    {"empty cell alone", false, false, false, false, "none", "none", true},
    {"empty cell, only its diagonal filled", false, false, false, true, "none", "outerCorner",
     true},
    {"empty cell, B filled, empty diagonal", false, false, true, false, "none", "nextCorner", true},
    {"empty cell, B and diagonal filled", false, false, true, true, "none", "nextStraight", true},
    {"empty cell, A filled, empty diagonal", false, true, false, false, "none", "prevCorner", true},
    {"empty cell, A and B filled, empty diagonal", false, true, true, false, "none", "full", true},
    {"empty cell, A, B and diagonal filled", false, true, true, true, "none", "innerCorner", true},
};

TEST(SwatchSetLookupTest, EightSpriteSetsPickByTheCornersEdgesAndDiagonal) {
    const InnerSwatchSet inner = MakeInnerSet();
    const InnerOuterSwatchSet innerOuter = MakeInnerOuterSet();
    for (const EightSpriteCase& c : EIGHT_SPRITE_CASES) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(c.name) + " / " + CORNER_NAMES[i]);
            // For the row "edge along B from straight" at i = 2, Left has become Right, and the
            // expected path is br.nextStraight.
            const D mask = ForCorner(TopLeftMask(c.centre, c.a, c.b, c.d), i);
            const auto innerInfo = inner.GetInnerSwatchDisplayInfo(CORNERS[i], mask);
            EXPECT_EQ(innerInfo.sprite.texturePath,
                      std::string(CORNER_NAMES[i]) + "." + c.innerRole);
            EXPECT_TRUE(engine::Quaternion::ApproximatelyEqual(innerInfo.rotation,
                                                               engine::Quaternion::Identity()));
            // The row "empty cell alone" at i = 0 expects tlOut.none here, against tl.none from
            // the inner set.
            const std::string record =
                std::string(CORNER_NAMES[i]) + (c.innerOuterFromOuterRecord ? "Out" : "");
            EXPECT_EQ(innerOuter.GetInnerSwatchDisplayInfo(CORNERS[i], mask).sprite.texturePath,
                      record + "." + c.innerOuterRole);
        }
    }
}

struct SingleCornerCase {
    const char* name;
    bool centre, a, b, d;
    const char* sprite;  // empty: no sprite
    float extraTurn;     // degrees after the corner's own turn
};

TEST(SwatchSetLookupTest, TheSingleCornerSetTurnsItsSpritesPerCorner) {
    const std::vector<SingleCornerCase> cases = {
        {"empty centre", false, true, true, true, "", 0.0f},
        {"lone cell", true, false, false, true, "outerCorner", 0.0f},
        {"edge along B", true, false, true, false, "topEdge", 0.0f},
        {"edge along A turns once more", true, true, false, true, "topEdge", 90.0f},
        {"inner corner", true, true, true, false, "innerCorner", 0.0f},
        {"full", true, true, true, true, "full", 0.0f},
    };
    // Each step clockwise is a turn of -90 degrees about z. The 180 in third place is the same
    // rotation as -180.
    const float cornerTurns[] = {0.0f, -90.0f, 180.0f, -270.0f};
    const SingleCornerSwatchSet set = MakeSingleCornerSet();
    for (const SingleCornerCase& c : cases) {
        // The rotation is checked for the empty centre too, so the info must carry the corner's
        // turn even when the cell is empty.
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::string(c.name) + " / " + CORNER_NAMES[i]);
            const auto info = set.GetInnerSwatchDisplayInfo(
                CORNERS[i], ForCorner(TopLeftMask(c.centre, c.a, c.b, c.d), i));
            EXPECT_EQ(info.sprite.texturePath, c.sprite);
            // The edge along A at the bottom right gives 180 + 90 = 270 degrees, the same rotation
            // as -90 but with the opposite quaternion sign. The dot product is the cosine of half
            // the angle between the two rotations, so the tolerance of 1e-4 admits about 1.6
            // degrees.
            const auto expected =
                engine::Quaternion::Euler(0.0f, 0.0f, cornerTurns[i] + c.extraTurn);
            // Both signs of a quaternion are one rotation.
            EXPECT_NEAR(std::abs(engine::Quaternion::Dot(info.rotation, expected)), 1.0f, 1e-4f);
        }
    }
}

TEST(SwatchSetLookupTest, ACornerOutsideTheFourIsAnArgumentError) {
    const InnerSwatchSet inner = MakeInnerSet();
    const InnerOuterSwatchSet innerOuter = MakeInnerOuterSet();
    const SingleCornerSwatchSet single = MakeSingleCornerSet();
    const std::vector<std::pair<const char*, const SwatchSet*>> sets = {
        {"inner", &inner}, {"inner and outer", &innerOuter}, {"single corner", &single}};
    for (const auto& [name, set] : sets) {
        // The bad corner is rejected for both masks, so an empty centre must not lead to an early
        // result that skips the corner check.
        for (D mask : {D::None, D::SQUARE_9}) {
            SCOPED_TRACE(std::string(name) + " mask " + std::to_string(static_cast<int>(mask)));
            ExpectThrows<engine::ArgumentException>(
                [&] { set->GetInnerSwatchDisplayInfo(static_cast<Corner>(4), mask); },
                "Unkown swatch corner");
        }
    }
    ExpectThrows<engine::ArgumentException>(
        [&] {
            inner.GetOuterSwatchDisplayInfo(static_cast<SwatchSet::OuterSwatchCorner>(8),
                                            D::SQUARE_9);
        },
        "Unknown sprite corner");
    // Above is a named outer corner, so the exception is about the lookup itself, which this set
    // does not provide.
    ExpectThrows<engine::NotImplementedException>(
        [&] { single.GetOuterSwatchDisplayInfo(SwatchSet::OuterSwatchCorner::Above, D::SQUARE_9); },
        "");
}

// What each corner of each cell of a filled block shows, read through the
// area's own neighbour masks: the 3 x 3 block of the board's interior.
TEST(SwatchSetLookupTest, AFilledBlockHasFullMiddlesAndEdgesAlongItsBorder) {
    const SwatchArea block(3, std::vector<bool>(3, true));
    const InnerSwatchSet set = MakeInnerSet();
    struct Case {
        const char* name;
        int x, y;
        Corner corner;
        const char* sprite;
    };
    // Positions outside the block count as empty. For the cell (1, 2), Up at (1, 3) and Upper_Left
    // at (0, 3) are outside while Left at (0, 2) is filled, so its top-left corner shows
    // nextStraight. Its bottom-left corner looks at Left, Down and Lower_Left, which are all
    // inside, and shows full.
    const std::vector<Case> cases = {
        {"middle, top left", 1, 1, Corner::TopLeft, "tl.full"},
        {"middle, bottom right", 1, 1, Corner::BottomRight, "br.full"},
        {"top middle, top left runs along the top", 1, 2, Corner::TopLeft, "tl.nextStraight"},
        {"top middle, bottom left is inside", 1, 2, Corner::BottomLeft, "bl.full"},
        {"top left cell, its own corner", 0, 2, Corner::TopLeft, "tl.outerCorner"},
        {"bottom right cell, its own corner", 2, 0, Corner::BottomRight, "br.outerCorner"},
        {"left middle, top left runs along the side", 0, 1, Corner::TopLeft, "tl.prevStraight"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            set.GetInnerSwatchDisplayInfo(c.corner, SwatchNeighbours::FromArea(c.x, c.y, block))
                .sprite.texturePath,
            c.sprite);
    }
}

TEST(SwatchSetLookupTest, AreaMasksCountOnlyFilledPositionsInsideTheArea) {
    // x across, y up:   . X
    //                   X X
    //                   X .
    const SwatchArea area = {{true, true, false}, {false, true, true}};
    struct Case {
        const char* name;
        int x, y;
        // Written as a number rather than as D values, so a changed enum value fails the test too.
        int mask;
    };
    // The rows together fix the bits: 1 centre, 2 up, 4 down, 8 left, 16 right, 32 upper left, 64
    // upper right, 128 lower left. The area's first index is x, so at (0, 0) the centre, (0, 1)
    // and (1, 1) are filled, giving 1 | 2 | 64. A centre outside the area is accepted: (1, 3)
    // gives 4 for the filled (1, 2) below it.
    const std::vector<Case> cases = {
        {"bottom left: right empty, above filled, upper right filled", 0, 0, 1 | 2 | 64},
        {"middle left: everything of column 1 and below", 0, 1, 1 | 4 | 16 | 64},
        {"top right: nothing above or right", 1, 2, 1 | 4 | 128},
        {"empty bottom right still sees its neighbours", 1, 0, 2 | 8 | 32},
        {"outside the area to the left", -1, 0, 16 | 64},
        {"outside the area beyond the top", 1, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(SwatchNeighbours::FromArea(c.x, c.y, area)), c.mask);
    }
}

}  // namespace
