/*
 * Checks how a card's rotation is turned into a flat view: a horizontal scale and which side
 * shows. The angles run from a small negative lean to a whole turn, with both sides of the edge-on
 * position.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "home/tasks/TurnedCardView.h"

namespace {

TEST(TurnedCardViewTest, ACardTurnedAboutItsVerticalAxisNarrowsAndShowsItsBackPastAQuarterTurn) {
    struct Case {
        const char* name;
        float yDegrees;
        bool back;
    };
    const Case cases[] = {
        {"facing", 0.0f, false},
        {"the spin's first lean", -30.0f, false},
        {"a sixth turn", 60.0f, false},
        {"just short of edge on", 89.0f, false},
        {"just past edge on", 91.0f, true},
        {"two thirds", 120.0f, true},
        {"half a turn", 180.0f, true},
        {"three quarters and more", 271.0f, false},
        {"a whole turn", 360.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TurnedCardView::View view =
            TurnedCardView::ViewFor(engine::Quaternion::Euler(0.0f, c.yDegrees, 0.0f));
        // The width is the size of the cosine: 60 and 120 degrees both give 0.5, and only the
        // second shows the back. At 271 degrees the cosine is positive again, about 0.017, so the
        // front returns.
        const float expected = std::fabs(std::cos(c.yDegrees * std::numbers::pi_v<float> / 180.0f));
        EXPECT_NEAR(view.horizontalScale, expected, 1e-4);
        EXPECT_EQ(view.showsBack, c.back);
    }
}

}  // namespace
