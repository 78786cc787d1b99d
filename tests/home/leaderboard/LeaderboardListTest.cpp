/*
 * Checks the rows that the list builds from the current board, how names are shown in them, and
 * the nickname field that changes the player's own row. Join puts the player on a board of the
 * fake service, then ShowList builds a small object tree, wakes it and waits for the refresh it
 * sends. Board data comes from the controller, while the own row's name comes from PlayerData. A
 * list visit also records what was shown, so a later visit can take a different path through the
 * code.
 */
#include "home/leaderboard/LeaderboardList.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "home/leaderboard/LeaderboardController.h"
#include "home/leaderboard/LeaderboardEntry.h"
#include "home/leaderboard/LeaderboardNickNameController.h"
#include "home/player/PlayerData.h"
#include "services/game/KeloService.h"
#include "tests/support/GameServiceFixture.h"

namespace {

using solvane::testing::FakeGameService;

class LeaderboardListTest : public solvane::testing::GameServiceFixture {
protected:
    void SetUp() override {
        GameServiceFixture::SetUp();
        PlayerData::ResetForTesting();
        LeaderboardController::ResetForTesting();
    }
    void TearDown() override {
        LeaderboardController::ResetForTesting();
        PlayerData::ResetForTesting();
        GameServiceFixture::TearDown();
    }

    // Creates the player on the fake service and joins its board.
    void Join(std::vector<FakeGameService::Score> rivals, std::int32_t boardId = 100) {
        // Rivals and board id are set before the refresh, since the service answers the join with
        // them.
        service->SetRivals(std::move(rivals));
        service->SetNextLeaderboardId(boardId);
        std::optional<bool> heard;
        LeaderboardController::RefreshLeaderboard([&heard](bool ok) { heard = ok; });
        // These assertions end Join only; the calling test goes on even if joining failed.
        ASSERT_TRUE(RunUntil([&] { return heard.has_value(); }));
        ASSERT_EQ(heard, std::optional<bool>(true));
    }

    // A fresh visit of the list; its refresh is answered before it returns.
    LeaderboardList* ShowList(bool showTokens = false) {
        // Counted before the list wakes, so that the request it sends is recognised as a new one.
        const std::size_t asked = service->Requests().size();
        engine::GameObject* root = engine::GameObject::Create("Leaderboard");
        root->SetActive(false);  // as in a template: wired before it wakes
        auto* rows = engine::GameObject::Create("Rows", root->GetTransform());
        error = engine::GameObject::Create("Error", root->GetTransform());
        auto* list = root->AddComponent<LeaderboardList>();
        // The parts have to be in place before activation, because the list starts working once it
        // is awake. The second part is left null here.
        list->SetParts({rows->GetTransform(), nullptr, error, showTokens});
        root->SetActive(true);
        Step();
        // Offline no request would ever arrive, so there is nothing to wait for.
        if (KeloServices::KeloService::IsOnline())
            RunUntil([&] { return service->Requests().size() > asked; });
        return list;
    }

    static std::vector<std::int32_t> ShownIds(const LeaderboardList& list) {
        std::vector<std::int32_t> ids;
        for (LeaderboardEntry* row : list.Rows())
            ids.push_back(row->Entry().id);
        return ids;
    }

