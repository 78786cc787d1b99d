/*
 * Checks which edges count as inside for Rect and Bounds, and that their corners, sizes and
 * centres agree. The two types differ on purpose in these tests: a Rect leaves out its max edges
 * and needs shared area to overlap, while Bounds includes its faces and intersects on touch.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"

namespace engine {
namespace {

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect rect(1, 2, 3, 4);  // x in [1, 4), y in [2, 6)
    struct Row {
        Vector2 point;
        bool inside;
    };
    const Row rows[] = {
        {{1, 2}, true},       {{2.5f, 4}, true}, {{1, 5.999f}, true}, {{3.999f, 2}, true},
        {{4, 3}, false},      {{2, 6}, false},   {{4, 6}, false},     {{0.999f, 3}, false},
        {{2, 1.999f}, false}, {{1, 6}, false},   {{4, 2}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.point.x << ", " << row.point.y);
        EXPECT_EQ(row.inside, rect.Contains(row.point));
    }
    // A zero size gives the empty range [0, 0), so not even the corner is inside. A width of -2 is
    // not turned round to cover [-2, 0).
    EXPECT_FALSE(Rect(0, 0, 0, 0).Contains({0, 0}));
    EXPECT_FALSE(Rect(0, 0, -2, 2).Contains({-1, 1}));
}

TEST(RectTest, OverlapsNeedsSharedInterior) {
    const Rect rect(0, 0, 2, 2);
    EXPECT_TRUE(rect.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_TRUE(rect.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
    EXPECT_FALSE(rect.Overlaps(Rect(2, 0, 2, 2)));    // touching edge
    EXPECT_FALSE(rect.Overlaps(Rect(-2, -2, 2, 2)));  // touching corner
    EXPECT_FALSE(rect.Overlaps(Rect(0, 3, 2, 2)));
}

TEST(RectTest, MinMaxAndDerivedValues) {
    // The arguments are the two corners, so the width is 3 - (-1) = 4 and the height 8 - 2 = 6.
    const Rect rect = Rect::MinMaxRect(-1, 2, 3, 8);
    EXPECT_EQ(Rect(-1, 2, 4, 6), rect);
    EXPECT_EQ(Vector2(1, 5), rect.Center());
    EXPECT_EQ(Vector2(4, 6), rect.Size());
    EXPECT_EQ(Vector2(-1, 2), rect.Min());
    EXPECT_EQ(Vector2(3, 8), rect.Max());
    EXPECT_FLOAT_EQ(3.0f, rect.XMax());
    EXPECT_FLOAT_EQ(8.0f, rect.YMax());
    EXPECT_NE(rect, Rect(-1, 2, 4, 6.5f));
}

TEST(BoundsTest, ContainsIntersectsAndEncapsulateAreInclusive) {
    // The constructor takes a centre and a full size, and extents holds half of that size.
    Bounds box({0, 0, 0}, {2, 4, 6});
    EXPECT_EQ(Vector3(1, 2, 3), box.extents);
    EXPECT_EQ(Vector3(-1, -2, -3), box.Min());
    EXPECT_TRUE(box.Contains({1, 2, 3}));
    EXPECT_FALSE(box.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(box.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch
    // The other box starts at x = 2.5 - 0.25 = 2.25, past this box's face at 1.
    EXPECT_FALSE(box.Intersects(Bounds({2.5f, 0, 0}, {0.5f, 2, 2})));

    // Only the sides the point lies beyond move: max x to 5 and min y to -4.
    box.Encapsulate(Vector3(5, -4, 0));
    EXPECT_EQ(Vector3(-1, -4, -3), box.Min());
    EXPECT_EQ(Vector3(5, 2, 3), box.Max());
    // This box spans z from 9 to 11 and already fits in x and y, so only max z grows. The size in
    // z becomes 11 - (-3) = 14.
    box.Encapsulate(Bounds({0, 0, 10}, {1, 1, 2}));
    EXPECT_EQ(Vector3(5, 2, 11), box.Max());
    EXPECT_EQ(Vector3(6, 6, 14), box.Size());
}

}  // namespace
}  // namespace engine
