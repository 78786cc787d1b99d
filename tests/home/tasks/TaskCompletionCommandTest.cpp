/*
 * Runs the celebration of a won task on a stepped clock and checks what has happened at each
 * moment, from the card's rise to its place among the done cards. Celebrate sets up the win and
 * notes the start time, StepTo moves to a moment counted from there, and the constants below chain
 * the durations into those moments. The paths covered are a plain reward, a loot box, an empty
 * loot box and no reward. The second fixture keeps the store in a file and ends the run on either
 * side of the grant, to show that the reward comes exactly once.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "flow/audio/AudioPlayer.h"
#include "home/tasks/LootBox.h"
#include "home/tasks/LootBoxCover.h"
#include "home/tasks/RewardCard.h"
#include "home/tasks/RewardCardsCover.h"
#include "home/tasks/TaskCompletionCommand.h"
#include "tests/home/tasks/TaskFixture.h"

namespace {

using solvane::testing::TaskFixture;
using Sfx = AudioPlayer::SFX_IDs;

constexpr const char* TWO_CLAWS = "Inventory/reward_claw_2";
constexpr int WON = 7;
// The id under which completion is looked up: the task is made as "task_mill" on level 7. A change
// to WON or to that name in a test must be made here too, or Done would ask about another card.
constexpr const char* CARD_ID = "task_mill_7";
// Margin put on either side of a moment, because stepping goes by whole frames and cannot stop
// exactly on it.
constexpr float SLACK = 0.05f;

// The steps of the celebration, from its start.
constexpr float SPIN = 0.16f + 0.025f + 0.15f + 0.15f + 0.025f + 0.26f;
// The spin's six parts add up to 0.77 s, and the plain reward test checks that the rise takes just
// as long.
constexpr float RISEN = TaskCompletionCommand::RISE_DURATION;
constexpr float LARGE = RISEN + TaskCompletionCommand::LARGE_DELAY;
// Here the paths part: with a loot box its cover is up by now and waits for a tap, otherwise the
// reward is granted once the card has flown out, at FLOWN.
constexpr float REWARD = LARGE + TaskCompletionCommand::LARGE_SHOWN;
constexpr float FLOWN = REWARD + TaskCompletionCommand::FLY_OUT_DURATION;
// From the tap on the box: the cards come 0.95 s later, 0.2 s apart, each shown 2 s.
constexpr float CARD_OUT = 0.25f;  // the reward card's out-animation
// Counted from the finger going down. For two cards: 0.95 + 0.2 * 1 + 2 + 0.25 = 3.4 s; the
// stagger counts the gaps between cards, so one card has none and takes 3.2 s.
float LastCardGoneAfterTap(int cards) {
    return LootBoxCover::REWARDS_DELAY + RewardCardsCover::CARD_STAGGER * (cards - 1) +
           RewardCardsCover::CARD_SHOWN + CARD_OUT;
}

class TaskCompletionCommandTest : public TaskFixture {
protected:
    void SetUp() override {
        TaskFixture::SetUp();
        audio = std::make_shared<engine::RecordingAudio>();
        for (Sfx sound :
             {Sfx::RewardCard_BasicReveal, Sfx::RewardCard_LootBoxReveal, Sfx::LootBox_Open})
            audio->AddClip(AudioPlayer::ClipPath(sound), 0.2f);
        scopedAudio = std::make_unique<engine::ScopedAudio>(audio);
    }
    void TearDown() override {
        // The application and its scene go first, while the recording audio they were using is
        // still installed.
        TaskFixture::TearDown();
        scopedAudio.reset();
    }

    // Home after winning level 7, which carries the task; the celebration begins.
    TaskCard* Celebrate(const TaskData::Fields& task) {
        MakeSaga({{3, PlainTask("task_bridge")}, {WON, task}});
        // Level 7 is completed but the home screen has only been animated up to 6, which leaves
        // this one level to celebrate.
        SetWon(WON, WON - 1);
        OpenHome();
        // The card is looked up before the celebration starts, since CardOf searches only the two
        // rows and the celebration takes the card out of them.
        TaskCard* card = CardOf(WON);
        home->TryCompleteTaskCardAndProceedToNewWorld();
        start = engine::Time::ElapsedTimeAsDouble();
        return card;
    }
    // Goes to a moment counted from the start, not from now, so the overshoot of one step is not
    // carried into the next. A moment already past steps no frame.
    void StepTo(double sinceStart) {
        StepFor(start + sinceStart - engine::Time::ElapsedTimeAsDouble());
    }
    bool Done() { return catalogue->IsTaskCompleted(CARD_ID); }
    bool Played(Sfx sound) const {
        for (const std::string& clip : audio->PlayedClips())
            if (clip == AudioPlayer::ClipPath(sound))
                return true;
        return false;
    }
    // The card filed among the done cards, small and ticked, the screen back to normal.
    void ExpectFiled(TaskCard* card) {
        // Level 3 was won earlier, so its card is already in the done row and the new one comes in
        // behind it.
        EXPECT_EQ(Levels(bar->BackContainer()), (std::vector<int>{3, WON}));
        EXPECT_EQ(card->AnimatorState(), TaskCard::ANIMATOR_STATE_SMALL_CHECKED);
        EXPECT_TRUE(card->ShowsGreyscale());
        EXPECT_FLOAT_EQ(card->GetTransform()->LocalScale().x, card->ScaleFactor());
        // The progress catches up only when the sequence ends, which makes this the sign that it
        // has run to its end.
        EXPECT_EQ(progression->MaxSagaLevelAnimatedTo(), WON);
        EXPECT_EQ(home->CanvasSortingOrder(), 0);
    }

    std::shared_ptr<engine::RecordingAudio> audio;
    std::unique_ptr<engine::ScopedAudio> scopedAudio;
    double start = 0.0;
};

TEST_F(TaskCompletionCommandTest, APlainRewardIsGrantedWhenTheCardHasFlownOut) {
    TaskCard* card = Celebrate(RewardTask("task_mill", TWO_CLAWS, false));
    ASSERT_NE(card, nullptr);
    // By the first frame the card has left its row for the home screen itself, and the canvas
    // order is raised from 0 to 1 until the sequence ends.
    Step();
    EXPECT_EQ(home->CanvasSortingOrder(), 1);
    EXPECT_EQ(card->GetTransform()->Parent(), home->GetTransform());

    StepTo(RISEN + SLACK);
    EXPECT_NEAR(card->GetTransform()->LocalPosition().x, 0.0f, 1e-2) << "at the centre";
    EXPECT_NEAR(card->GetTransform()->LocalPosition().y, 0.0f, 1e-2);
    EXPECT_FLOAT_EQ(card->GetTransform()->LocalScale().x, 1.0f) << "its full size";
    EXPECT_NEAR(SPIN, RISEN, 1e-4) << "the spin ends with the rise";
    EXPECT_TRUE(Played(Sfx::RewardCard_BasicReveal));
    EXPECT_FALSE(Played(Sfx::RewardCard_LootBoxReveal));
    EXPECT_NE(card->AnimatorState(), TaskCard::ANIMATOR_STATE_LARGE);
    StepTo(LARGE + SLACK);
    EXPECT_EQ(card->AnimatorState(), TaskCard::ANIMATOR_STATE_LARGE);

    StepTo(FLOWN - SLACK);
    EXPECT_EQ(Claws(), 0) << "not before the card is out";
    EXPECT_FALSE(Done());
    StepTo(FLOWN + SLACK);
    EXPECT_EQ(Claws(), 2);
    EXPECT_TRUE(Done());
    ExpectFiled(card);
    // Filing puts the card in the done row at once, but it still has to slide to its place there;
    // the extra 0.2 s leaves room for a staggered start.
    StepFor(TaskCardHorizontalLayoutGroup::MOVE_DURATION + 0.2);
    EXPECT_NEAR(card->GetTransform()->LocalPosition().y, 0.0f, 1e-3) << "up in the done row";
}

TEST_F(TaskCompletionCommandTest, ALootBoxOpensOnlyOnceReadyAndTheCardsGrantWhenTheLastIsGone) {
    TaskCard* card = Celebrate(RewardTask("task_mill", TWO_CLAWS, true));
    ASSERT_NE(card, nullptr);
    StepTo(RISEN + SLACK);
    EXPECT_TRUE(Played(Sfx::RewardCard_LootBoxReveal));
    StepTo(REWARD + SLACK);
    LootBoxCover* cover = home->LootBoxCoverInstance();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(cover->IsReadyToOpen());

    Tap();
    EXPECT_FALSE(cover->IsOpeningOrOpened()) << "a tap before the box is ready does nothing";
    // The box can be opened only after its start animation, which began when the cover appeared at
    // about REWARD.
    StepFor(LootBox::START_DURATION + SLACK);
    ASSERT_TRUE(cover->IsReadyToOpen());
    EXPECT_FALSE(cover->IsOpeningOrOpened()) << "the early tap was not kept for later";
    EXPECT_LT(card->GetTransform()->LocalPosition().y, -1400.0f) << "the card flew off";

    // The finger goes down in the first frame of the tap.
    const double tapped = engine::Time::ElapsedTimeAsDouble();
    Tap();
    ASSERT_TRUE(cover->IsOpeningOrOpened());
    EXPECT_TRUE(Played(Sfx::LootBox_Open));
    // Together with the frames of the tap this ends just short of the 0.95 s delay; the 0.15 s
    // that follow carry it past.
    StepFor(LootBoxCover::REWARDS_DELAY - 2 * SLACK);
    EXPECT_EQ(home->RewardCardsCoverInstance(), nullptr) << "no cards yet";
    StepFor(3 * SLACK);
    RewardCardsCover* cards = home->RewardCardsCoverInstance();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->Cards().size(), 2u) << "one card per claw";

    const float gone = LastCardGoneAfterTap(2);
    // Stops at 3.3 s after the tap, 0.1 s before the last of two cards is gone at 3.4 s; the next
    // step ends at about 3.45 s.
    StepFor(tapped + gone - 2 * SLACK - engine::Time::ElapsedTimeAsDouble());
    EXPECT_EQ(Claws(), 0) << "the last card is still going";
    EXPECT_FALSE(Done());
    StepFor(3 * SLACK);
    EXPECT_EQ(Claws(), 2);
    EXPECT_TRUE(Done());
    EXPECT_TRUE(cards->Cards().empty()) << "back to their pool";
    // The grant comes before the end of the sequence, so a little more time is needed until the
    // cover reports completion and the card is filed.
    StepFor(SLACK);
    EXPECT_TRUE(cover->IsOpenCompleted());
    ExpectFiled(card);
}

TEST_F(TaskCompletionCommandTest, ALootBoxWithoutASingleUnitEndsAtOnceAndTheSequenceGoesOn) {
    const std::filesystem::path extra = dataDir / "resources";
    std::filesystem::create_directories(extra / "Inventory");
    // The stream is a temporary, closed at the end of this statement, so the whole bundle is on
    // disk before anything loads it. Its single entry has quantity 0, so it yields no card.
    std::ofstream(extra / "Inventory" / "nothing.json")
        << R"({"itemDescriptions": [{"itemType": "Claw", "quantity": 0, "icon": ")" << CLAW_ICON
        << R"("}]})";
    solvane::testing::ScopedResourceRoots extraRoot({extra});
    TaskCard* card = Celebrate(RewardTask("task_mill", "Inventory/nothing", true));
    ASSERT_NE(card, nullptr);
    StepTo(REWARD + LootBox::START_DURATION + SLACK);
    Tap();
    // About 1.1 s after the tap, far less than the 3.2 s that even one card would take.
    StepFor(LootBoxCover::REWARDS_DELAY + 3 * SLACK);
    EXPECT_TRUE(home->IsCurrentRewardCardsCoverDone()) << "no card to wait for";
    EXPECT_TRUE(home->IsCurrentLootBoxCoverDone());
    EXPECT_TRUE(Done());
    EXPECT_EQ(Claws(), 0);
    ExpectFiled(card);
}

TEST_F(TaskCompletionCommandTest, ACardWithoutARewardIsCelebratedWithoutAGrant) {
    TaskCard* card = Celebrate(PlainTask("task_mill"));
    ASSERT_NE(card, nullptr);
    StepTo(FLOWN + SLACK);
    EXPECT_TRUE(Done());
    EXPECT_EQ(Claws(), 0);
    ExpectFiled(card);
}

// The store is a file here: a kill leaves what was written, and a relaunch reads it.
class TaskCompletionKillTest : public TaskCompletionCommandTest {
protected:
    // Each call opens a connection of its own to the same file, so what the relaunched run sees is
    // what had been written there.
    std::shared_ptr<engine::IPrefsStore> OpenFile() {
        engine::SqlitePrefsStore::OpenResult opened =
            engine::SqlitePrefsStore::Open(dataDir / "prefs.db");
        EXPECT_EQ(opened.outcome, engine::SqlitePrefsStore::Outcome::Opened) << opened.error;
        return std::move(opened.store);
    }
    // Into the loot box until the reward cards are being shown.
    TaskCard* CelebrateToTheCards() {
        TaskCard* card = Celebrate(RewardTask("task_mill", TWO_CLAWS, true));
        StepTo(REWARD + LootBox::START_DURATION + SLACK);
        Tap();
        StepFor(LootBoxCover::REWARDS_DELAY + SLACK);
        return card;
    }
    // Builds the home screen anew, so home and bar point to the new scene afterwards; the test
    // that calls it relies on this.
    bool Offered() {
        OpenHome();
        return bar->TryGetTaskCardToComplete() != nullptr;
    }
};

TEST_F(TaskCompletionKillTest, AKillAfterTheGrantLeavesItGrantedOnceAndTheTaskDone) {
    // In place before the saga's objects are made, so that their state goes to the file from the
    // start.
    engine::ScopedPrefsStore disk(OpenFile());
    CelebrateToTheCards();
    // Stops at the first frame with the claws granted. The limit of 20 s turns a grant that never
    // comes into a failed check instead of an endless loop.
    while (Claws() == 0 && engine::Time::ElapsedTimeAsDouble() < start + 20.0)
        Step();
    ASSERT_EQ(Claws(), 2);
    ASSERT_EQ(progression->MaxSagaLevelAnimatedTo(), WON - 1) << "the sequence has not ended";

    KillAndRelaunch(OpenFile());
    EXPECT_EQ(Claws(), 2);
    EXPECT_TRUE(Done());
    EXPECT_FALSE(Offered()) << "a done task is not celebrated again";
    // With no card left to celebrate, the call still has to bring the animated progress from 6 to
    // 7.
    home->TryCompleteTaskCardAndProceedToNewWorld();
    StepFor(REWARD + 5.0);
    EXPECT_EQ(Claws(), 2) << "granted once";
    EXPECT_EQ(progression->MaxSagaLevelAnimatedTo(), WON) << "the progress catches up";
}

TEST_F(TaskCompletionKillTest, AKillBeforeTheGrantCelebratesAgainAndGrantsOnce) {
    engine::ScopedPrefsStore disk(OpenFile());
    CelebrateToTheCards();
    ASSERT_EQ(Claws(), 0);

    KillAndRelaunch(OpenFile());
    EXPECT_EQ(Claws(), 0);
    EXPECT_FALSE(Done());
    // The same win that Celebrate sets, given to the progression object made by the relaunch.
    SetWon(WON, WON - 1);
    OpenHome();
    home->TryCompleteTaskCardAndProceedToNewWorld();
    // StepTo counts from start, which still holds the time of the celebration that was cut short.
    start = engine::Time::ElapsedTimeAsDouble();
    StepTo(REWARD + LootBox::START_DURATION + SLACK);
    Tap();
    StepFor(LastCardGoneAfterTap(2) + 0.5);
    EXPECT_EQ(Claws(), 2);
    EXPECT_TRUE(Done());
}

}  // namespace
