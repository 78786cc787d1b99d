#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/level/TutorialLevelData.h"
#include "board/level/TutorialMove.h"
#include "board/model/BoardSpace.h"
#include "board/model/ClassicDiz.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "engine/core/Behaviour.h"
#include "flow/game/IGamePopups.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/boosters/GameBoardIgpuActivationVisualiser.h"
#include "presentation/commands/ClawSquashesBoardItemCommand.h"
#include "tests/board/turn/TurnTestSupport.h"
#include "tests/support/AsciiBoard.h"

namespace {

using solvane::testing::AsciiBoard;
using solvane::testing::FRAME_SLACK;
using solvane::testing::TurnFixture;
using Tint = BoardItemVisual::ItemState;

// (1,2) holds a trapped gemstone, (3,0) a classic diz under a block tile.
constexpr const char* BOOSTER_BOARD =
    "G B Y P\n"
    "B g P G\n"
    "Y P G B\n"
    "R R G R*";
constexpr IntVector2 TARGET{2, 2};

// Popups that only keep the tutorial's finish, so a test can hold the tutorial open.
class HeldTutorialPopups : public engine::Behaviour, public IGamePopups {
public:
    void Initialize(GameDirector&) override {}
    void OpenObjectivesPopup(Callback onClosed) override { onClosed(); }
    void OpenTutorialPopup(const std::vector<TutorialMove>&, Callback finished) override {
        tutorialFinished = std::move(finished);
    }
    void OpenGameWonPopup() override {}
    void OpenOutOfMovesPopup() override {}

