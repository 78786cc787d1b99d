/*
 * Checks that a visual keeps its place in the world when its item moves to another cell or lets go
 * of it. Each test loops over the same item placements, builds a board with PreparedDiz, records
 * the visual's world position, rotation and scale, acts on the item, and compares the new place
 * with the record. The record has to be taken before the action, since the visual's local values
 * and its parent may change while its world place must not.
 */
#include <gtest/gtest.h>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"

namespace {

constexpr float TOLERANCE = 1e-4f;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected) {
    // q and -q are one rotation.
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                      actual.w * expected.w;
    // For unit quaternions the dot product is the cosine of half the angle between them, and
    // squaring drops the sign. A 10 degree error gives cos(5°)² = 0.9924, far outside the
    // tolerance; errors below about 1.1 degrees pass.
    EXPECT_NEAR(dot * dot, 1.0f, TOLERANCE);
}

// Where a visual stands in the world.
struct WorldPlace {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
};

// Reads world values, not local ones, so the result can be compared across a change of parent.
WorldPlace PlaceOf(const engine::Transform& transform) {
    return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

void ExpectSamePlace(const WorldPlace& actual, const WorldPlace& expected) {
    ExpectNear(actual.position, expected.position);
    ExpectSameRotation(actual.rotation, expected.rotation);
    ExpectNear(actual.scale, expected.scale);
}

// The item's own placement: the plain one (no rotation, scale one) takes the
// short way, the others the general re-parenting; both must keep the visual
// where it stands in the world.
struct PlacementCase {
    const char* name;
    // Scale on the item itself, which the visual inherits on top of the board's.
    engine::Vector3 itemScale;
    float itemDegrees;
};

// The scaled case uses different factors for x and y, so mixing up the axes or applying one factor
// to both shows up.
const PlacementCase PLACEMENTS[] = {
    {"plain item", engine::Vector3::One(), 0.0f},
    {"scaled item", {2.0f, 0.5f, 1.0f}, 0.0f},
    {"rotated item", engine::Vector3::One(), 30.0f},
};

class BoardItemVisualPlacementTest : public solvane::testing::BoardFixture {
protected:
    // A diz whose visual stands off its centre, on a board moved and scaled
    // in the world, so no place is a plain copy of another.
    Diz* PreparedDiz(const PlacementCase& c) {
        MakeBoard("R G\nB Y");
        engine::Transform* boardTransform = board->GetTransform();
        boardTransform->SetPosition({1.5f, -2.0f, 0.25f});
        boardTransform->SetLocalScale({0.75f, 0.75f, 1.0f});
        // Text rows run from the top down, so cell {0, 0} is the B in the last line and {0, 1} is
        // the R above it.
        Diz* diz = board->GetDiz({0, 0});
        diz->GetTransform()->SetLocalScale(c.itemScale);
        diz->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, c.itemDegrees));
        engine::Transform* visual = diz->Visuals()->GetTransform();
        visual->SetLocalPosition({0.3f, -0.2f, 0.1f});
        visual->SetLocalScale({0.8f, 0.9f, 1.0f});
        visual->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 10.0f));
        return diz;
    }
};

TEST_F(BoardItemVisualPlacementTest, AMovedItemsVisualStaysWhereItStood) {
    for (const PlacementCase& c : PLACEMENTS) {
        SCOPED_TRACE(c.name);
        Diz* diz = PreparedDiz(c);
        engine::Transform* visual = diz->Visuals()->GetTransform();
        const WorldPlace before = PlaceOf(*visual);
        const engine::Vector3 itemBefore = diz->GetTransform()->LocalPosition();

        // Sets the target cell first; the move on the next line takes the item there.
        diz->SetNextIndicesForTravelAndTrickleDown({0, 1});
        diz->MoveItemAndQueueVisuals();

        const engine::Vector2 cell = board->IndicesToLocalPosition(IntVector2{0, 1});
        // The cell supplies x and y alone. The item keeps the depth it had before the move.
        ExpectNear(diz->GetTransform()->LocalPosition(), {cell.x, cell.y, itemBefore.z});
        // Still a child of the moved item, so its local position must absorb the step. For the
        // plain item, one cell up turns local y from -0.2 into -1.2; with y scale 0.5 it becomes
        // -2.2.
        EXPECT_EQ(visual->Parent(), diz->GetTransform());
        ExpectSamePlace(PlaceOf(*visual), before);
        EXPECT_FALSE(diz->NeedMoveToIndices());
    }
}

TEST_F(BoardItemVisualPlacementTest, ADetachedVisualStaysWhereItStood) {
    for (const PlacementCase& c : PLACEMENTS) {
        SCOPED_TRACE(c.name);
        Diz* diz = PreparedDiz(c);
        // Kept in a local because the item no longer returns its visual after the detach.
        BoardItemVisual* visual = diz->Visuals();
        const WorldPlace before = PlaceOf(*visual->GetTransform());

        diz->DetatchVisuals();

        EXPECT_EQ(diz->Visuals(), nullptr);
        // The visual becomes a sibling of its item, under the same parent, so the item's scale and
        // rotation no longer reach it and must be folded into its own.
        EXPECT_EQ(visual->GetTransform()->Parent(), diz->GetTransform()->Parent());
        ExpectSamePlace(PlaceOf(*visual->GetTransform()), before);
    }
}

}  // namespace
