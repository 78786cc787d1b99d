/*
 * Checks what two neighbouring power-ups turn into when one is dragged onto the other. The
 * expected result of a pair comes from a rule function independent of drag direction, and a
 * parameterised test compares it with the board for every ordered pair of the listed kinds. The
 * shared fixture builds a plain board, swaps two of its davi for power-ups, runs the combo to
 * completion and reads the cleared items from the director. Two further tests step the clock by
 * hand to look inside the slide: one at its path and timing, the other at a power-up that leaves
 * its cell before the slide ends.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/DizDescriptor.h"
#include "board/model/AirplaneDiz.h"
#include "board/model/DiscoballDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/MeteorDiz.h"
#include "board/model/SuperDiscoballDiz.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/combos/CreatePowerUpCombo.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using T = BoardItemType;
using Plane = AirplaneDiz::AirplaneTypes;

constexpr IntVector2 ORIGIN{1, 1};
constexpr IntVector2 SWIPED{2, 1};

// The kinds that may start a combo.
constexpr T KINDS[] = {T::MeteorDiz,        T::BlackholeDiz,     T::AirplaneDiz,
                       T::DiscoballDiz,     T::SuperMeteorDiz,   T::SuperBlackholeDiz,
                       T::SuperAirplaneDiz, T::SuperDiscoballDiz};

bool IsSuper(T kind) {
    return kind == T::SuperMeteorDiz || kind == T::SuperBlackholeDiz ||
           kind == T::SuperAirplaneDiz || kind == T::SuperDiscoballDiz;
}

// What a pair makes, whichever of the two was dragged.
struct Outcome {
    T made = T::None;
    // Discoball: the colour it attacks. Super discoball: the kind it makes.
    DizColor discoColor = DizColor::Random;
    // Stays None unless the pair makes a super discoball; the other detail fields likewise keep
    // their defaults when they don't apply to the kind made.
    T superDiscoMakes = T::None;
    // Airplane: its kind of plane and the power-up it drops.
    Plane plane = Plane::Normal;
    T planeDrops = T::None;
    bool logsUnknownPlane = false;
};

// The order of the branches decides the result, since a pair can fit several. Discoball with
// airplane stops at the discoball branch and gives a super discoball that makes airplanes. Meteor
// with airplane passes the first three tests, reaches the airplane branch with the meteor as
// partner, and gives a MeteorMaker plane that drops a meteor. Swapping the arguments changes
// nothing.
Outcome OutcomeOf(T a, T b) {
    auto has = [&](T kind) { return a == kind || b == kind; };
    // Meaningful only when one of the two is of this kind; without a match it simply returns a.
    auto other = [&](T kind) { return a == kind ? b : a; };
    Outcome out;
    // Has to come before the general discoball branch, which would otherwise take this pair and
    // expect a super discoball that makes discoballs.
    if (a == T::DiscoballDiz && b == T::DiscoballDiz) {
        out.made = T::DiscoballDiz;
        out.discoColor = DizColor::ALL_COLORS;
    } else if (has(T::DiscoballDiz)) {
        out.made = T::SuperDiscoballDiz;
        out.superDiscoMakes = other(T::DiscoballDiz);
    } else if (a == T::AirplaneDiz && b == T::AirplaneDiz) {
        out.made = T::SuperAirplaneDiz;
    } else if (has(T::AirplaneDiz)) {
        out.made = T::AirplaneDiz;
        const T with = other(T::AirplaneDiz);
        if (with == T::MeteorDiz) {
            out.plane = Plane::MeteorMaker;
            out.planeDrops = T::MeteorDiz;
        } else if (with == T::BlackholeDiz) {
            out.plane = Plane::BlackholeMaker;
            out.planeDrops = T::BlackholeDiz;
        } else {
            // Discoballs and a second airplane were dealt with above, so from the listed kinds
            // only supers arrive here. The result is still an airplane, but a Normal one that
            // drops nothing, and an error is logged.
            out.logsUnknownPlane = IsSuper(with);
        }
    } else if (a == T::MeteorDiz && b == T::MeteorDiz) {
        out.made = T::MeteorDiz;
    } else if (has(T::MeteorDiz) && has(T::BlackholeDiz)) {
        out.made = T::SuperMeteorDiz;
    } else if (a == T::BlackholeDiz && b == T::BlackholeDiz) {
        out.made = T::SuperBlackholeDiz;
    }
    // A pair that fits no branch keeps None and so makes nothing: a super meteor with a meteor,
    // for example, or two supers.
    return out;
}

std::string NameOf(T kind) {
    // The result of the lookup is dereferenced unchecked, so the kind must be one that has a name.
    return std::string(*KeloUtilities::EnumUtils::GetName(kind));
}

class PowerUpComboFixture : public solvane::testing::BoardFixture {
protected:
    // A board of classic davi with the two power-ups side by side.
    void MakeComboBoard(T originKind, T swipedKind) {
        // No two neighbours share a colour, so the filler holds no line of equal davi.
        MakeBoard(
            "R G B Y\n"
            "G B Y R\n"
            "B Y R G");
        // The swiped power-up slides into the origin's cell, and the combo is made there. Keep
        // these two the right way round when adding tests.
        origin = Place(ORIGIN, originKind);
        swiped = Place(SWIPED, swipedKind);
    }

    Diz* Place(IntVector2 cell, T kind) {
        // The diz standing here leaves the grid first, so that the new one goes into an empty
        // cell. The cell must hold a diz when this is called.
        board->GetDiz(cell)->ClearIndicesAndRecylce();
        Diz* diz =
            CreateDizAtIndices::GetDizAndPlaceOnGameBoard(board, DizDescriptor(kind), cell, false);
        EXPECT_NE(diz, nullptr) << NameOf(kind);
        return diz;
    }

    // Starts the combo and runs the clock until it completes.
    void RunCombo() {
        auto combo = std::make_shared<CreatePowerUpCombo>(origin, swiped);
        combo->CompleteEvent().Add([&](KeloDesignPatterns::Command::Command&) { done = true; });
        combo->Execute();
        // The cap of 120 frames turns a combo that never completes into a failed assertion instead
        // of an endless loop.
        for (int frame = 0; !done && frame < 120; ++frame)
            Step();
        // A fatal failure here ends only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(done);
    }

    // Keeps the order in which the director recorded the clears, which the tests compare as well
    // as the kinds.
    std::vector<T> ClearedKinds() const {
        std::vector<T> kinds;
        for (const auto& cleared : director->cleared)
            kinds.push_back(cleared.type);
        return kinds;
    }

    Diz* origin = nullptr;
    Diz* swiped = nullptr;
    bool done = false;
};

struct Pair {
    T origin;
    T swiped;
};

void PrintTo(const Pair& pair, std::ostream* out) {
    *out << NameOf(pair.origin) << " onto " << NameOf(pair.swiped);
}

std::vector<Pair> AllPairs() {
    std::vector<Pair> pairs;
    // Eight kinds in both positions give 64 pairs, including each kind with itself.
    for (T a : KINDS)
        for (T b : KINDS)
            pairs.push_back({a, b});
    return pairs;
}

class PowerUpComboTable : public PowerUpComboFixture, public ::testing::WithParamInterface<Pair> {};

// Every pair in both drag directions: what stands in the dragged-onto cell
// afterwards, and that both power-ups are gone and counted.
TEST_P(PowerUpComboTable, MakesThePairsComboInTheCellDraggedOnto) {
    const Pair pair = GetParam();
    const Outcome expected = OutcomeOf(pair.origin, pair.swiped);
    // Filled only for pairs that should log, and declared at test scope so that the expectation
    // outlasts the whole combo.
    std::optional<solvane::testing::ExpectLog> unknownPlane;
    if (expected.logsUnknownPlane)
        unknownPlane.emplace(engine::LogLevel::Error, AirplaneDiz::UNKNOWN_COMBO_MESSAGE);
    // Opened before the combo runs, so the last check can prove the message absent as well as
    // present.
    engine::ScopedLogCapture capture;
    MakeComboBoard(pair.origin, pair.swiped);
    RunCombo();

    EXPECT_EQ(board->GetDiz(SWIPED), nullptr);
    // The dragged power-up is recorded first, then the one it was dragged onto.
    EXPECT_EQ(ClearedKinds(), (std::vector<T>{pair.swiped, pair.origin}));
    Diz* made = board->GetDiz(ORIGIN);
    if (expected.made == T::None) {
        EXPECT_EQ(made, nullptr);
        // No airplane pair ends with None, so the check on the plane message has nothing to say
        // here.
        return;
    }
    ASSERT_NE(made, nullptr);
    // Fatal on purpose: the casts below depend on the kind being right.
    ASSERT_EQ(made->GetBoardItemType(), expected.made);
    switch (expected.made) {
        case T::DiscoballDiz:
            EXPECT_EQ(dynamic_cast<DiscoballDiz&>(*made).colorToAttack, expected.discoColor);
            break;
        case T::SuperDiscoballDiz:
            EXPECT_EQ(dynamic_cast<SuperDiscoballDiz&>(*made).typeToCreate,
                      expected.superDiscoMakes);
            break;
        case T::AirplaneDiz: {
            const auto& plane = dynamic_cast<AirplaneDiz&>(*made);
            EXPECT_EQ(plane.TypeOfPlane(), expected.plane);
            EXPECT_EQ(plane.TypeToMakeViaCombo(), expected.planeDrops);
            break;
        }
        case T::MeteorDiz:
            EXPECT_EQ(dynamic_cast<MeteorDiz&>(*made).AttackDirection(), DizDirection::Cross);
            break;
        default:
            break;
    }
    EXPECT_EQ(capture->Contains(engine::LogLevel::Error, AirplaneDiz::UNKNOWN_COMBO_MESSAGE),
              expected.logsUnknownPlane);
}

INSTANTIATE_TEST_SUITE_P(EveryPair, PowerUpComboTable, ::testing::ValuesIn(AllPairs()),
                         [](const auto& info) {
                             return NameOf(info.param.origin) + "_onto_" +
                                    NameOf(info.param.swiped);
                         });

class PowerUpComboTest : public PowerUpComboFixture {};

TEST_F(PowerUpComboTest, TheDraggedPowerUpSlidesOverLiftedThenTheComboGrowsIn) {
    MakeComboBoard(T::MeteorDiz, T::BlackholeDiz);
    // Both ends are read before Execute, because the slide then changes the swiped transform.
    const engine::Vector3 from = swiped->GetTransform()->Position();
    const engine::Vector3 to = origin->GetTransform()->Position();
    engine::Transform* slider = swiped->GetTransform();
    auto combo = std::make_shared<CreatePowerUpCombo>(origin, swiped);
    combo->CompleteEvent().Add([&](KeloDesignPatterns::Command::Command&) { done = true; });
    combo->Execute();

    // Frames that land on the end of the first half.
    const float half = CreatePowerUpCombo::SWIPE_ANIMATION_DURATION / 2;
    // Steps of a tenth of the half bring the clock to the midpoint in ten frames, so the position
    // is sampled there and not a frame later.
    app->AdvanceTo(half, half / 10);
    const engine::Vector3 halfway = slider->Position();
    EXPECT_NEAR(halfway.x, (from.x + to.x) / 2, 0.02f);
    EXPECT_NEAR(halfway.y, (from.y + to.y) / 2, 0.02f);
    // The lift shows only in z: with both cells at the same depth, the midpoint lies 0.25 below
    // that value, while x and y stay on the straight line.
    EXPECT_NEAR(halfway.z, (from.z + to.z) / 2 - 0.25f, 0.02f);
    // Both stay on the board until the slide has arrived.
    EXPECT_EQ(board->GetDiz(ORIGIN), origin);
    EXPECT_EQ(board->GetDiz(SWIPED), swiped);
    EXPECT_TRUE(director->cleared.empty());

    // Just past the slide the new item already stands in the grid, but its visual is still growing
    // and the combo has not completed.
    app->AdvanceTo(CreatePowerUpCombo::SWIPE_ANIMATION_DURATION + 0.05);
    Diz* made = board->GetDiz(ORIGIN);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBoardItemType(), T::SuperMeteorDiz);
    EXPECT_LT(made->Visuals()->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_FALSE(done);
    // The combo ends 0.2 s after the creation; the pop-in runs on to 0.3 s.
    app->AdvanceTo(CreatePowerUpCombo::SWIPE_ANIMATION_DURATION + 0.25);
    EXPECT_TRUE(done);
    app->AdvanceTo(CreatePowerUpCombo::SWIPE_ANIMATION_DURATION + 0.4);
    EXPECT_FLOAT_EQ(made->Visuals()->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(PowerUpComboTest, APowerUpThatLeftItsCellDuringTheSlideIsLeftAlone) {
    MakeComboBoard(T::AirplaneDiz, T::AirplaneDiz);
    auto combo = std::make_shared<CreatePowerUpCombo>(origin, swiped);
    combo->Execute();
    // This moment has to lie within the slide, before the combo takes the two power-ups off the
    // board.
    app->AdvanceTo(0.1);

    // The origin plane goes back to its pool and is handed out again elsewhere.
    origin->ClearIndicesAndRecylce();
    const IntVector2 elsewhere{3, 2};
    Diz* reused = Place(elsewhere, T::AirplaneDiz);
    // The combo's pointer now leads to a live airplane again, the same object and the same kind.
    // Only its cell tells that it is no longer the one the combo started with.
    ASSERT_EQ(reused, origin);

    app->AdvanceTo(1.0);
    EXPECT_EQ(board->GetDiz(elsewhere), reused);
    // One entry, for the swiped plane: the reused one is neither removed nor counted, yet the
    // combo is still made in the origin cell.
    EXPECT_EQ(ClearedKinds(), (std::vector<T>{T::AirplaneDiz}));
    ASSERT_NE(board->GetDiz(ORIGIN), nullptr);
    EXPECT_EQ(board->GetDiz(ORIGIN)->GetBoardItemType(), T::SuperAirplaneDiz);
}

}  // namespace