    Callback tutorialFinished;
};

class BoosterSequenceTest : public TurnFixture {
protected:
    // Every item's visual state, by the kind of item.
    struct Split {
        std::vector<Tint> classicDavi;
        std::vector<Tint> others;
    };
    Split VisualStates() {
        Split split;
        board->ItemPicker().ForeachBoardItem([&split](BoardItem& item) {
            if (!item.Visuals())
                return;
            (dynamic_cast<ClassicDiz*>(&item) ? split.classicDavi : split.others)
                .push_back(item.Visuals()->VisualState());
        });
        return split;
    }
    static bool All(const std::vector<Tint>& states, Tint state) {
        for (Tint s : states)
            if (s != state)
                return false;
        return !states.empty();
    }
    // Frames until the mode is play again, at most `limit` seconds; the time then.
    double RunUntilPlayMode(double limit) {
        const double end = engine::Time::ElapsedTimeAsDouble() + limit;
        while (inputManager->CurrentInputMode() != GameInputMode::PlayMode &&
               engine::Time::ElapsedTimeAsDouble() < end)
            Frame();
        return engine::Time::ElapsedTimeAsDouble();
    }
};

// Arming a booster lights what it can act on and dims everything else, spaces and
// tiles too; disarming, or the sequence's lock, puts every visual back.
TEST_F(BoosterSequenceTest, ArmingHighlightsTheTargetsAndDimsTheRest) {
    struct Case {
        const char* name;
        GameInputMode armed;
        GameInputMode next;
    };
    const Case cases[] = {
        {"ClawDisarmed", GameInputMode::IgpuClawSelectionMode, GameInputMode::PlayMode},
        {"LaserGunDisarmed", GameInputMode::IgpuLaserGunSelectionMode, GameInputMode::PlayMode},
        {"ClawSequenceLocks", GameInputMode::IgpuClawSelectionMode, GameInputMode::LockedMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePlayBoard(BOOSTER_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
        inputManager->SetCurrentInputMode(c.armed);
        Split armed = VisualStates();
        EXPECT_TRUE(All(armed.classicDavi, Tint::Highlighted));
        // Spaces, the tile and the gemstone: none of them takes a booster.
        EXPECT_EQ(armed.others.size(), 16u + 1u + 1u);
        EXPECT_TRUE(All(armed.others, Tint::Dimmed));
        inputManager->SetCurrentInputMode(c.next);
        Split after = VisualStates();
        EXPECT_TRUE(All(after.classicDavi, Tint::Default));
        EXPECT_TRUE(All(after.others, Tint::Default));
        director->CleanUp();
        Frame();
    }
}

// Kinds without a selection stage change nothing, and mode changes away from a
// selection are the only ones that reset what others tinted.
TEST_F(BoosterSequenceTest, OtherKindsAndOtherModeChangesLeaveTheTintsAlone) {
    MakePlayBoard(BOOSTER_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    BoardItemVisual* visual = DizAt(TARGET)->Visuals();
    visual->Dim();
    GameBoardIgpuActivationVisualiser visualiser(board);
    visualiser.VisualiseActivatedBoardItems(IGPUType::Eclipse);
    visualiser.VisualiseActivatedBoardItems(IGPUType::None);
    EXPECT_EQ(visual->VisualState(), Tint::Dimmed);
    inputManager->SetCurrentInputMode(GameInputMode::LockedMode);
    inputManager->SetCurrentInputMode(GameInputMode::PlayMode);
    EXPECT_EQ(visual->VisualState(), Tint::Dimmed);
}

// A use inside a tutorial costs nothing, and the tutorial keeps the input: the
// sequence does not hand play back over its head.
TEST_F(BoosterSequenceTest, ATutorialUseCostsNothingAndLeavesTheInputToTheTutorial) {
    LevelData level = AsciiBoard::Parse(BOOSTER_BOARD);
    level.SetGoals({GoalData::ViaColor(30, DizColor::Red)});
    level.SetMoves(5);
    TutorialLevelData tutorial;
    tutorial.tutorialMoves.push_back(TutorialMove{});
    level.SetTutorialData(tutorial);
    director->InitializeWithGameInfo(
        GameInfo("ascii", std::make_shared<const LevelData>(level), 1, 1));
    board = AsciiBoard::Build(level, director.get());
    director->SetGameBoardInstance(board);
    Turns().TurnStarted().Add([this] { Record("started"); });
    inventory = std::make_unique<IgpuInventory>();
    BoardInput().SetIgpuInventory(inventory.get());
    inventory->SetIgpuNum(IGPUType::Claw, 1);
    auto* popups = engine::GameObject::Create("Popups")->AddComponent<HeldTutorialPopups>();
    director->SetPopups(popups);
    director->StartGame();
    ASSERT_TRUE(director->IsTutorialRunning());

    inputManager->SetCurrentInputMode(GameInputMode::IgpuClawSelectionMode);
    BoardInput().OnDizTouched(DizAt(TARGET));
    ASSERT_EQ(inputManager->CurrentInputMode(), GameInputMode::LockedMode);
    RunFor(ClawSquashesBoardItemCommand::DELAY_BEFORE_SQUASH +
           ClawSquashesBoardItemCommand::DELAY_AFTER_SQUASH + 0.5);
    EXPECT_EQ(TurnsBeforeAShuffle(), 1u);
    EXPECT_EQ(inventory->GetIgpuNum(IGPUType::Claw), 1);
    EXPECT_EQ(inputManager->CurrentInputMode(), GameInputMode::LockedMode);
    // The tutorial's end is what starts play.
    popups->tutorialFinished();
    EXPECT_EQ(inputManager->CurrentInputMode(), GameInputMode::PlayMode);
}

// Play comes back at the sequence's end only to a mode the sequence set itself.
TEST_F(BoosterSequenceTest, PlayComesBackOnlyToTheLockTheSequenceSet) {
    MakePlayBoard(BOOSTER_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    inventory->SetIgpuNum(IGPUType::Claw, 2);
    inputManager->SetCurrentInputMode(GameInputMode::IgpuClawSelectionMode);
    BoardInput().OnDizTouched(DizAt(TARGET));
    RunFor(0.3);
    // A tutorial step takes the input while the claw comes down.
    inputManager->SetCurrentInputMode(GameInputMode::TutorialMode);
    RunFor(2.0);
    EXPECT_EQ(inputManager->CurrentInputMode(), GameInputMode::TutorialMode);
    // The booster was still used and spent.
    EXPECT_EQ(TurnsBeforeAShuffle(), 1u);
    EXPECT_EQ(inventory->GetIgpuNum(IGPUType::Claw), 1);
}

// The game's end takes a running sequence with it: no turn, nothing spent, no mode set
// on a board that is gone.
TEST_F(BoosterSequenceTest, ASequenceEndsWithItsGame) {
    MakePlayBoard(BOOSTER_BOARD, {GoalData::ViaColor(30, DizColor::Red)}, 5);
    inventory->SetIgpuNum(IGPUType::Claw, 2);
    inputManager->SetCurrentInputMode(GameInputMode::IgpuClawSelectionMode);
    BoardInput().OnDizTouched(DizAt(TARGET));
    RunFor(0.3);
    director->CleanUp();
    RunFor(3.0);
    EXPECT_EQ(TurnsBeforeAShuffle(), 0u);
    EXPECT_EQ(inventory->GetIgpuNum(IGPUType::Claw), 2);
    EXPECT_EQ(inputManager->CurrentInputMode(), GameInputMode::LockedMode);
}

}  // namespace
