#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/GoalData.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualAnimationPhase.h"
#include "presentation/TriggerVisualAnimationPhaseCommand.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/support/ExpectLog.h"
#include "tests/support/PresentationFixture.h"

namespace {

using PhaseType = BoardItemVisualAnimationPhase::PhaseType;
using PhasePtr = std::shared_ptr<BoardItemVisualAnimationPhase>;

// The plain answer: is the visual in the phase's list.
bool Listed(const BoardItemVisualAnimationPhase& phase, const BoardItemVisual* visual) {
    const auto& members = phase.VisualsInPhase();
    return std::any_of(members.begin(), members.end(),
                       [visual](const auto& entry) { return entry.Raw() == visual; });
}

std::size_t TimesListed(const BoardItemVisualAnimationPhase& phase, const BoardItemVisual* visual) {
    const auto& members = phase.VisualsInPhase();
    return static_cast<std::size_t>(
        std::count_if(members.begin(), members.end(),
                      [visual](const auto& entry) { return entry.Raw() == visual; }));
}

class BoardItemVisualAnimationPhaseTest : public solvane::testing::PresentationFixture {};

// Joins and leaves in every order a phase sees them, the newest phase first or
// not: after each step the membership the marks answer is the list's, and no
// visual is listed twice.
TEST_F(BoardItemVisualAnimationPhaseTest, MembershipFromTheMarksIsTheLists) {
    MakeBoard("R G");
    BoardItemVisual* red = board->GetDiz({0, 0})->Visuals();
    BoardItemVisual* green = board->GetDiz({1, 0})->Visuals();
    struct Step {
        enum Kind { Add, Remove, Reuse } kind;
        int phase;   // 0 the older, 1 the newer
        int visual;  // 0 red, 1 green
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"joined twice", {{Step::Add, 0, 0}, {Step::Add, 0, 0}}},
        {"left, then joined again", {{Step::Add, 0, 0}, {Step::Remove, 0, 0}, {Step::Add, 0, 0}}},
        {"an older phase joined after a newer one",
         {{Step::Add, 1, 0}, {Step::Add, 0, 0}, {Step::Add, 0, 0}, {Step::Add, 1, 0}}},
        {"left the older while in the newer",
         {{Step::Add, 0, 0}, {Step::Add, 1, 0}, {Step::Remove, 0, 0}, {Step::Add, 0, 0}}},
        {"left the newer, then joined the older",
         {{Step::Add, 0, 0},
          {Step::Add, 1, 0},
          {Step::Remove, 1, 0},
          {Step::Add, 0, 0},
          {Step::Add, 1, 0}}},
        {"left a phase it was never in", {{Step::Add, 1, 1}, {Step::Remove, 0, 1}}},
        {"a reused phase starts empty",
         {{Step::Add, 0, 0}, {Step::Add, 0, 1}, {Step::Reuse, 0, 0}, {Step::Add, 0, 1}}},
        {"two visuals in both phases",
         {{Step::Add, 0, 0},
          {Step::Add, 0, 1},
          {Step::Add, 1, 1},
          {Step::Add, 1, 0},
          {Step::Remove, 0, 1},
          {Step::Add, 0, 1},
          {Step::Remove, 1, 0},
          {Step::Add, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhasePtr phases[] = {
            std::make_shared<BoardItemVisualAnimationPhase>(0, PhaseType::RemovalMatch),
            std::make_shared<BoardItemVisualAnimationPhase>(1, PhaseType::Movement)};
        BoardItemVisual* visuals[] = {red, green};
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("after step " + std::to_string(i));
            const Step& step = c.steps[i];
            BoardItemVisualAnimationPhase& phase = *phases[step.phase];
            if (step.kind == Step::Add)
                phase.AddVisualToPhase(visuals[step.visual]);
            else if (step.kind == Step::Remove)
                phase.RemoveVisualFromPhase(visuals[step.visual]);
            else
                phase.Reuse(7, PhaseType::RemovalPowerUp);
            for (const PhasePtr& each : phases) {
                for (const BoardItemVisual* visual : visuals) {
                    EXPECT_EQ(each->ContainsVisual(visual), Listed(*each, visual));
                    EXPECT_LE(TimesListed(*each, visual), 1u);
                }
            }
        }
    }
}

// A phase made new for another use is empty, of its new index and type, and
// none of its old members counts as in it.
TEST_F(BoardItemVisualAnimationPhaseTest, AReusedPhaseIsANewEmptyOne) {
    MakeBoard("R G");
    BoardItemVisual* red = board->GetDiz({0, 0})->Visuals();
    BoardItemVisual* green = board->GetDiz({1, 0})->Visuals();
    auto phase = std::make_shared<BoardItemVisualAnimationPhase>(3, PhaseType::Movement);
    phase->AddVisualToPhase(red);
    phase->AddVisualToPhase(green);
    phase->Reuse(9, PhaseType::RemovalMatch);
    EXPECT_EQ(phase->PhaseIndex(), 9);
    EXPECT_EQ(phase->Type(), PhaseType::RemovalMatch);
    EXPECT_TRUE(phase->VisualsInPhase().empty());
    EXPECT_FALSE(phase->ContainsVisual(red));
    EXPECT_FALSE(phase->ContainsVisual(green));
    EXPECT_TRUE(phase->IsPhaseComplete());
    phase->AddVisualToPhase(green);
    EXPECT_TRUE(phase->ContainsVisual(green));
    EXPECT_EQ(phase->VisualsInPhase().size(), 1u);
}

// The completion check stops at the first live member; a destroyed one is
// still dropped (and reported) once no live one is left, and never holds the
// phase.
TEST_F(BoardItemVisualAnimationPhaseTest, ADestroyedMemberIsDroppedOnceTheLiveOnesHaveLeft) {
    solvane::testing::ExpectLog expected(engine::LogLevel::Error,
                                         "Purging null visual via complete check!");
    MakeBoard("R G");
    BoardItemVisual* red = board->GetDiz({0, 0})->Visuals();
    BoardItemVisual* green = board->GetDiz({1, 0})->Visuals();
    auto phase = std::make_shared<BoardItemVisualAnimationPhase>(0, PhaseType::RemovalMatch);
    phase->AddVisualToPhase(red);
    phase->AddVisualToPhase(green);
    engine::Object::DestroyImmediate(red->GetGameObject());
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(phase->IsPhaseComplete());
    phase->RemoveVisualFromPhase(green);
    EXPECT_TRUE(phase->IsPhaseComplete());
    EXPECT_TRUE(phase->VisualsInPhase().empty());
    EXPECT_EQ(capture->Count(engine::LogLevel::Error), 1u);
}

// Whole turns: the claw breaks a diz of a board full of matches, and the turn
// cascades through many phases. While it is recorded and all the while it
// plays, every phase's membership as the marks tell it is its list's.
class PhaseMembershipInATurnTest : public solvane::testing::TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        engine::Random::InitState(5);
    }