    // Points to the error object of the latest ShowList call; an earlier list's object is no
    // longer reachable through it.
    engine::GameObject* error = nullptr;
};

TEST_F(LeaderboardListTest, RowsShowTheSortedBoardWithTheOwnRowMarked) {
    Join({{901, "Ann", 30}, {902, "Bo", 55}, {903, "Cy", 0}});
    // The service assigns the id, so it is read after joining rather than assumed.
    const std::int32_t me = PlayerData::Id();
    // A rename the service has not heard of yet: the own row shows the local name.
    KeloServices::PlayerInfo renamed = PlayerData::GetPlayerInfo();
    // Changes only the local copy, so the service still has the old name when the list refreshes.
    renamed.name = "Local Name";
    PlayerData::SetPlayerInfo(renamed);

    LeaderboardList* list = ShowList();
    EXPECT_FALSE(error->ActiveSelf());
    // The player joined with no score: among the zeros the local player comes first.
    const std::vector<std::int32_t> expected = {902, 901, me, 903};
    ASSERT_EQ(ShownIds(*list), expected);
    const std::vector<LeaderboardEntry*> rows = list->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Ranks count from 1, one above the index.
        EXPECT_EQ(rows[i]->Rank(), static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i]->IsUserEntry(), rows[i]->Entry().id == me);
        EXPECT_EQ(rows[i]->ScoreText()->GetText(), std::to_string(rows[i]->Entry().score));
    }
    ASSERT_EQ(list->UserEntry(), rows[2]);
    EXPECT_EQ(rows[2]->NameAndRankText()->GetText(), "3. Local Name");
    EXPECT_EQ(rows[0]->NameAndRankText()->GetText(), "1. Bo");
    // The own row stands out by its fill colour, while the other rows share one.
    EXPECT_NE(rows[2]->FillGraphic()->GetColor(), rows[0]->FillGraphic()->GetColor());
    EXPECT_EQ(rows[0]->FillGraphic()->GetColor(), rows[1]->FillGraphic()->GetColor());

    // The list saves what it showed: board 100, the player in third place and 902 at the top. The
    // search text spans several fields, so it also depends on the order in which they are written.
    const std::string stored = engine::PlayerPrefs::GetString(LeaderboardList::LAST_SHOWN_KEY);
    EXPECT_NE(stored.find(R"("id":100,"playerPlacement":3,"sortedEntries":[{"id":902)"),
              std::string::npos)
        << stored;
}

