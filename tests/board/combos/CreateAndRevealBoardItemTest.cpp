/*
 * Runs the command that puts a new board item into an empty cell and grows its visual in, once for
 * each way of naming the item: by a full descriptor or by its kind alone. Each table case carries
 * a factory, and one parameterised test executes the command it returns, then steps the fixture's
 * clock to set completion against the pop-in. A second test uses a cell that is still taken, where
 * the command has to log an error, leave the standing diz as it was and still complete. In both
 * tests the board is built first, because the command is constructed with a pointer to it.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "board/level/DizDescriptor.h"
#include "board/model/GameBoard.h"
#include "board/model/MeteorDiz.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/commands/CreateAndRevealBoardItem.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using T = BoardItemType;

constexpr IntVector2 CELL{1, 0};

struct RevealCase {
    const char* name;
    std::function<std::shared_ptr<CreateAndRevealBoardItem>(GameBoard*)> make;
    T expected;
    // The meteor's line; None for a kind without one, Cross for "any line".
    DizDirection direction;
};

class CreateAndRevealTest : public solvane::testing::BoardFixture,
                            public ::testing::WithParamInterface<RevealCase> {};

TEST_P(CreateAndRevealTest, TheItemIsInTheGridAtOnceAndItsVisualGrowsIn) {
    const RevealCase& param = GetParam();
    // The dot leaves the middle cell of this one-row board empty, and that is CELL.
    MakeBoard("R . G");
    bool done = false;
    auto command = param.make(board);
    command->CompleteEvent().Add([&](KeloDesignPatterns::Command::Command&) { done = true; });
    command->Execute();

    // Read before the clock moves, so this holds only if Execute places the item itself and does
    // not leave it to a later frame.
    Diz* made = board->GetDiz(CELL);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBoardItemType(), param.expected);
    EXPECT_EQ(made->CurrentIndices(), CELL);
    engine::Transform* visual = made->Visuals()->GetTransform();
    EXPECT_EQ(visual->LocalScale(), engine::Vector3::Zero());
    if (param.expected == T::MeteorDiz) {
        // The cast is to a reference, so a diz of another class throws and fails the test here
        // instead of yielding a null pointer.
        const DizDirection line = dynamic_cast<MeteorDiz&>(*made).AttackDirection();
        if (param.direction == DizDirection::Cross)
            EXPECT_TRUE(line == DizDirection::Horizontal || line == DizDirection::Vertical);
        else
            EXPECT_EQ(line, param.direction);
    }

    // Completion has to fall between 0.18 and 0.22 s, while the visual reaches full size only by
    // 0.35 s. Whatever follows the command may therefore run while the item is still growing.
    app->AdvanceTo(0.18);
    EXPECT_FALSE(done);
    EXPECT_GT(visual->LocalScale().x, 0.0f);
    app->AdvanceTo(0.22);
    EXPECT_TRUE(done);
    app->AdvanceTo(0.35);
    EXPECT_FLOAT_EQ(visual->LocalScale().x, 1.0f);
}

std::shared_ptr<CreateAndRevealBoardItem> ByDescriptor(GameBoard* board, T kind,
                                                       DizDirection line) {
    DizDescriptor descriptor(kind);
    descriptor.direction = line;
    return std::make_shared<CreateAndRevealBoardItem>(board, CELL, descriptor);
}

INSTANTIATE_TEST_SUITE_P(
    Constructors, CreateAndRevealTest,
    ::testing::Values(RevealCase{"DescriptorMeteor",
                                 [](GameBoard* b) {
                                     return ByDescriptor(b, T::MeteorDiz, DizDirection::Vertical);
                                 },
                                 T::MeteorDiz, DizDirection::Vertical},
                      RevealCase{"DescriptorSuperBlackhole",
                                 [](GameBoard* b) {
                                     return ByDescriptor(b, T::SuperBlackholeDiz,
                                                         DizDirection::None);
                                 },
                                 T::SuperBlackholeDiz, DizDirection::None},
                      // By kind a meteor gets a random line.
                      RevealCase{"KindMeteor",
                                 [](GameBoard* b) {
                                     // No line can be passed along with a bare kind, so the
                                     // expected Cross makes the test accept either straight line.
                                     return std::make_shared<CreateAndRevealBoardItem>(
                                         b, CELL, T::MeteorDiz);
                                 },
                                 T::MeteorDiz, DizDirection::Cross},
                      // A kind without a basic power-up descriptor is made from its kind.
                      RevealCase{"KindSuperAirplane",
                                 [](GameBoard* b) {
                                     return std::make_shared<CreateAndRevealBoardItem>(
                                         b, CELL, T::SuperAirplaneDiz);
                                 },
                                 T::SuperAirplaneDiz, DizDirection::None}),
    [](const auto& info) { return std::string(info.param.name); });

class CreateAndRevealOccupiedTest : public solvane::testing::BoardFixture {};

TEST_F(CreateAndRevealOccupiedTest, ACellThatStillHoldsADizKeepsIt) {
    // Lives to the end of the test, so it is in place when Execute logs the refusal.
    solvane::testing::ExpectLog expected(
        engine::LogLevel::Error,
        "CreateAndRevealBoardItem: the cell is still taken, nothing created;");
    MakeBoard("R G B");
    Diz* standing = board->GetDiz(CELL);
    engine::ScopedLogCapture capture;
    bool done = false;
    auto command = std::make_shared<CreateAndRevealBoardItem>(board, CELL, T::SuperMeteorDiz);
    command->CompleteEvent().Add([&](KeloDesignPatterns::Command::Command&) { done = true; });
    command->Execute();
    EXPECT_EQ(board->GetDiz(CELL), standing);
    // A reveal would have begun by setting the scale to zero, so full scale shows that the
    // standing diz was not animated either.
    EXPECT_EQ(standing->Visuals()->GetTransform()->LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "nothing created"));
    // Refusing must still raise the complete event, or anything waiting on this command would wait
    // for good.
    app->AdvanceTo(0.22);
    EXPECT_TRUE(done);
}

}  // namespace