    std::vector<engine::Ref<BoardItemVisual>> BoardVisuals() {
        std::vector<engine::Ref<BoardItemVisual>> visuals;
        board->ItemPicker().ForeachBoardItem([&](BoardItem& item) {
            if (BoardItemVisual* visual = item.Visuals())
                visuals.emplace_back(visual);
        });
        return visuals;
    }

    // The phases the visuals' queues still have to start.
    void CollectPhases(const std::vector<engine::Ref<BoardItemVisual>>& visuals) {
        for (const auto& ref : visuals) {
            BoardItemVisual* visual = ref.Get();
            if (!visual)
                continue;
            for (const auto& command : visual->PhaseQueue().QueuedCommands()) {
                auto* trigger = dynamic_cast<TriggerVisualAnimationPhaseCommand*>(command.get());
                if (trigger &&
                    std::find(phases.begin(), phases.end(), trigger->Phase()) == phases.end())
                    phases.push_back(trigger->Phase());
            }
        }
    }

    // Counts the membership questions asked; fails on any disagreement.
    std::size_t CompareAll(const std::vector<engine::Ref<BoardItemVisual>>& visuals) {
        std::size_t members = 0;
        for (const PhasePtr& phase : phases) {
            for (const auto& ref : visuals) {
                const BoardItemVisual* visual = ref.Get();
                if (!visual)
                    continue;
                const bool listed = Listed(*phase, visual);
                EXPECT_EQ(phase->ContainsVisual(visual), listed)
                    << "phase " << phase->PhaseIndex() << " at "
                    << engine::Time::ElapsedTimeAsDouble();
                EXPECT_LE(TimesListed(*phase, visual), 1u);
                members += listed ? 1 : 0;
            }
        }
        return members;
    }

