#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "analytics/client/Constants.h"
#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "board/input/GameBoardInputManager.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/RectTransform.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/LevelController.h"
#include "flow/hud/LeftHud.h"
#include "flow/popups/GameWonPopup.h"
#include "flow/popups/ObjectivesPopup.h"
#include "flow/popups/OutOfMovesPopup.h"
#include "flow/scenes/GameSceneDelegate.h"
#include "flow/scenes/HomeSceneDelegate.h"
#include "flow/scenes/NavigationManager.h"
#include "flow/tutorial/DialogueWindow.h"
#include "flow/tutorial/GameTutorialPopup.h"
#include "home/ProgressionController.h"
#include "home/screen/PlayGameButton.h"
#include "home/tasks/TaskBar.h"
#include "home/tasks/TaskCard.h"
#include "home/tasks/TaskCardHorizontalLayoutGroup.h"
#include "home/tasks/TaskCompletionCommand.h"
#include "tests/support/BotPlayer.h"
#include "tests/support/ExpectLog.h"

namespace {

using engine::Color32;
using engine::Vector2;

constexpr double FRAME = 1.0 / 60.0;
constexpr int FINGER = engine::PointerInput::FIRST_TOUCH_ID;
// A level lost this many times in a row ends the run: the bot is not good enough.
constexpr int MAX_TRIES = 4;

int Distance(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

std::string Describe(Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// The whole game, offscreen on a manual clock, driven by taps and drags at
// screen points as a player's finger would; the bot only picks the swaps.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() / ("solvane-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Launch() { Launch(dataDir); }
    void Launch(const std::filesystem::path& data) {
        AppOptions options;
        options.offscreen = true;
        options.dataDir = data;
        game = std::make_unique<GameApp>(options);
        ASSERT_TRUE(game->Open());
        engine::Random::InitState(2024);
    }
    void Quit() { game.reset(); }

    engine::Application& App() { return game->App(); }
    engine::OffscreenRenderer& Renderer() {
        return dynamic_cast<engine::OffscreenRenderer&>(game->Platform().GetRenderer());
    }

    void Step() { App().Step(FRAME); }
    void StepFor(double seconds) {
        const double until = engine::Time::ElapsedTimeAsDouble() + seconds;
        while (engine::Time::ElapsedTimeAsDouble() < until - 1e-9)
            Step();
    }
    // Frames until `done`, at most `limit` seconds of game time.
    bool StepUntil(const std::function<bool()>& done, double limit) {
        const double until = engine::Time::ElapsedTimeAsDouble() + limit;
        while (!done()) {
            if (engine::Time::ElapsedTimeAsDouble() >= until)
                return false;
            Step();
        }
        return true;
    }
    static bool LoadingShown() {
        return engine::SceneManager::GetSceneByName(NavigationManager::LOADING_SCENE_NAME) !=
               nullptr;
    }
    // The scene on its own, the loading screen gone.
    bool SettledIn(const char* scene) {
        return StepUntil(
            [scene] {
                const auto loaded = engine::SceneManager::LoadedScenes();
                return loaded.size() == 1 && loaded[0]->Name() == scene;
            },
            10.0);
    }

    // The colour of the last frame at a screen point (origin bottom-left).
    Color32 Pixel(Vector2 screen) {
        engine::OffscreenRenderer& frame = Renderer();
        const int column = static_cast<int>(screen.x);
        const int row = frame.Height() - 1 - static_cast<int>(screen.y);
        return frame.ReadPixel(column, row).value_or(Color32{0, 0, 0, 0});
    }
    Vector2 ScreenCentre() { return {Renderer().Width() * 0.5f, Renderer().Height() * 0.5f}; }
    static Vector2 ScreenOf(const engine::Vector3& world) {
        return engine::Camera::Main()->WorldToScreenPoint(world).XY();
    }
    static Vector2 ScreenCentreOf(const engine::GameObject& object) {
        const auto* rect = static_cast<const engine::RectTransform*>(object.GetTransform());
        const auto corners = rect->WorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // The active object of that name below `root`.
    static engine::GameObject* FindActive(engine::GameObject* root, const std::string& name) {
        if (!root || !root->ActiveInHierarchy())
            return nullptr;
        if (root->Name() == name)
            return root;
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            if (engine::GameObject* found = FindActive(root->ChildAt(i), name))
                return found;
        }
        return nullptr;
    }
    template <typename TPopup>
    static bool Showing() {
        const TPopup* popup = engine::Object::FindObjectOfType<TPopup>();
        return popup && popup->IsAnimatedIn();
    }

    void Tap(Vector2 at) {
        engine::PointerInput::Require().QueueDown(FINGER, at);
        Step();
        engine::PointerInput::Require().QueueUp(FINGER, at);
        Step();
    }
    // A finger down on one diz, slid onto its neighbour, lifted there.
    void Swipe(Vector2 from, Vector2 to) {
        engine::PointerInput::Require().QueueDown(FINGER, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            engine::PointerInput::Require().QueueMove(FINGER, Vector2::Lerp(from, to, i / 4.0f));
            Step();
        }
        engine::PointerInput::Require().QueueUp(FINGER, to);
        Step();
    }

    // Most cell centres of the board show an item, not the scene's backdrop.
    void ExpectBoardDrawn(GameBoard& board, const char* when) {
        SCOPED_TRACE(when);
        Step();
        const Color32 backdrop = Pixel({4.0f, 4.0f});
        int cells = 0;
        int drawn = 0;
        const IntVector2 size = board.BoardSize();
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                if (!board.GetDiz({x, y}))
                    continue;
                ++cells;
                const Color32 at =
                    Pixel(ScreenOf(board.IndicesToWorldPosition({x, y}).ToVector3(0.0f)));
                drawn += Distance(at, backdrop) > 60 ? 1 : 0;
            }
        }
        EXPECT_GT(cells, 0);
        EXPECT_GE(drawn * 10, cells * 9) << drawn << " of " << cells << " cells drawn";
    }
    // A light popup panel spans the middle of the screen: both its sides show,
    // left and right of what it holds.
    void ExpectPopupPanel(const char* which) {
        SCOPED_TRACE(which);
        Step();
        for (const float across : {0.17f, 0.83f}) {
            const Color32 panel = Pixel({Renderer().Width() * across, ScreenCentre().y});
            EXPECT_GT(panel.r + panel.g + panel.b, 3 * 225) << Describe(panel);
        }
    }
    // The home page: the world's diorama in the middle, the orange play button below.
    void ExpectHomePage(const PlayGameButton& button) {
        SCOPED_TRACE("home page");
        // The button's tint fades in once it is unlocked.
        StepFor(0.5);
        const Color32 sky = Pixel({ScreenCentre().x, Renderer().Height() * 0.7f});
        EXPECT_GT(sky.b, sky.r) << "the first world's sky " << Describe(sky);
        const Color32 play = Pixel(ScreenCentreOf(*button.GetGameObject()) + Vector2{-90.0f, 0.0f});
        EXPECT_LT(Distance(play, {255, 152, 0, 255}), 60) << "the play button " << Describe(play);
    }

