/*
 * Opens the home scene on a small saga and checks how the task bar sorts, offers, hides and
 * rebuilds its cards, and how its tooltip behaves. Each test sets the won and celebrated progress
 * first and then opens the scene, because the bar builds its cards from that progress. Done cards
 * go to the back container and open ones to the front. Page changes and the tooltip are animated,
 * so the tests step time before they look at the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ui/NodeAnimateInOut.h"
#include "home/tasks/TaskBarToolTip.h"
#include "home/tasks/TaskCardCheckBox.h"
#include "tests/home/tasks/TaskFixture.h"

namespace {

using solvane::testing::TaskFixture;

class TaskBarTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        // Keys are level numbers across the whole saga. All three lie in world 1, with 12 as its
        // last level, so world 2 has no tasks.
        MakeSaga({{3, PlainTask("task_bridge")},
                  {7, PlainTask("task_mill")},
                  {12, PlainTask("task_tower")}});
    }
};

TEST_F(TaskBarTest, DoneTasksSitBehindOpenOnesAndOnlyTheWonLevelsCardCanBeCompleted) {
    // Level 7 is won but only 6 is celebrated, so the card of level 7 is still waiting to be
    // ticked.
    SetWon(7, 6);
    OpenHome();
    EXPECT_EQ(Levels(bar->BackContainer()), (std::vector<int>{3}));
    // Level 7 stays in front although it is won, since a card moves to the back only when its task
    // is done.
    EXPECT_EQ(Levels(bar->FrontContainer()), (std::vector<int>{7, 12}));

    struct Case {
        const char* name;
        int level;
        bool done;
        bool completableNow;
        const char* state;
    };
    // One case on each side of the highest won level and one exactly on it, where the rule
    // changes.
    const Case cases[] = {
        {"a level below the highest won", 3, true, false, TaskCard::ANIMATOR_STATE_SMALL_CHECKED},
        {"the highest won level", 7, false, true, TaskCard::ANIMATOR_STATE_SMALL_UNCHECKED},
        {"a level not won yet", 12, false, false, TaskCard::ANIMATOR_STATE_SMALL_UNCHECKED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCard* card = CardOf(c.level);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->DidComplete(), c.done);
        EXPECT_EQ(card->CanCompleteNow(), c.completableNow);
        EXPECT_EQ(card->AnimatorState(), c.state);
        EXPECT_EQ(card->ShowsGreyscale(), c.done);
        EXPECT_FLOAT_EQ(card->GetTransform()->LocalScale().x, card->ScaleFactor());
        EXPECT_EQ(card->GetGameObject()
                      ->GetComponentInChildren<TaskCardCheckBox>(true)
                      ->NumText()
                      ->GetText(),
                  std::to_string(c.level));
    }
    // The scale is chosen so that the large width times the factor gives the small side, whatever
    // size the card was drawn at.
    EXPECT_NEAR(CardOf(3)->ScaleFactor() * CardOf(3)->LargeSize().x, TaskCard::SMALL_SIDE, 1e-3);
}

TEST_F(TaskBarTest, ACelebratedCardStaysDoneAfterARestartThoughItsLevelIsStillTheHighestWon) {
    SetWon(7, 6);
    OpenHome();
    TaskCard* card = CardOf(7);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->UniqueTaskCardId(), "task_mill_7") << "the authored id and the level";
    // Completing the card must reach the store, because the restart below throws away whatever is
    // held in memory.
    card->CompleteTask();

    // A new run: the saga's objects read the store again, the scene is built anew.
    Restart();
    // The scene is new, so the bar is a new one too, and the card pointer from before the restart
    // must not be used any more.
    OpenHome();
    // Progress alone would leave level 7 open, as in the first test. The stored completion is what
    // moves it to the back.
    EXPECT_EQ(Levels(bar->BackContainer()), (std::vector<int>{3, 7}));
    EXPECT_EQ(Levels(bar->FrontContainer()), (std::vector<int>{12}));
    EXPECT_EQ(bar->TryGetTaskCardToComplete(), nullptr) << "a won task is never offered again";
}

TEST_F(TaskBarTest, TheCardToCompleteLeavesTheBarForTheHomeScreen) {
    SetWon(7, 6);
    OpenHome();
    // More than a lookup: the call takes the card out of the bar and hands it to the home screen,
    // so a second call does not find it again.
    TaskCard* card = bar->TryGetTaskCardToComplete();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GlobalLevelNumber(), 7);
    EXPECT_EQ(card->GetTransform()->Parent(), home->GetTransform());
    EXPECT_EQ(Levels(bar->FrontContainer()), (std::vector<int>{12}));
    EXPECT_EQ(bar->TryGetTaskCardToComplete(), nullptr) << "level 12's card waits for its win";
}

TEST_F(TaskBarTest, TheBarShowsOnlyOnTheCurrentWorldsPageAndAWorldWithoutTasksIsEmpty) {
    SetWon(7, 7);
    OpenHome();
    auto* animate = bar->GetComponent<NodeAnimateInOut>();
    StepFor(0.5);
    EXPECT_TRUE(animate->IsAnimatedIn());
    // The stored current world is still 1, so moving to page 2 hides the bar and leaves its cards
    // as they were.
    bar->TransitionToWorld(2);
    StepFor(0.5);
    EXPECT_TRUE(animate->IsAnimatedOut()) << "not the current world";
    EXPECT_EQ(Levels(bar->FrontContainer()), (std::vector<int>{7, 12}))
        << "the cards stay until a rebuild";

    // The same move now goes to the current world, so the bar returns and is rebuilt, empty
    // because world 2 has no tasks.
    progression->SetCurrentWorld(2);
    bar->TransitionToWorld(2);
    StepFor(0.5);
    EXPECT_TRUE(animate->IsAnimatedIn());
    EXPECT_TRUE(Levels(bar->FrontContainer()).empty());
    EXPECT_TRUE(Levels(bar->BackContainer()).empty());
}

TEST_F(TaskBarTest, WhileAFinishedWorldWaitsForItsSlideTheBarShowsThePageItLandsOn) {
    // All twelve levels of world 1 are won while the current world is still 1, which is the state
    // between two worlds.
    SetWon(12, 11);
    ASSERT_TRUE(progression->IsInBetweenWorlds());
    OpenHome();
    auto* animate = bar->GetComponent<NodeAnimateInOut>();
    StepFor(0.5);
    ASSERT_TRUE(animate->IsAnimatedIn());
    EXPECT_EQ(Levels(bar->FrontContainer()), (std::vector<int>{12})) << "world 1's last card";

    // The slide lands on world 2: the bar goes out, then comes back with world 2's cards.
    bar->TransitionToWorld(2);
    // Half a second has to cover both movements, out and back in, as well as the rebuild between
    // them.
    StepFor(0.5);
    EXPECT_TRUE(Levels(bar->FrontContainer()).empty());
    EXPECT_TRUE(animate->IsAnimatedIn()) << "though world 2 is not the stored current world";
}

TEST_F(TaskBarTest, TheToolTipNamesTheFirstOpenTaskAndAPressRestartsIt) {
    SetWon(7, 7);
    OpenHome();
    auto* tip = engine::Object::FindObjectOfType<TaskBarToolTip>();
    ASSERT_NE(tip, nullptr);
    auto* group = tip->GetComponent<engine::CanvasGroup>();
    // Hidden below where it shows, by the default offset of 120.
    const float hiddenY = tip->GetTransform()->LocalPosition().y;
    const float shownY = hiddenY + 120.0f;
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);

    tip->OnTaskBarPress();
    Step();
    std::vector<engine::Text*> labels;
    tip->GetGameObject()->GetComponentsInChildren(labels);
    std::vector<std::string> texts;
    for (engine::Text* text : labels)
        texts.push_back(text->GetText());
    // Level 3 is already done, so the first open task is that of level 7, even though its level
    // has been won.
    EXPECT_EQ(texts, (std::vector<std::string>{"Do task_mill", "Beat Level 7"}));
    StepFor(TaskBarToolTip::RISE + 0.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_NEAR(tip->GetTransform()->LocalPosition().y, shownY, 1e-3);

    // A second press starts again from hidden.
    tip->OnTaskBarPress();
    Step();
    // The first press had reached full opacity, so a value under one half after one frame shows a
    // restart and not a continuation. In the same way the tip must be back in the lower half of
    // its 120 rise.
    EXPECT_LT(group->Alpha(), 0.5f);
    EXPECT_LT(tip->GetTransform()->LocalPosition().y, shownY - 60.0f);
    // Covers the whole cycle of rising, staying and fading, with 0.1 s to spare.
    StepFor(TaskBarToolTip::RISE + TaskBarToolTip::SHOWN + TaskBarToolTip::FADE_OUT + 0.1);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "faded after its 2 s";
}

TEST_F(TaskBarTest, WithoutOpenTasksAPressLeavesTheToolTipHidden) {
    // Thirteen levels are won, one more than world 1 has, so even its last card, level 12, lies
    // below the highest won and counts as done.
    SetWon(WORLD_1_LEVELS + 1, WORLD_1_LEVELS + 1);
    // Steps back to world 1, so that the bar shows a page that has tasks but no open ones.
    progression->SetCurrentWorld(1);
    OpenHome();
    auto* tip = engine::Object::FindObjectOfType<TaskBarToolTip>();
    ASSERT_NE(tip, nullptr);
    bar->TransitionToWorld(1);
    // Confirms the starting point: with an open card in front, the press would rightly show the
    // tip.
    ASSERT_TRUE(Levels(bar->FrontContainer()).empty());
    tip->OnTaskBarPress();
    // Gives a tip that had wrongly started time to become visible before its opacity is checked.
    StepFor(0.5);
    EXPECT_FLOAT_EQ(tip->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
}

}  // namespace
