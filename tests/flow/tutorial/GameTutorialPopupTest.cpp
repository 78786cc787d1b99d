/*
 * Walks the tutorial popup through its steps and checks what the player sees and can touch at each
 * moment. A step is prepared, its window travels in, input opens, the step ends and the next one
 * opens; after the last there is a half-second pause before the popup closes and play begins. The
 * input mode, the locked buttons, the log and the count of play starts show where in that path the
 * popup stands. One fixture mostly ends steps by hand to test this order, the other checks the
 * strategies chosen for each category, their timing and the dimming of the HUD.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <typeinfo>
#include <vector>
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include "commands/animation/NodeAnimator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/hud/GameSettingsButton.h"
#include "flow/hud/HudIgpus.h"
#include "flow/hud/LeftHud.h"
#include "flow/hud/UIIgpuButton.h"
#include "flow/tutorial/GameSceneTutorialUIManager.h"
#include "flow/tutorial/TutorialHudDim.h"
#include "home/IgpuInventory.h"
#include "presentation/swatches/SwatchGrid.h"
#include "presentation/tutorial/DoubleTapSingleCellPresentationStrategy.h"
#include "presentation/tutorial/GoalHudPresentationStrategy.h"
#include "presentation/tutorial/HighlightBoardItemsOnlyPresentationStrategy.h"
#include "presentation/tutorial/IgpuActivatedPresentationStrategy.h"
#include "presentation/tutorial/IgpuPresentationStrategy.h"
#include "presentation/tutorial/NothingPresentationStrategy.h"
#include "presentation/tutorial/PotentialMatchPresentationStrategy.h"
#include "tests/flow/tutorial/TutorialFixture.h"
#include "tests/support/ExpectLog.h"

namespace {

using Placement = TutorialMove::DialoguePlacement;
using Category = TutorialMove::HighlightCategory;
using Mode = GameInputMode;
using solvane::testing::ExpectLog;

// How long a window takes to arrive, with a frame to spare.
constexpr double WINDOW_IN_SECONDS = 0.35 + 2.0 / 60.0;

class GameTutorialPopupTest : public solvane::testing::TutorialFixture {
protected:
    bool HudLocked() const {
        HudIgpus* igpus = ui->IgpusHud();
        return igpus->ClawIgpuButton()->IsLockedForTutorial() &&
               igpus->LaserGunIgpuButton()->IsLockedForTutorial() &&
               !ui->GetLeftHud()->SettingsButton()->ButtonInstance()->Interactable();
    }
    // Not the opposite of HudLocked: with only some of the controls locked both return false, so a
    // half-finished lock or unlock fails either check.
    bool HudUnlocked() const {
        HudIgpus* igpus = ui->IgpusHud();
        return !igpus->ClawIgpuButton()->IsLockedForTutorial() &&
               !igpus->LaserGunIgpuButton()->IsLockedForTutorial() &&
               ui->GetLeftHud()->SettingsButton()->ButtonInstance()->Interactable();
    }
};

TEST_F(GameTutorialPopupTest, StepsOpenInOrderEachTakingInputOnlyOnceItsWindowIsIn) {
    // By default the steps get strategies that write to the log and end when the test calls End,
    // so the test sets the pace.
    StartWithSteps(
        {MakeStep("first", Placement::TopOfScreen), MakeStep("second", Placement::BottomOfScreen)});
    ASSERT_NE(Window(), nullptr) << "the popup shows through the queue";
    EXPECT_TRUE(director->IsTutorialRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"init first", "extras first"}));
    EXPECT_EQ(Squeaks(), 1u) << "one squeak as the window starts to enter";

    StepFor(0.2);
    EXPECT_FALSE(Has("enter first")) << "the window is still on its way";
    EXPECT_FALSE(Window()->IsStepInputOpen());
    // With the 0.2 s above this makes 0.35 s of travel and two spare frames, enough for the window
    // to arrive and arm the step.
    StepFor(WINDOW_IN_SECONDS - 0.2);
    EXPECT_EQ(log, (std::vector<std::string>{"init first", "extras first", "enter first",
                                             "armed first"}));
    // Mode() is the fixture's method, while Mode::TutorialMode goes through the alias for
    // GameInputMode. Lookup of a name before :: ignores functions, so the two can stand side by
    // side.
    EXPECT_EQ(Mode(), Mode::TutorialMode);
    EXPECT_TRUE(HudLocked());
    EXPECT_TRUE(Window()->IsStepInputOpen());

    log.clear();
    // No time passes after End: leaving the first step and preparing the second both happen inside
    // this call. "enter second" is missing because that window has yet to arrive.
    strategies.at(0)->End();
    EXPECT_EQ(log, (std::vector<std::string>{"exit first", "init second", "extras second"}))
        << "the next step opens at once";
    EXPECT_EQ(Popup()->CurrentMoveIndex(), 1);
    EXPECT_EQ(Squeaks(), 2u);
    EXPECT_EQ(Mode(), Mode::LockedMode);
    EXPECT_TRUE(HudLocked()) << "between steps the buttons stay locked";
    StepFor(WINDOW_IN_SECONDS);
    EXPECT_TRUE(Has("enter second"));
    EXPECT_EQ(playStarts, 0);

    // The pause after the last step is checked from both sides: nothing has happened at 0.45 s,
    // and play has begun by 0.55 s.
    strategies.at(1)->End();
    StepFor(0.45);
    EXPECT_EQ(playStarts, 0) << "half a second passes before the popup closes";
    EXPECT_EQ(Mode(), Mode::LockedMode);
    EXPECT_TRUE(director->IsTutorialRunning());
    StepFor(0.1);
    EXPECT_EQ(playStarts, 1);
    EXPECT_EQ(Mode(), Mode::PlayMode);
    EXPECT_FALSE(director->IsTutorialRunning());
    EXPECT_TRUE(HudUnlocked());
    // The queue is checked a frame after play begins, which gives it time to drop the popup.
    StepFor(FRAME);
    EXPECT_FALSE(ui->IsTutorialInAction()) << "the popup has left the queue";
    EXPECT_EQ(Squeaks(), 2u);
}

TEST_F(GameTutorialPopupTest, EachStepShowsItsPlacementSpeakerAndText) {
    struct Case {
        const char* name;
        Placement placement;
        SpeakerEmotion emotion;
        const char* text;
        bool fromTop;
        const char* sprite;
        const char* shown;
    };
    // The odd rows pin the fallbacks: placements 0 and 7 use the bottom strip, and emotion 9 gets
    // the neutral picture. Each <br> becomes one line break, so two in a row leave an empty line.
    const Case cases[] = {
        {"top, neutral", Placement::TopOfScreen, SpeakerEmotion::Neutral, "Hello there", true,
         "Sprites/Tutorial/SpeakerNeutral", "Hello there"},
        {"bottom, in love, a line break", Placement::BottomOfScreen, SpeakerEmotion::InLove,
         "one<br>two", false, "Sprites/Tutorial/SpeakerInLove", "one\ntwo"},
        {"no placement, sad, two breaks", static_cast<Placement>(0), SpeakerEmotion::Sad,
         "a<br><br>b", false, "Sprites/Tutorial/SpeakerSad", "a\n\nb"},
        {"surprised", Placement::TopOfScreen, SpeakerEmotion::Surprised, "Oh!", true,
         "Sprites/Tutorial/SpeakerSurprised", "Oh!"},
        {"puzzled, a placement out of range", static_cast<Placement>(7), SpeakerEmotion::Puzzled,
         "Hmm", false, "Sprites/Tutorial/SpeakerPuzzled", "Hmm"},
        {"an emotion without a picture", Placement::TopOfScreen, static_cast<SpeakerEmotion>(9),
         "Who?", true, "Sprites/Tutorial/SpeakerNeutral", "Who?"},
    };
    // All cases run as steps of a single tutorial, so the window also has to change sides between
    // them. The first argument of MakeStep serves as the dialogue text.
    std::vector<TutorialMove> steps;
    for (const Case& c : cases) {
        TutorialMove move = MakeStep(c.text, c.placement);
        move.speakerEmotion = c.emotion;
        steps.push_back(move);
    }
    StartWithSteps(steps);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        DialogueWindow* window = Window();
        ASSERT_NE(window, nullptr);
        // Ending a step at the bottom of the loop opens the next one, so the index keeps pace with
        // the case.
        ASSERT_EQ(Popup()->CurrentMoveIndex(), static_cast<int>(i));
        NodeAnimator* expected = nullptr;
        engine::Transform* root = Popup()->GetTransform();
        expected = root->Find(c.fromTop ? "FromTop" : "FromBottom")
                       ->GetGameObject()
                       ->GetComponent<NodeAnimator>();
        EXPECT_EQ(window->CurrentNodeAnimator(), expected);
        // Looked up anew in each pass, since the panel has to be found under the strip that this
        // step uses.
        engine::Transform* panel = root->Find(c.fromTop ? "FromTop/Panel" : "FromBottom/Panel");
        ASSERT_NE(panel, nullptr) << "the bubble sits in the strip of its placement";
        auto* speech = panel->Find("Speech")->GetGameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(speech->GetText(), c.shown);
        auto* speaker =
            panel->Find("SpeakerHalo/Speaker")->GetGameObject()->GetComponent<engine::Image>();
        // Guards the access to the sprite below.
        ASSERT_TRUE(speaker->GetSprite().has_value());
        EXPECT_EQ(speaker->GetSprite()->texturePath, c.sprite);
        auto* name = panel->Find("NameTag/Name")->GetGameObject()->GetComponent<engine::Text>();
        EXPECT_EQ(name->GetText(), DialogueWindow::SPEAKER_NAME);
        // Lets the window arrive, so that each step is ended after its input has opened.
        StepFor(WINDOW_IN_SECONDS);
        strategies.at(i)->End();
    }
}

TEST_F(GameTutorialPopupTest, ASecondEndOfTheLastStepFinishesTheTutorialOnce) {
    StartWithSteps({MakeStep("first"), MakeStep("last")});
    StepFor(WINDOW_IN_SECONDS);
    strategies.at(0)->End();
    StepFor(WINDOW_IN_SECONDS);
    strategies.at(1)->End();
    // End has already moved past the last step. This exit, sent through the window, is the second
    // end and must not finish the tutorial again.
    strategies.at(1)->Window()->Exit();
    // 2 is the number of steps, one past the last index, and the extra exit does not push it to 3.
    EXPECT_EQ(Popup()->CurrentMoveIndex(), 2);
    // Four times the closing pause, so a second start of play would have shown up by now.
    StepFor(2.0);
    EXPECT_EQ(playStarts, 1) << "play starts once";
    EXPECT_EQ(strategies.size(), 2u);
}

TEST_F(GameTutorialPopupTest, AnEmptySpeakerTableShowsTheStepWithoutAPicture) {
    // Resources come from the test's data directory while this object lives, so the config written
    // below is the one found.
    solvane::testing::ScopedResourceRoots empty{{dataDir}};
    std::filesystem::create_directories(dataDir / "ScriptableObjectSingletons");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(dataDir / "ScriptableObjectSingletons" / "TutorialConfig.json")
        << R"({"speakerInfos": []})";
    // A config cached earlier would hide the new file, so it is dropped before the tutorial
    // starts.
    TutorialConfig::ForgetCachedInstance();
    ExpectLog noPicture(engine::LogLevel::Error, "The tutorial speaker table is empty");
    StartWithSteps({MakeStep("only")});
    engine::Transform* speaker = Popup()->GetTransform()->Find("FromTop/Panel/SpeakerHalo/Speaker");
    ASSERT_NE(speaker, nullptr);
    // With no entry to take a picture from, the image is switched off, and the step still arms and
    // ends as usual.
    EXPECT_FALSE(speaker->GetGameObject()->GetComponent<engine::Image>()->Enabled());
    StepFor(WINDOW_IN_SECONDS);
    ASSERT_TRUE(Has("armed only")) << "the step goes on";
    strategies.at(0)->End();
    StepFor(0.6);
    EXPECT_EQ(playStarts, 1);
}

TEST_F(GameTutorialPopupTest, TheHintCellsKnowWhileATutorialIsInAction) {
    StartWithSteps({MakeStep("only")});
    auto* grid = board->GetGameObject()->GetComponentInChildren<SwatchGrid>(true);
    ASSERT_NE(grid, nullptr);
    // The member is a callable, so it is checked for being set before it is called.
    ASSERT_TRUE(grid->tutorialInAction);
    EXPECT_TRUE(grid->tutorialInAction());
    StepFor(WINDOW_IN_SECONDS);
    strategies.at(0)->End();
    StepFor(0.6);
    // The same callable now gives another answer: it reports the current state at each call
    // instead of keeping the first.
    EXPECT_FALSE(grid->tutorialInAction());
}

TEST_F(GameTutorialPopupTest, TheMapOfTutorialControls) {
    StartWithSteps({MakeStep("only")});
    GameSceneTutorialUIManager* map = ui->TutorialUIManager();
    ASSERT_NE(map, nullptr);
    UIIgpuButton* claw = ui->IgpusHud()->ClawIgpuButton();
    UIIgpuButton* laser = ui->IgpusHud()->LaserGunIgpuButton();
    EXPECT_EQ(map->GetTutorialHighlightable(Category::GoalHUD), ui->GetLeftHud());
    // Highlighting and locking are looked up separately. The goal panel can be pointed at but has
    // nothing to lock, and a potential match has no lockable control either, so null is a normal
    // answer here.
    EXPECT_EQ(map->GetTutorialLockable(Category::GoalHUD), nullptr);
    EXPECT_EQ(map->GetTutorialHighlightable(Category::IGPU_Claw), claw);
    EXPECT_EQ(map->GetTutorialLockable(Category::IGPU_LaserGun), laser);
    EXPECT_EQ(map->GetTutorialLockable(Category::PotentialMatch), nullptr);
    EXPECT_EQ(Window()->TutorialUIManager(), map) << "the steps reach the same map";
    EXPECT_EQ(&Window()->Director(), director.get());
}

class TutorialStrategyChoiceTest : public solvane::testing::TutorialFixture {
protected:
    // What a fresh inventory reads from the store: the grant is stored, not only counted.
    int StoredCount(IGPUType type) {
        IgpuInventory stored;
        return stored.GetIgpuNum(type);
    }
};

TEST_F(TutorialStrategyChoiceTest, EachCategoryHasItsStrategyAndABoosterStepHasABooster) {
    struct Case {
        const char* name;
        Category category;
        // A reference, because type_info cannot be copied; the objects behind typeid last for the
        // whole program.
        const std::type_info& strategy;
        int clawsHeld;
        int lasersHeld;
        int clawsAfter;
        int lasersAfter;
    };
    // A booster step hands out one booster only when none of its own kind is held: zero claws
    // become 1, two stay 2, and three claws with no lasers end as 3 and 1. The armed booster step
    // grants nothing even at zero, and an unknown category such as 42 falls back to
    // NothingPresentationStrategy.
    const Case cases[] = {
        {"potential match", Category::PotentialMatch, typeid(PotentialMatchPresentationStrategy), 0,
         0, 0, 0},
        {"goal HUD", Category::GoalHUD, typeid(GoalHudPresentationStrategy), 0, 0, 0, 0},
        {"a claw step without claws", Category::IGPU_Claw, typeid(IgpuPresentationStrategy), 0, 0,
         1, 0},
        {"a claw step with two claws", Category::IGPU_Claw, typeid(IgpuPresentationStrategy), 2, 0,
         2, 0},
        {"a laser step without lasers", Category::IGPU_LaserGun, typeid(IgpuPresentationStrategy),
         3, 0, 3, 1},
        {"a laser step with one laser", Category::IGPU_LaserGun, typeid(IgpuPresentationStrategy),
         0, 1, 0, 1},
        {"an armed booster", Category::IGPU_Activated_BoardCells,
         typeid(IgpuActivatedPresentationStrategy), 0, 0, 0, 0},
        {"double tap", Category::DoubleTapSingleCell,
         typeid(DoubleTapSingleCellPresentationStrategy), 0, 0, 0, 0},
        {"board items only", Category::HighlightBoardItemsOnly,
         typeid(HighlightBoardItemsOnlyPresentationStrategy), 0, 0, 0, 0},
        {"nothing", Category::Nothing, typeid(NothingPresentationStrategy), 0, 0, 0, 0},
        {"a category out of range", static_cast<Category>(42), typeid(NothingPresentationStrategy),
         0, 0, 0, 0},
    };
    StartWithSteps({MakeStep("only")});
    DialogueWindow* window = Window();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        inventory->SetIgpuNum(IGPUType::Claw, c.clawsHeld);
        inventory->SetIgpuNum(IGPUType::LaserGun, c.lasersHeld);
        // Asking for the strategy is what grants the booster, so the held counts are set before
        // this call and the stored ones read after it.
        std::unique_ptr<TutorialPresentationStrategy> strategy =
            window->GetPrsentationStrategy(c.category);
        ASSERT_NE(strategy, nullptr);
        // Compares the dynamic type exactly; a class derived from the expected one would not pass.
        EXPECT_EQ(typeid(*strategy), c.strategy);
        EXPECT_EQ(StoredCount(IGPUType::Claw), c.clawsAfter);
        EXPECT_EQ(StoredCount(IGPUType::LaserGun), c.lasersAfter);
    }
}

TEST_F(TutorialStrategyChoiceTest, ASpokenStepEndsAfterThreeSecondsAndPlayBeginsHalfASecondLater) {
    // With false the steps end by themselves, so nothing in this test calls End.
    StartWithSteps({MakeStep("Welcome!", Placement::BottomOfScreen)}, false);
    // Frame by frame: when the window's arrival opens the step, and when it ends.
    auto stepUntil = [this](GameInputMode mode) {
        // At most 600 frames, 10 s at 60 frames a second, so a mode that never comes fails the
        // timing check below instead of hanging the test.
        for (int frame = 0; frame < 600 && Mode() != mode; ++frame)
            StepFor(FRAME);
        return engine::Time::ElapsedTimeAsDouble();
    };
    // The arrival is measured rather than assumed, so the 3 s are counted from the frame on which
    // input opened.
    const double armed = stepUntil(Mode::TutorialMode);
    EXPECT_TRUE(ui->IgpusHud()->ClawIgpuButton()->IsLockedForTutorial());
    const double ended = stepUntil(Mode::LockedMode);
    EXPECT_NEAR(ended - armed, 3.0, 1.5 * FRAME) << "no tap: the step ends after 3 s";
    EXPECT_EQ(playStarts, 0);
    StepFor(0.45);
    EXPECT_EQ(playStarts, 0) << "half a second before the popup goes";
    EXPECT_TRUE(ui->IgpusHud()->ClawIgpuButton()->IsLockedForTutorial());
    StepFor(0.1);
    EXPECT_EQ(playStarts, 1);
    EXPECT_EQ(Mode(), Mode::PlayMode);
    EXPECT_FALSE(ui->IgpusHud()->ClawIgpuButton()->IsLockedForTutorial());
}

TEST_F(TutorialStrategyChoiceTest, TheHudIsDimmedButForTheControlAStepPointsAt) {
    StartWithSteps(
        {MakeStep("Hello"), MakeStep("Your goal", Placement::TopOfScreen, Category::GoalHUD)},
        false);
    auto* dim = Popup()->GetGameObject()->GetComponentInChildren<TutorialHudDim>();
    ASSERT_NE(dim, nullptr);
    StepFor(WINDOW_IN_SECONDS);
    EXPECT_EQ(dim->DimmedRects().size(), 6u)
        << "the panel, settings, both power-ups and their count badges";
    EXPECT_GT(dim->GetColor().a, 0.5f);

    // The first step runs out by itself after 3 s, then the second window needs its time to
    // arrive.
    StepFor(3.0 + WINDOW_IN_SECONDS);
    ASSERT_EQ(Popup()->CurrentMoveIndex(), 1);
    const auto corners =
        static_cast<engine::RectTransform*>(ui->GetLeftHud()->GetTransform())->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre of the panel. It is
    // converted to the local space of the dim, in which the rectangles are compared.
    const engine::Vector3 panelCentre =
        dim->GetTransform()->InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    const std::vector<engine::Rect> dimmed = dim->DimmedRects();
    // One less than the six of the first step, which pointed at no control: the goal panel is now
    // left out.
    EXPECT_EQ(dimmed.size(), 5u);
    for (const engine::Rect& r : dimmed)
        EXPECT_FALSE(r.Contains({panelCentre.x, panelCentre.y})) << "the goal panel shows";

    // Covers what is left of the second step's 3 s and the half second before the popup closes.
    StepFor(3.0 + 0.6);
    EXPECT_EQ(playStarts, 1);
    EXPECT_EQ(dim->GetColor().a, 0.0f) << "no dimming once play begins";
}

}  // namespace