    // The tutorial as a player plays it: once each step's window is in, the input the step
    // asks for (a tap for a spoken step, the one swap a potential-match step leaves open,
    // the booster button, a diz for an armed booster). The first board step is captured:
    // the dialogue over the board, dimmed but for the cells of the move.
    void PlayTutorial(GameDirector& director, GameBoard& board) {
        using Category = TutorialMove::HighlightCategory;
        auto* boardInput = board.GetGameObject()->GetComponent<GameBoardInputManager>();
        bool captured = false;
        for (int steps = 0; director.IsTutorialRunning() && steps < 20; ++steps) {
            DialogueWindow* window = nullptr;
            ASSERT_TRUE(StepUntil(
                [&] {
                    window = engine::Object::FindObjectOfType<DialogueWindow>();
                    return window != nullptr;
                },
                2.0))
                << "the tutorial popup shows";
            ASSERT_TRUE(StepUntil(
                [&] { return !director.IsTutorialRunning() || window->IsStepInputOpen(); }, 5.0))
                << "step " << steps << " never opened";
            if (!director.IsTutorialRunning())
                break;
            const TutorialMove step = window->Move();
            const int index =
                engine::Object::FindObjectOfType<GameTutorialPopup>()->CurrentMoveIndex();
            SCOPED_TRACE(step.speechText);
            switch (step.highlightCategory) {
                case Category::PotentialMatch:
                case Category::DoubleTapSingleCell: {
                    StepFor(1.2);  // the overlay fades in, the speech is written out
                    if (!captured) {
                        ExpectTutorialShot(board, step, *window);
                        captured = true;
                    }
                    const std::vector<IntVector2> open = UnblockedCells(board, *boardInput);
                    ASSERT_FALSE(open.empty());
                    if (step.highlightCategory == Category::DoubleTapSingleCell ||
                        open.size() < 2) {
                        Tap(CellOnScreen(board, open[0]));
                        Tap(CellOnScreen(board, open[0]));
                    } else {
                        Swipe(CellOnScreen(board, open[0]), CellOnScreen(board, open[1]));
                    }
                    break;
                }
                case Category::IGPU_Claw:
                case Category::IGPU_LaserGun: {
                    const char* name = step.highlightCategory == Category::IGPU_Claw
                                           ? "ClawButton"
                                           : "LaserGunButton";
                    engine::GameObject* button =
                        FindActive(engine::Object::FindObjectOfType<LeftHud>()
                                       ->GetTransform()
                                       ->Root()
                                       ->GetGameObject(),
                                   name);
                    ASSERT_NE(button, nullptr);
                    Tap(ScreenCentreOf(*button));
                    break;
                }
                case Category::IGPU_Activated_BoardCells:
                    Tap(CellOnScreen(board, {board.BoardSize().x / 2, board.BoardSize().y / 2}));
                    break;
                default:
                    Tap(ScreenCentre());
                    break;
            }
            EXPECT_TRUE(StepUntil(
                [&] {
                    const auto* popup = engine::Object::FindObjectOfType<GameTutorialPopup>();
                    return !director.IsTutorialRunning() || !popup ||
                           popup->CurrentMoveIndex() != index;
                },
                10.0))
                << "the step did not end on its input";
        }
        EXPECT_TRUE(StepUntil([&] { return !director.IsTutorialRunning(); }, 5.0));
        EXPECT_EQ(director.InputManager()->CurrentInputMode(), GameInputMode::PlayMode);
    }
    static Vector2 CellOnScreen(GameBoard& board, IntVector2 cell) {
        return ScreenOf(board.IndicesToWorldPosition(cell).ToVector3(0.0f));
    }
    // The board cells a step's block list leaves open, in column order.
    static std::vector<IntVector2> UnblockedCells(GameBoard& board,
                                                  const GameBoardInputManager& input) {
        std::vector<IntVector2> open;
        const std::vector<IntVector2> none;
        const std::vector<IntVector2>& blocked =
            input.IdxBlockList() ? *input.IdxBlockList() : none;
        for (int x = 0; x < board.BoardSize().x; ++x)
            for (int y = 0; y < board.BoardSize().y; ++y)
                if (board.GetDiz({x, y}) &&
                    std::find(blocked.begin(), blocked.end(), IntVector2{x, y}) == blocked.end())
                    open.push_back({x, y});
        return open;
    }
    static int Brightness(Color32 c) { return c.r + c.g + c.b; }
    // The dialogue's bubble shows with its speaker, and the board is dimmed but for the
    // step's cells: a diz of the move is brighter than a diz of its colour outside.
    void ExpectTutorialShot(GameBoard& board, const TutorialMove& step, DialogueWindow& window) {
        SCOPED_TRACE("tutorial screenshot");
        const std::filesystem::path shot = dataDir / "tutorial-step.png";
        engine::ScreenCapture::CaptureScreenshot(shot);
        Step();
        EXPECT_TRUE(std::filesystem::exists(shot));
        if (const char* keep = std::getenv("SOLVANE_E2E_TUTORIAL_SHOT"))
            std::filesystem::copy_file(shot, keep,
                                       std::filesystem::copy_options::overwrite_existing);
        engine::GameObject* panel = FindActive(window.GetGameObject(), "Panel");
        ASSERT_NE(panel, nullptr);
        const auto corners =
            static_cast<engine::RectTransform*>(panel->GetTransform())->WorldCorners();
        const Color32 bubble = Pixel({corners[2].x - 60.0f, (corners[0].y + corners[2].y) * 0.5f});
        EXPECT_GT(Brightness(bubble), 3 * 225) << "the bubble " << Describe(bubble);

        const IntVector2 lit = step.highLightIndices.front();
        const Diz* litDiz = board.GetDiz(lit);
        ASSERT_NE(litDiz, nullptr);
        const Color32 inHole = Pixel(CellOnScreen(board, lit));
        bool compared = false;
        for (int x = 0; x < board.BoardSize().x && !compared; ++x) {
            for (int y = 0; y < board.BoardSize().y && !compared; ++y) {
                const IntVector2 cell{x, y};
                const Diz* diz = board.GetDiz(cell);
                const bool listed =
                    std::find(step.highLightIndices.begin(), step.highLightIndices.end(), cell) !=
                    step.highLightIndices.end();
                if (!diz || listed || diz->GetDizColor() != litDiz->GetDizColor() ||
                    diz->GetBoardItemType() != litDiz->GetBoardItemType())
                    continue;
                const Color32 dimmed = Pixel(CellOnScreen(board, cell));
                EXPECT_GT(Brightness(inHole), Brightness(dimmed) + 90)
                    << "lit " << Describe(inHole) << ", dimmed " << Describe(dimmed);
                compared = true;
            }
        }
        EXPECT_TRUE(compared) << "no diz like the lit one outside the step's cells";
    }