TEST_F(LeaderboardListTest, NamesFromTheServiceAreCleanedAndClipped) {
    struct Case {
        const char* name;
        std::string serverName;
        std::string shown;
    };
    // The limit is 16 letters: a name of exactly 16 stays whole, and one of 26 keeps its first 16
    // followed by three dots. Line breaks and tabs are dropped without leaving a space. The last
    // case has 17 letters of two bytes each and is cut to 16 letters, so counting bytes would clip
    // it far too early.
    const Case cases[] = {
        {"short", "Ann", "1. Ann"},
        {"exactly the limit", "ABCDEFGHIJKLMNOP", "1. ABCDEFGHIJKLMNOP"},
        {"too long", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1. ABCDEFGHIJKLMNOP..."},
        {"line breaks and tabs", "Ann\nBo\r\tCy", "1. AnnBoCy"},
        {"multi-byte letters count as one",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "1. \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9..."},
    };
    Join({{901, "placeholder", 90}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The template must be registered before Instantiate can find it by its path.
        LeaderboardEntry::RegisterTemplate();
        engine::GameObject* row = engine::Resources::Instantiate(LeaderboardEntry::PREFAB_PATH);
        auto* entry = row->GetComponent<LeaderboardEntry>();
        entry->ShowEntry(1, {901, c.serverName, 90}, -1);
        EXPECT_EQ(entry->NameAndRankText()->GetText(), c.shown);
        engine::GameObject::Destroy(row);
    }
}

TEST_F(LeaderboardListTest, ARowForEveryMemberUpToTheCap) {
    std::vector<FakeGameService::Score> crowd;
    // Scores rise with the index, from 10 at id 1000. With the local player at 0 there are
    // MAX_ROWS + 21 members, so the player and the lowest 20 rivals fall off, and the last row
    // kept is id 1020.
    for (int i = 0; i < LeaderboardList::MAX_ROWS + 20; ++i)
        crowd.push_back({1000 + i, "P" + std::to_string(i), 10 + i});
    Join(crowd);
    LeaderboardList* list = ShowList();
    const std::vector<LeaderboardEntry*> rows = list->Rows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(LeaderboardList::MAX_ROWS));
    // The highest scores are the ones kept, in order.
    EXPECT_EQ(rows.front()->Entry().id, 1000 + LeaderboardList::MAX_ROWS + 19);
    EXPECT_EQ(rows.back()->Entry().id, 1000 + 20);
    EXPECT_EQ(rows.back()->Rank(), LeaderboardList::MAX_ROWS);
}

TEST_F(LeaderboardListTest, ALaterVisitShowsTheSameRowsOnEitherPath) {
    Join({{901, "Ann", 30}, {902, "Bo", 55}});
    // The first visit has no record of an earlier one; it leaves the record that the later visits
    // find.
    const std::vector<std::int32_t> first = ShownIds(*ShowList());
    ASSERT_EQ(first.size(), 3u);
    // The flag selects the path through the list, and both must end in the same order as the first
    // visit.
    for (bool showTokens : {true, false}) {
        SCOPED_TRACE(showTokens ? "re-use path" : "rebuild path");
        EXPECT_EQ(ShownIds(*ShowList(showTokens)), first);
    }
}

TEST_F(LeaderboardListTest, TheNicknameFieldStoresAndSendsANewName) {
    Join({{901, "Ann", 30}});
    LeaderboardList* list = ShowList();
    engine::GameObject* fieldObject = engine::GameObject::Create("Nickname");
    auto* placeholder = engine::GameObject::Create("Placeholder", fieldObject->GetTransform())
                            ->AddComponent<engine::Text>();
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->SetPlaceholder(placeholder);
    auto* controller = fieldObject->AddComponent<LeaderboardNickNameController>();
    controller->SetParts(field, placeholder, list);
    // The controller needs a frame to start before the placeholder shows the current name.
    Step();
    const std::string before = PlayerData::Nickname();
    EXPECT_EQ(placeholder->GetText(), before);

    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
        bool sent;
    };
    // The cases build on each other: after "Zed" is stored, input of nothing but spaces leaves it
    // in place and sends nothing. Spaces around a name are trimmed, so "  Ivy  " is stored as
    // "Ivy".
    const Case cases[] = {
        {"a new name", "Zed", "Zed", true},
        {"empty", "", "Zed", false},
        {"only spaces", "   ", "Zed", false},
        {"spaces around", "  Ivy  ", "Ivy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t asked = service->Requests().size();
        // Leaving the field is what commits the text, so each case enters it, sets the text and
        // leaves again.
        field->ActivateInputField();
        field->SetText(c.typed);
        field->DeactivateInputField();
        EXPECT_EQ(PlayerData::Nickname(), c.stored);
        EXPECT_EQ(placeholder->GetText(), c.stored);
        // The rank is 2 because the player, with score 0, stands below Ann's 30. The row changes
        // at once, before the service has answered.
        EXPECT_EQ(list->UserEntry()->NameAndRankText()->GetText(), "2. " + c.stored);
        if (c.sent) {
            ASSERT_TRUE(RunUntil([&] { return service->Requests().size() > asked; }));
            const auto request = service->Requests().back();
            EXPECT_EQ(request.method + " " + request.path,
                      "PUT /players/" + std::to_string(PlayerData::Id()));
            // Seeing the request and seeing the new name on the service are separate waits, as the
            // request may be logged before the rename takes effect.
            ASSERT_TRUE(
                RunUntil([&] { return service->FindPlayer(PlayerData::Id())->name == c.stored; }));
        } else {
            EXPECT_EQ(service->Requests().size(), asked);
        }
    }
}

TEST_F(LeaderboardListTest, WithoutAServiceTheListShowsItsErrorOrTheStoredBoard) {
    Join({{901, "Ann", 30}});
    // Only the service is reset; the controller keeps its board, so the list can still show Ann
    // and the player.
    KeloServices::KeloService::ResetForTesting();
    reports->handled.clear();
    LeaderboardList* withBoard = ShowList();
    EXPECT_FALSE(error->ActiveSelf());
    EXPECT_EQ(withBoard->Rows().size(), 2u);

    // With neither service nor board the list has nothing to show, and the error object becomes
    // active instead of rows.
    LeaderboardController::ClearCurrentLeaderboard();
    LeaderboardList* without = ShowList();
    EXPECT_TRUE(error->ActiveSelf());
    EXPECT_TRUE(without->Rows().empty());
}

}  // namespace
