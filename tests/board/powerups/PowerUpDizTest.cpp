/*
 * Checks the power-up davi themselves: how they are built from tokens and descriptors, what state
 * they keep, how their visuals follow, and when they count as airplane targets. Most tests build a
 * tiny board with Make, cast the diz in a cell to its concrete class and question it directly; the
 * last two also send a hit through the board's rules. Where an error is meant to be logged, the
 * test announces it with ExpectLog and then looks for the message in a capture opened just before
 * the call that logs it.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/AirplaneDiz.h"
#include "board/model/BabyBombDiz.h"
#include "board/model/BoardLayerController.h"
#include "board/model/MeteorDiz.h"
#include "board/model/NestingDiz.h"
#include "board/model/PowerUpDiz.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/powerups/CreateTemporaryEffectLayerDiz.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/AirplaneDizVisual.h"
#include "presentation/MeteorDizVisual.h"
#include "tests/board/powerups/PowerUpTestSupport.h"
#include "tests/support/ExpectLog.h"

namespace {

using solvane::testing::AsciiBoard;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class PowerUpDizTest : public solvane::testing::PowerUpFixture {};

// Every power-up token builds its kind, reads as colourless whatever colour it
// is given, is never shuffled, and attacks as a power-up.
TEST_F(PowerUpDizTest, EveryKindIsAColourlessPowerUp) {
    const std::pair<const char*, BoardItemType> kinds[] = {
        {"M", BoardItemType::MeteorDiz},          {"M+", BoardItemType::SuperMeteorDiz},
        {"H", BoardItemType::BlackholeDiz},       {"H+", BoardItemType::SuperBlackholeDiz},
        {"b", BoardItemType::BabyBombDiz},        {"A", BoardItemType::AirplaneDiz},
        {"A+", BoardItemType::SuperAirplaneDiz},  {"D", BoardItemType::DiscoballDiz},
        {"D+", BoardItemType::SuperDiscoballDiz},
    };
    for (const auto& [token, kind] : kinds) {
        SCOPED_TRACE(token);
        Make(token);
        auto* powerUp = dynamic_cast<PowerUpDiz*>(board->GetDiz({0, 0}));
        ASSERT_NE(powerUp, nullptr);
        EXPECT_EQ(powerUp->GetBoardItemType(), kind);
        EXPECT_NE(powerUp->_PowerUpVisuals(), nullptr);
        powerUp->SetDizColor(DizColor::Red);
        EXPECT_EQ(powerUp->GetDizColor(), DizColor::None);
        EXPECT_FALSE(powerUp->CanBeShuffled());
        EXPECT_EQ(powerUp->GetAttackType(), AttackType::PowerUp);
        // The round trip holds for a plain M too: its meteor has drawn a direction by now, but the
        // description does not show it.
        EXPECT_EQ(AsciiBoard::Describe(*board), token);
    }
    // The parser refuses a mark that does not fit its kind: a classic diz has no super form and a
    // blackhole has no direction.
    EXPECT_THROW(AsciiBoard::Parse("R+"), engine::ArgumentException);
    EXPECT_THROW(AsciiBoard::Parse("H|"), engine::ArgumentException);
}

TEST_F(PowerUpDizTest, AMeteorsDirectionComesFromItsDescriptorOrAFairDraw) {
    struct Case {
        const char* token;
        DizDirection direction;
        // The picture the visual shows.
        const char* sprite;
    };
    // The last token asks for a horizontal super meteor and still gets Cross, so the kind outranks
    // the descriptor's direction.
    for (const Case c : {Case{"M-", DizDirection::Horizontal, "Sprites/Board/MeteorHorizontal"},
                         Case{"M|", DizDirection::Vertical, "Sprites/Board/MeteorVertical"},
                         Case{"Mx", DizDirection::Cross, "Sprites/Board/MeteorCross"},
                         Case{"M+-", DizDirection::Cross, "Sprites/Board/SuperMeteor"}}) {
        SCOPED_TRACE(c.token);
        Make(c.token);
        auto* meteor = dynamic_cast<MeteorDiz*>(board->GetDiz({0, 0}));
        EXPECT_EQ(meteor->AttackDirection(), c.direction);
        auto* visual = dynamic_cast<MeteorDizVisual*>(meteor->Visuals());
        EXPECT_EQ(visual->CurrentSpriteDirection(), c.direction);
        EXPECT_EQ(visual->DisplaySprite()->GetSprite().texturePath, c.sprite);
    }
    std::set<DizDirection> drawn;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Seeded before Make, because the direction is drawn while the board is being built.
        engine::Random::InitState(seed);
        Make("M");
        drawn.insert(dynamic_cast<MeteorDiz*>(board->GetDiz({0, 0}))->AttackDirection());
    }
    // Equal sets mean that both lines came up within the ten seeds and that Cross, which a plain
    // meteor has only when told, did not.
    EXPECT_EQ(drawn, (std::set<DizDirection>{DizDirection::Horizontal, DizDirection::Vertical}));
}

// Setting a direction after creation must not narrow the attack either, and the picture has to
// stay in step with it.
TEST_F(PowerUpDizTest, ASuperMeteorAlwaysAttacksBothLines) {
    Make("M+");
    auto* meteor = dynamic_cast<MeteorDiz*>(board->GetDiz({0, 0}));
    meteor->SetDirection(DizDirection::Horizontal);
    EXPECT_EQ(meteor->AttackDirection(), DizDirection::Cross);
    EXPECT_EQ(dynamic_cast<MeteorDizVisual*>(meteor->Visuals())->CurrentSpriteDirection(),
              DizDirection::Cross);
}

TEST_F(PowerUpDizTest, AMeteorVisualRefusesAnUnknownDirection) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Tried to set meteor to unknown direction!");
    Make("M|");
    auto* meteor = dynamic_cast<MeteorDiz*>(board->GetDiz({0, 0}));
    engine::ScopedLogCapture capture;
    meteor->SetDirection(DizDirection::None);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, MeteorDizVisual::UNKNOWN_DIRECTION_MESSAGE));
    // The refused value leaves the picture as the M| token set it.
    EXPECT_EQ(dynamic_cast<MeteorDizVisual*>(meteor->Visuals())->CurrentSpriteDirection(),
              DizDirection::Vertical);
}

TEST_F(PowerUpDizTest, TheKindOfACombinedPlane) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "WOMP! Tried creating an unknown kind of airplane combo!");
    struct Case {
        BoardItemType combo;
        AirplaneDiz::AirplaneTypes plane;
        BoardItemType makes;
        bool logged;
    };
    using Types = AirplaneDiz::AirplaneTypes;
    // One plane runs through all the cases in this order, so each call must overwrite the last.
    // The super meteor case follows the blackhole one and shows that an unknown combo resets the
    // plane to Normal and None instead of keeping BlackholeMaker.
    const Case cases[] = {
        {BoardItemType::MeteorDiz, Types::MeteorMaker, BoardItemType::MeteorDiz, false},
        {BoardItemType::BlackholeDiz, Types::BlackholeMaker, BoardItemType::BlackholeDiz, false},
        {BoardItemType::SuperMeteorDiz, Types::Normal, BoardItemType::None, true},
        {BoardItemType::DiscoballDiz, Types::Normal, BoardItemType::None, true},
    };
    Make("A");
    auto* plane = dynamic_cast<AirplaneDiz*>(board->GetDiz({0, 0}));
    for (const Case& c : cases) {
        SCOPED_TRACE(*KeloUtilities::EnumUtils::GetName(c.combo));
        // A fresh capture for each case, so a message logged by an earlier case is not counted
        // again.
        engine::ScopedLogCapture capture;
        plane->SetTypeOfPlane(c.combo);
        EXPECT_EQ(plane->TypeOfPlane(), c.plane);
        EXPECT_EQ(plane->TypeToMakeViaCombo(), c.makes);
        EXPECT_EQ(capture->Contains(engine::LogLevel::Error, AirplaneDiz::UNKNOWN_COMBO_MESSAGE),
                  c.logged);
    }
}

// A plane and its visual come back from their pools as a normal plane with no
// projectile targets.
TEST_F(PowerUpDizTest, APooledPlaneForgetsItsLastUse) {
    Make("A R\n. B");
    auto* plane = dynamic_cast<AirplaneDiz*>(board->GetDiz({0, 1}));
    // The plane and its visual are both given non-default state first; otherwise the checks after
    // reuse would prove nothing.
    plane->SetTypeOfPlane(BoardItemType::MeteorDiz);
    auto* visual = dynamic_cast<AirplaneDizVisual*>(plane->Visuals());
    visual->SetRemoteObject(0, board->GetDiz({1, 0})->Visuals(), nullptr);
    plane->ClearIndicesAndRecylce();

    CreateDizAtIndices creation(board, {0, 0}, DizDescriptor(BoardItemType::AirplaneDiz), false);
    creation.Work();
    auto* again = dynamic_cast<AirplaneDiz*>(creation.CreatedDiz());
    // The same object has to come back from the pool. A newly built plane would be Normal anyway
    // and would hide a missing reset, so the test stops here if the pointers differ; the visual is
    // held to the same rule below.
    ASSERT_EQ(again, plane);
    EXPECT_EQ(again->TypeOfPlane(), AirplaneDiz::AirplaneTypes::Normal);
    EXPECT_EQ(again->TypeToMakeViaCombo(), BoardItemType::None);
    auto* againVisual = dynamic_cast<AirplaneDizVisual*>(again->Visuals());
    ASSERT_EQ(againVisual, visual);
    EXPECT_EQ(againVisual->Projectile().remoteTargetItemVisual.Get(), nullptr);
}

// A power-up is an airplane target only while an unmet goal counts its kind.
TEST_F(PowerUpDizTest, APowerUpIsAnAirplaneTargetWhileItIsAGoal) {
    struct Case {
        const char* name;
        std::vector<GoalData> goals;
        bool target;
    };
    const Case cases[] = {
        {"no goals", {}, false},
        {"a colour goal", {GoalData::ViaColor(3, DizColor::Red)}, false},
        {"a blackhole goal", {GoalData::ViaBoardItemType(2, BoardItemType::BlackholeDiz)}, true},
        {"a met blackhole goal",
         {GoalData::ViaBoardItemType(0, BoardItemType::BlackholeDiz)},
         false},
        {"a goal of all power-ups",
         {GoalData::ViaBoardItemType(2, BoardItemType::ALL_POWERUPS)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make("H R", c.goals);
        auto* blackhole = dynamic_cast<PowerUpDiz*>(board->GetDiz({0, 0}));
        IAirplaneTarget::TargetPool pool;
        // Asked twice on purpose: a second call must not add the same power-up again, which the
        // size check below confirms.
        blackhole->AirplaneTargetCandidates(nullptr, pool);
        blackhole->AirplaneTargetCandidates(nullptr, pool);
        EXPECT_EQ(pool.contains(blackhole), c.target);
        EXPECT_LE(pool.size(), 1u);
    }
}

// The hit of a match turns the nesting diz into a bomb in the same cell, and the bomb must carry
// its immunity flag for this cascade as soon as it appears.
TEST_F(PowerUpDizTest, ANestingDizLeavesARealBabyBomb) {
    Make("n R");
    SwipeMatchAttacker match;
    HitBoardItemViaAttacker(board, board->GetDiz({0, 0}), &match, AttackType::Undefined, false)
        .Work();
    auto* bomb = dynamic_cast<BabyBombDiz*>(board->GetDiz({0, 0}));
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(bomb->isImmuneFromPowerUpAttacksThisCascade);
}

TEST_F(PowerUpDizTest, AnEffectLayerDizStandsOverItsCellOutsideTheGrid) {
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "Tried to create a diz that ItemFactory didn't like: [DizDescriptor:");
    Make(
        "R R R a\n"
        "R R R R\n"
        "R R R R\n"
        "R R R R\n"
        "R R R R");
    // The cell in the top right corner is already occupied. Its diz is remembered by pointer, so
    // the later checks can tell that the very same one is still there.
    const Diz* inCell = board->GetDiz({3, 4});
    CreateTemporaryEffectLayerDiz job(board, {3, 4}, DizDescriptor(BoardItemType::MeteorDiz));
    // The result may be asked for only after Work; before that there is no diz to return.
    EXPECT_THROW(job.DizCreated(), engine::InvalidOperationException);
    job.Work();
    Diz* meteor = job.DizCreated();
    EXPECT_EQ(meteor->GetGameObject()->Name(), "MeteorDiz[3,4]");
    EXPECT_EQ(meteor->CurrentIndices(), (IntVector2{3, 4}));
    EXPECT_EQ(board->GetDiz({3, 4}), inCell);
    EXPECT_EQ(meteor->GetTransform()->Parent(),
              board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects));
    // The diz has the effects layer as its parent, yet its local position equals that of the cell,
    // so it is drawn right over it and has no move left to make.
    const engine::Vector2 cell = board->IndicesToLocalPosition(IntVector2{3, 4});
    EXPECT_FLOAT_EQ(meteor->GetTransform()->LocalPosition().x, cell.x);
    EXPECT_FLOAT_EQ(meteor->GetTransform()->LocalPosition().y, cell.y);
    EXPECT_FALSE(meteor->NeedMoveToIndices());

    // Broken, it leaves the effects layer and the cell's own diz alone.
    Fire(meteor);
    EXPECT_TRUE(EffectLayerDavi().empty());
    // The grid still holds the other diz at these indices, so the fixture finds this break by
    // looking through the effects layer.
    EXPECT_EQ(CountBreaks(BoardItemType::MeteorDiz), 1);
    EXPECT_EQ(board->GetDiz({3, 4}), inCell);

    engine::ScopedLogCapture capture;
    // ALL_POWERUPS names a group and not a single kind, so the factory makes nothing. Work logs
    // that without throwing, TryGetDizCreated gives null, and only DizCreated throws.
    CreateTemporaryEffectLayerDiz refused(board, {0, 0},
                                          DizDescriptor(BoardItemType::ALL_POWERUPS));
    refused.Work();
    EXPECT_EQ(refused.TryGetDizCreated(), nullptr);
    EXPECT_TRUE(
        capture->Contains(engine::LogLevel::Error, CreateTemporaryEffectLayerDiz::REFUSED_MESSAGE));
    // Written out instead of using EXPECT_THROW so that the text of the exception can be compared;
    // ADD_FAILURE catches the case where nothing is thrown.
    try {
        refused.DizCreated();
        ADD_FAILURE() << "DizCreated without a diz";
    } catch (const engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), CreateTemporaryEffectLayerDiz::NOT_WORKED_MESSAGE);
    }
}

}  // namespace