    // Plays the shown level to its end with the bot choosing; true when won.
    bool PlayLevel(int expectedLevel) {
        GameSceneDelegate* root = GameSceneDelegate::Instance();
        EXPECT_NE(root, nullptr);
        if (!root || !root->Director())
            return false;
        GameDirector& director = *root->Director();
        EXPECT_EQ(director.OriginalGameInfo().GlobalLevelNumber(), expectedLevel);
        GameBoard& board = *director.Board();
        // The objectives show over the board, then close by themselves.
        EXPECT_TRUE(StepUntil([] { return Showing<ObjectivesPopup>(); }, 3.0));
        ExpectPopupPanel("objectives");
        EXPECT_TRUE(StepUntil([&] { return director.IsRunningGame(); }, 5.0));
        if (director.IsTutorialRunning())
            PlayTutorial(director, board);
        StepFor(0.5);
        ExpectBoardDrawn(board, "in play");

        solvane::testing::BotPlayer bot(App(), board, director);
        bool won = false;
        const engine::EventHandle ended =
            director.GameEnded().Add([&](bool didWin) { won = didWin; });
        int turns = 0;
        while (!bot.HasGameEnded() && turns < 200) {
            if (!bot.StepUntilSettled())
                break;
            if (bot.HasGameEnded())
                break;
            const auto move = bot.ChooseMove();
            if (!move)
                break;
            const IntVector2 from = *move->indicesCompletingMatch;
            const IntVector2 to = move->indicesBlockingMatch ? *move->indicesBlockingMatch
                                                             : *move->secondPowerUpIndices;
            Swipe(ScreenOf(board.IndicesToWorldPosition(from).ToVector3(0.0f)),
                  ScreenOf(board.IndicesToWorldPosition(to).ToVector3(0.0f)));
            ++turns;
        }
        EXPECT_TRUE(bot.HasGameEnded()) << "the game ended by its own rules";
        director.GameEnded().Remove(ended);
        return won;
    }

