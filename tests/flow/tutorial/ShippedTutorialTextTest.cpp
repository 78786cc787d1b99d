#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "board/level/LevelData.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/LevelController.h"
#include "flow/tutorial/TutorialConfig.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

class ShippedTutorialTextTest : public solvane::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LevelController::ForgetCachedInstance();
        TutorialConfig::ForgetCachedInstance();
    }
    void TearDown() override {
        LevelController::ForgetCachedInstance();
        TutorialConfig::ForgetCachedInstance();
        EngineFixture::TearDown();
    }

    solvane::testing::ScopedResourceRoots roots;
    engine::ScopedPrefsStore prefs;
};

// What a step says must still be true of its level as tuned: a count it names is the
// amount of one of the level's goals; it is placed at the top or the bottom; its speaker
// has a picture of its own; its text carries no markup but the line break.
TEST_F(ShippedTutorialTextTest, EveryStepSaysWhatItsLevelHolds) {
    const LevelController& catalogue = LevelController::Instance();
    const TutorialConfig& speaker = TutorialConfig::Instance();
    const std::regex number("[0-9]+");
    const std::regex markup("<(?!br>)[^>]*>");
    int steps = 0;
    for (int level = 1; level <= catalogue.MaxGlobalLevelNumber(); ++level) {
        std::string id;
        const auto data = catalogue.GetLevelDataForGlobalLevelNumber(level, id);
        ASSERT_NE(data, nullptr) << level;
        std::set<int> amounts;
        for (const GoalData& goal : data->Goals())
            amounts.insert(goal.Amount());
        for (const TutorialMove& move : data->TutorialData().tutorialMoves) {
            SCOPED_TRACE(id + ": " + move.speechText);
            ++steps;
            EXPECT_FALSE(move.speechText.empty());
            EXPECT_FALSE(std::regex_search(move.speechText, markup));
            EXPECT_TRUE(move.placement == TutorialMove::DialoguePlacement::TopOfScreen ||
                        move.placement == TutorialMove::DialoguePlacement::BottomOfScreen);
            EXPECT_EQ(speaker.GetSpeakerInfo(move.speakerEmotion).emotion, move.speakerEmotion);
            if (move.highlightCategory != TutorialMove::HighlightCategory::GoalHUD)
                continue;
            for (std::sregex_iterator it(move.speechText.begin(), move.speechText.end(), number),
                 end;
                 it != end; ++it)
                EXPECT_TRUE(amounts.count(std::stoi(it->str()))) << it->str() << " is no goal";
        }
    }
    EXPECT_GT(steps, 0) << "the shipped levels teach the game";
}

}  // namespace