    std::vector<PhasePtr> phases;
};

TEST_F(PhaseMembershipInATurnTest, TheMarksAgreeWithTheListsThroughAPlayedTurn) {
    MakePlayBoard("B Y P\nR R R\nG G G\nR R R\nG G G\nR R R\nG G G\nR R R",
                  {GoalData(500, GoalVariantType::ByColor, DizColor::Blue, BoardItemType::None)});
    std::vector<engine::Ref<BoardItemVisual>> visuals = BoardVisuals();
    ASSERT_TRUE(Turns().PerformGameBoardTurnViaIgpuClaw(DizAt({0, 7})));
    for (const auto& added : BoardVisuals()) {
        if (std::find(visuals.begin(), visuals.end(), added) == visuals.end())
            visuals.push_back(added);
    }
    CollectPhases(visuals);
    // A turn of cascades: several phases, a good part of the board in them.
    ASSERT_GE(phases.size(), 3u);
    std::size_t membersAtStart = CompareAll(visuals);
    EXPECT_GE(membersAtStart, visuals.size() / 3);
    std::size_t membersLeft = membersAtStart;
    for (int frame = 0; frame < 600 && membersLeft > 0; ++frame) {
        Frame();
        membersLeft = CompareAll(visuals);
    }
    EXPECT_EQ(membersLeft, 0u) << "every visual has played its part";
}

// The readiness a removal phase keeps between questions is always the one a
// walk of its members gives, frame by frame through a played turn of
// cascades: no change of what a visual still has to play goes unnoted.
TEST_F(PhaseMembershipInATurnTest, TheKeptReadinessAgreesWithTheWalkThroughAPlayedTurn) {
    // The claw takes the yellow diz under the top red one, which falls into a
    // row of red: that match's removal waits for the fall, and the falls and
    // refills after it may match again.
    MakePlayBoard("R G G\nY R R\nB Y Y\nG B B\nY G G\nB Y Y",
                  {GoalData(500, GoalVariantType::ByColor, DizColor::Blue, BoardItemType::None)});
    // The visuals the turn removes are gone from the board once it is resolved.
    std::vector<engine::Ref<BoardItemVisual>> visuals = BoardVisuals();
    ASSERT_TRUE(Turns().PerformGameBoardTurnViaIgpuClaw(DizAt({0, 4})));
    for (const auto& added : BoardVisuals())
        visuals.push_back(added);
    CollectPhases(visuals);
    std::size_t removalPhases = 0;
    for (const PhasePtr& phase : phases)
        removalPhases += phase->IsRemovalPhase() ? 1 : 0;
    ASSERT_GE(removalPhases, 1u);
    std::size_t notReady = 0;
    std::size_t ready = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (const PhasePtr& phase : phases) {
            if (!phase->IsRemovalPhase())
                continue;
            const bool walked = phase->IsPhaseReadyToStartByWalk();
            EXPECT_EQ(phase->IsPhaseReadyToStart(), walked)
                << "phase " << phase->PhaseIndex() << " at " << engine::Time::ElapsedTimeAsDouble();
            // Asked again at once, the kept answer is the one given.
            EXPECT_EQ(phase->IsPhaseReadyToStart(), walked);
            (walked ? ready : notReady) += 1;
        }
        Frame();
    }
    // Both answers came up: phases waited for falls, then started.
    EXPECT_GT(notReady, 0u);
    EXPECT_GT(ready, 0u);
}

}  // namespace