    // The analytics records kept on the device (nothing is configured to send
    // them), of one kind ("events", "session_opens", ...), in their order.
    static nlohmann::json StoredRecords(const char* kind) {
        const std::string text = engine::PlayerPrefs::GetString(
            std::string("namespace::vexlo::") + VexloKit::Constants::ANALYTICS_RECORDS_QUEUE_KEY);
        nlohmann::json all = nlohmann::json::array();
        if (text.empty())
            return all;
        const nlohmann::json queue = nlohmann::json::parse(text);
        for (const auto& payload : queue["payloads"])
            for (const auto& record : payload[kind])
                all.push_back(record);
        return all;
    }
    // An event's property; empty when it has none of that key.
    static std::string Property(const nlohmann::json& event, const std::string& key) {
        for (const auto& pair : event["attributes"])
            if (pair["k"] == key)
                return pair["v"].get<std::string>();
        return "";
    }

    std::filesystem::path dataDir;
    std::unique_ptr<GameApp> game;
};

TEST_F(EndToEndTest, ANewPlayerPlaysLevelOneGoesHomeStartsLevelTwoAndComesBackHome) {
    Launch();
    ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME)) << "a new player starts in the game";

    int tries = 0;
    bool won = false;
    while (!won && tries < MAX_TRIES) {
        ++tries;
        won = PlayLevel(1);
        if (won) {
            // The won popup returns home by itself.
            ASSERT_TRUE(StepUntil([] { return Showing<GameWonPopup>(); }, 5.0));
            ExpectPopupPanel("game won");
        } else {
            ASSERT_TRUE(StepUntil([] { return Showing<OutOfMovesPopup>(); }, 5.0));
            ExpectPopupPanel("out of moves");
            engine::GameObject* home = FindActive(
                engine::Object::FindObjectOfType<OutOfMovesPopup>()->GetGameObject(), "HomeButton");
            ASSERT_NE(home, nullptr);
            Tap(ScreenCentreOf(*home));
        }
        ASSERT_TRUE(SettledIn(NavigationManager::HOME_SCENE_NAME)) << "after try " << tries;
        auto* button = engine::Object::FindObjectOfType<PlayGameButton>();
        ASSERT_NE(button, nullptr) << "the play button shows on the first world's page";
        ExpectHomePage(*button);
        Tap(ScreenCentreOf(*button->GetGameObject()));
        ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME));
        if (!won)
            continue;
        // The next level is the second.
        GameSceneDelegate* root = GameSceneDelegate::Instance();
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->Director(), nullptr);
        EXPECT_EQ(root->Director()->OriginalGameInfo().GlobalLevelNumber(), 2);
        StepFor(3.0);
        ExpectBoardDrawn(*root->Director()->Board(), "level 2");
    }
    ASSERT_TRUE(won) << "level 1 not won in " << MAX_TRIES << " tries";
    EXPECT_EQ(game->Context().progression->MaxSagaLevelCompleted(), 1);
    Quit();

    // The progress is kept: a second run opens on the home screen.
    Launch();
    ASSERT_TRUE(SettledIn(NavigationManager::HOME_SCENE_NAME));
    EXPECT_EQ(game->Context().progression->MaxSagaLevelCompleted(), 1);
    auto* button = engine::Object::FindObjectOfType<PlayGameButton>();
    ASSERT_NE(button, nullptr);
    ExpectHomePage(*button);
}

// A player who has won levels 1 and 2 wins level 3, whose task is the first world's first:
// back home, its card is celebrated and ends ticked among the done cards.
TEST_F(EndToEndTest, WinningATasksLevelTicksItsCardOnTheHomeScreen) {
    constexpr int TASK_LEVEL = 3;
    {
        std::filesystem::create_directories(dataDir);
        auto opened = engine::SqlitePrefsStore::Open(dataDir / engine::SqlitePrefsStore::FILE_NAME);
        for (const char* key : {ProgressionController::MAX_SAGA_LEVEL_COMPLETED_KEY,
                                ProgressionController::MAX_SAGA_LEVEL_ANIMATED_TO_KEY})
            opened.store->SetString(key, "{\"_value\":" + std::to_string(TASK_LEVEL - 1) + "}");
    }
    Launch();
    ASSERT_TRUE(SettledIn(NavigationManager::HOME_SCENE_NAME)) << "a returning player starts home";
    bool won = false;
    for (int tries = 1; !won && tries <= MAX_TRIES; ++tries) {
        auto* button = engine::Object::FindObjectOfType<PlayGameButton>();
        ASSERT_NE(button, nullptr);
        StepFor(0.5);
        Tap(ScreenCentreOf(*button->GetGameObject()));
        ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME));
        won = PlayLevel(TASK_LEVEL);
        if (!won) {
            ASSERT_TRUE(StepUntil([] { return Showing<OutOfMovesPopup>(); }, 5.0));
            engine::GameObject* home = FindActive(
                engine::Object::FindObjectOfType<OutOfMovesPopup>()->GetGameObject(), "HomeButton");
            ASSERT_NE(home, nullptr);
            Tap(ScreenCentreOf(*home));
        }
        ASSERT_TRUE(SettledIn(NavigationManager::HOME_SCENE_NAME)) << "after try " << tries;
    }
    ASSERT_TRUE(won) << "level " << TASK_LEVEL << " not won in " << MAX_TRIES << " tries";

    // The celebration: the rise, the large face, the flight out, the filing.
    StepFor(TaskCompletionCommand::RISE_DURATION + TaskCompletionCommand::LARGE_DELAY +
            TaskCompletionCommand::LARGE_SHOWN + TaskCompletionCommand::FLY_OUT_DURATION +
            TaskCardHorizontalLayoutGroup::MOVE_DURATION + 0.5);
    auto* bar = engine::Object::FindObjectOfType<TaskBar>();
    ASSERT_NE(bar, nullptr);
    TaskCard* card = bar->BackContainer()->FirstCard();
    ASSERT_NE(card, nullptr) << "a card among the done ones";
    EXPECT_EQ(card->GlobalLevelNumber(), TASK_LEVEL);
    EXPECT_EQ(card->AnimatorState(), TaskCard::ANIMATOR_STATE_SMALL_CHECKED);
    EXPECT_TRUE(game->Context().catalogue->IsTaskCompleted(card->UniqueTaskCardId()));

    // In the picture: the tick's green over the card's corner, the card's done face grey.
    engine::GameObject* tick = FindActive(card->GetGameObject(), "Tick");
    ASSERT_NE(tick, nullptr);
    const std::filesystem::path shot = dataDir / "home-ticked.png";
    engine::ScreenCapture::CaptureScreenshot(shot);
    Step();
    EXPECT_TRUE(std::filesystem::exists(shot));
    const Color32 green = Pixel(ScreenCentreOf(*tick));
    EXPECT_LT(Distance(green, {67, 160, 71, 255}), 90) << "the tick " << Describe(green);
    engine::GameObject* frame = FindActive(card->GetGameObject(), "Frame");
    ASSERT_NE(frame, nullptr);
    // Just inside the frame's top edge, which is a twentieth of the card thick.
    const auto corners = static_cast<engine::RectTransform*>(frame->GetTransform())->WorldCorners();
    const Color32 grey = Pixel({(corners[0].x + corners[2].x) * 0.5f,
                                corners[2].y - (corners[2].y - corners[0].y) * 0.025f});
    EXPECT_LT(std::abs(grey.r - grey.b) + std::abs(grey.g - grey.b), 60)
        << "the done card's frame is grey " << Describe(grey);
    // An open card keeps its colour.
    TaskCard* open = bar->FrontContainer()->FirstCard();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->AnimatorState(), TaskCard::ANIMATOR_STATE_SMALL_UNCHECKED);
    if (const char* keep = std::getenv("SOLVANE_E2E_SHOT"))
        std::filesystem::copy_file(shot, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

// The app reports what was played: its opening, each level's start and end
// with the attempt, the play button's press for the next game, and that game
// ended by the player quitting, inside the session the quit closes.
TEST_F(EndToEndTest, TheAppReportsItsOpeningTheLevelsPlayedAndAGameLeftByQuitting) {
    Launch();
    ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME));
    const std::string firstLevelId =
        GameSceneDelegate::Instance()->Director()->OriginalGameInfo().LevelId();
    const bool won = PlayLevel(1);
    if (won) {
        ASSERT_TRUE(StepUntil([] { return Showing<GameWonPopup>(); }, 5.0));
    } else {
        ASSERT_TRUE(StepUntil([] { return Showing<OutOfMovesPopup>(); }, 5.0));
        engine::GameObject* home = FindActive(
            engine::Object::FindObjectOfType<OutOfMovesPopup>()->GetGameObject(), "HomeButton");
        ASSERT_NE(home, nullptr);
        Tap(ScreenCentreOf(*home));
    }
    ASSERT_TRUE(SettledIn(NavigationManager::HOME_SCENE_NAME));
    auto* button = engine::Object::FindObjectOfType<PlayGameButton>();
    ASSERT_NE(button, nullptr);
    StepFor(0.5);
    Tap(ScreenCentreOf(*button->GetGameObject()));
    ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME));
    GameDirector& next = *GameSceneDelegate::Instance()->Director();
    ASSERT_TRUE(StepUntil([&] { return next.IsRunningGame(); }, 8.0));
    // Won, the next game is the first attempt at level 2; lost, the second at level 1.
    const std::string nextLevel = won ? "2" : "1";
    const std::string nextAttempt = won ? "1" : "2";
    const std::string nextLevelId = next.OriginalGameInfo().LevelId();
    const std::string movesLeft = std::to_string(next.StateManager().Moves());
    App().RequestQuit();
    Step();

    const nlohmann::json events = StoredRecords("events");
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event["name"].get<std::string>());
    ASSERT_EQ(names, (std::vector<std::string>{"AppOpened", "LevelStarted", "LevelEnded",
                                               "PlayButtonClicked", "LevelStarted", "LevelEnded"}));
    struct Expected {
        const char* name;
        std::size_t index;
        std::vector<std::pair<std::string, std::string>> properties;
    };
    const Expected cases[] = {
        {"first start",
         1,
         {{"GlobalLevelNumber", "1"}, {"LevelId", firstLevelId}, {"AttemptNumber", "1"}}},
        {"first end",
         2,
         {{"GlobalLevelNumber", "1"},
          {"AttemptNumber", "1"},
          {"LevelEndReason", won ? "Win" : "OutOfMoves"}}},
        {"play pressed",
         3,
         {{"GlobalLevelNumber", nextLevel},
          {"LevelId", nextLevelId},
          {"AttemptNumber", nextAttempt}}},
        {"next start", 4, {{"GlobalLevelNumber", nextLevel}, {"AttemptNumber", nextAttempt}}},
        {"quit",
         5,
         {{"GlobalLevelNumber", nextLevel},
          {"LevelId", nextLevelId},
          {"AttemptNumber", nextAttempt},
          {"LevelEndReason", "AppQuit"},
          {"MovesLeft", movesLeft}}},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [key, value] : c.properties)
            EXPECT_EQ(Property(events[c.index], key), value) << key;
    }
    EXPECT_FALSE(Property(events[0], "LoadTimeBucketed").empty());

    // The quit closed the session the abandoned game was reported in (as a
    // pending close, which the next start resumes or sends).
    const std::string pending = engine::PlayerPrefs::GetString(
        std::string("namespace::vexlo::") + VexloKit::Constants::PENDING_SESSION_CLOSE_RECORD_KEY);
    ASSERT_FALSE(pending.empty()) << "no session closed on quit";
    EXPECT_EQ(nlohmann::json::parse(pending)["closeRecord"]["session_open_id"],
              events[5]["session_open_id"]);
    Quit();
}

// The crash reporter starts with the app, in its data folder, and leaves with
// it: an error line while the app runs is kept as a report there, and the next
// app of the same process reports into its own folder only.
TEST_F(EndToEndTest, ErrorLinesBecomeCrashReportsInTheRunningAppsDataFolder) {
    const auto reportsIn = [](const std::filesystem::path& data) {
        std::error_code missing;
        std::size_t count = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(data / "crash-reports", missing))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    };
    const std::filesystem::path secondData = dataDir.string() + "-second";
    std::filesystem::remove_all(secondData);
    solvane::testing::ExpectLog fault(engine::LogLevel::Error, "The test's fault");

    Launch();
    ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME));
    engine::Log::Error("The test's fault in the first app");
    EXPECT_EQ(reportsIn(dataDir), 1u);
    Quit();

    Launch(secondData);
    ASSERT_TRUE(SettledIn(NavigationManager::GAME_SCENE_NAME));
    engine::Log::Error("The test's fault in the second app");
    EXPECT_EQ(reportsIn(secondData), 1u);
    EXPECT_EQ(reportsIn(dataDir), 1u);
    Quit();
    std::filesystem::remove_all(secondData);
}
