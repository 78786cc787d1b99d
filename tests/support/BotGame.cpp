/*
 * Plays one level from start to end with a bot, on an engine of its own with a manual clock, a
 * seeded random generator and a temporary data directory. Build wires everything up and attaches
 * handlers for turns, the end of the game and logged problems. Play then repeats one cycle: let
 * the board settle, ask the bot for a move, and have PlayTurn carry it out and measure it. The
 * handlers write into members that PlayTurn clears before a move and reads after it, so turns must
 * run one at a time.
 */
#include "tests/support/BotGame.h"

#include <unistd.h>

#include <optional>
#include <system_error>
#include <utility>

#include "analytics/game/LevelAnalyticsTracker.h"
#include "board/level/LevelCollection.h"
#include "board/level/LevelLoader.h"
#include "board/level/WorldLoader.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/BoardSpace.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/BoardSfx.h"
#include "board/rules/turn/GameBoardTurnPreformer.h"
#include "commands/effects/EaseBounceQRB.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/ScopedPrefsStore.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameInputManager.h"
#include "flow/game/GameStateManager.h"
#include "foundation/logging/ErrorReporter.h"
#include "foundation/logging/IErrorReporter.h"
#include "presentation/BoardItemVisualTemplates.h"
#include "presentation/commands/BoosterEffectTemplates.h"
#include "tests/support/BotPlayer.h"

namespace solvane::testing {

namespace {

// Enough lines to say what went wrong without keeping a runaway log.
constexpr std::size_t MAX_LOGGED_PROBLEMS = 20;

// Together with the process id this gives each game its own data directory: the second game built
// in process 4711 uses "solvane-bot-4711-2".
int g_gamesBuilt = 0;

// Hands every handled exception to the game; breadcrumbs are dropped (a long
// game leaves thousands).
class ProblemReporter final : public IErrorReporter {
public:
    explicit ProblemReporter(std::function<void(const std::string&)> report)
        : _report(std::move(report)) {}

    // Severity and fingerprint are ignored in every overload, so even a mild handled exception is
    // noted as a problem.
    void LogHandledException(const std::exception& e) override { Report(e); }
    void LogHandledException(const std::exception& e, const ErrorReporter::Fingerprint&) override {
        Report(e);
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel) override {
        Report(e);
    }
    void LogHandledException(const std::exception& e, ErrorReporter::EventSeverityLevel,
                             const ErrorReporter::Fingerprint&) override {
        Report(e);
    }
    void SetMaxBreadcrumbs(int) override {}
    void LeaveBreadcrumb(const std::string&) override {}
    void LeaveBreadcrumb(const std::string&, const std::string&,
                         ErrorReporter::BreadcrumbSeverityLevel, ErrorReporter::BreadcrumbType,
                         const ErrorReporter::BreadcrumbData&) override {}
    void SetUser(const std::string&, const std::optional<std::string>&,
                 const std::optional<std::string>&,
                 const std::optional<ErrorReporter::UserExtras>&) override {}

private:
    void Report(const std::exception& e) { _report(std::string("handled exception: ") + e.what()); }

    std::function<void(const std::string&)> _report;
};

}  // namespace

BotGame::BotGame(const BotLevel& level, std::uint32_t seed) : _level(level), _seed(seed) {
    Build();
}

BotGame::~BotGame() {
    // The log handler and the reporter both call into this object, so they are detached before any
    // member goes; problems raised during teardown are therefore not recorded.
    engine::Log::MessageReceived().Remove(_logHandle);
    ErrorReporter::ResetForTesting();
    // The bot was given references to the application, the board and the director, so it goes
    // before them.
    _bot.reset();
    // The engine goes first, with every object of the game; then what the
    // objects pointed at.
    _app.reset();
    _director.reset();
    _inputManager.reset();
    _prefs.reset();
    _audio.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(_dataDir, ignored);
}

std::vector<BotLevel> BotGame::SagaLevels() {
    std::vector<BotLevel> levels;
    int worldNumber = 0;
    for (const std::string& worldId : WorldLoader::ListWorldIds()) {
        ++worldNumber;
        const auto world = WorldLoader::LoadWorld(worldId);
        // The global number runs on across worlds while worldNumber counts the worlds: if the
        // first world has 10 levels, the second world opens with global level 11. Both therefore
        // depend on the order in which the world ids are listed.
        for (const LevelTaskPair& pair : world->LevelTaskPairs())
            levels.push_back(
                {pair.Level()->Name(), static_cast<int>(levels.size()) + 1, worldNumber});
    }
    return levels;
}

std::vector<BotLevel> BotGame::SagaLevelsOrNone() {
    try {
        return SagaLevels();
    } catch (const std::exception&) {
        // A failed load looks the same as a saga without levels here; call SagaLevels to get the
        // exception itself.
        return {};
    }
}

void BotGame::Build() {
    _dataDir = std::filesystem::temp_directory_path() /
               ("solvane-bot-" + std::to_string(::getpid()) + "-" + std::to_string(++g_gamesBuilt));
    std::filesystem::create_directories(_dataDir);
    _clock = std::make_shared<engine::ManualClock>();
    engine::ApplicationSettings settings;
    settings.clock = _clock;
    settings.persistentDataPath = _dataDir / "data";
    settings.temporaryCachePath = _dataDir / "cache";
    _app = std::make_unique<engine::Application>(settings);
    _prefs = std::make_unique<engine::ScopedPrefsStore>();
    // Seeded before the level is loaded and the board filled, so draws from engine::Random during
    // setup already follow from _seed.
    engine::Random::InitState(_seed);
    _logHandle = engine::Log::MessageReceived().Add(
        [this](engine::LogLevel level, std::string_view message, const std::exception*) {
            if (level >= engine::LogLevel::Warning)
                NoteProblem(std::string(engine::ToString(level)) + ": " + std::string(message));
        });
    ErrorReporter::ResetForTesting();
    ErrorReporter::AddCurrentReporter(
        std::make_shared<ProblemReporter>([this](const std::string& what) { NoteProblem(what); }));

    // What the game app sets up before any game: the game's own ease, the
    // templates, and a sound output that knows the board's sounds.
    EaseBounceQRB::Register();
    RegisterBoardItemTemplates();
    RegisterBoardItemVisualTemplates();
    RegisterBoosterEffectTemplates();
    auto audio = std::make_shared<engine::NullAudio>();
    for (AudioPlayer::SFX_IDs sfx : AudioPlayer::AllSfxIds())
        audio->AddClip(AudioPlayer::ClipPath(sfx));
    _audio = std::make_unique<engine::ScopedAudio>(audio);

    _levelAsset = LevelLoader::Load(_level.id);
    const auto levelData = std::make_shared<const LevelData>(_levelAsset->GetLevelData());
    _inputManager = std::make_unique<GameInputManager>();
    _director = std::make_unique<GameDirector>();
    _inputManager->Init(_director.get());
    _director->InitializeWithGameInfo(
        GameInfo(_level.id, levelData, _level.globalLevelNumber, _level.worldNumber));

    engine::GameObject* object = engine::Resources::Instantiate(GameBoard::TEMPLATE_PATH, nullptr);
    _board = object->GetComponent<GameBoard>();
    _director->SetGameBoardInstance(_board);
    _board->InitializeGameBoard(*levelData, _director.get());
    _board->PopulateGameBoard(*levelData);
    // The amount is worked out from the spaces really on the board, so this has to wait until the
    // board has been populated.
    std::vector<BoardItemType> spaceKinds;
    for (const BoardSpace* space : _board->GetAllBoardSpaces())
        spaceKinds.push_back(space->GetBoardItemType());
    _director->StateManager().AutoCalculateSpreadableGoalAmount(spaceKinds);

    // The board and the director go with the game, and their handlers with them.
    GameBoardTurnPreformer& turns = _board->TurnPreformer();
    turns.TurnStarted().Add([this] { ++_turnsStarted; });
    // Once set, the flag stays set: if one move leads to several turns, a later turn that ends
    // normally does not hide an earlier one that hit the limit.
    turns.TurnComplete().Add([this](bool, bool, bool) {
        _reachedCascadeLimit =
            _reachedCascadeLimit || _board->TurnPreformer().LastTurnReachedCascadeLimit();
    });
    _director->GameEnded().Add([this](bool didWin) { _won = didWin; });
    _bot = std::make_unique<BotPlayer>(*_app, *_board, *_director);
}

void BotGame::NoteProblem(const std::string& what) {
    // The first problems are kept and later ones dropped, since the earliest usually lie nearest
    // the cause; a full list means at least that many occurred.
    if (_loggedProblems.size() < MAX_LOGGED_PROBLEMS)
        _loggedProblems.push_back(what);
}

GameStateManager& BotGame::State() const {
    return _director->StateManager();
}

// Each early exit from the loop fills in why, and the outcome is set only if the game really
// ended, so a stuck game is told apart from a lost one.
BotGameResult BotGame::Play(const TurnObserver& afterEachTurn) {
    BotGameResult result;
    _director->StartGame();
    while (!_bot->HasGameEnded()) {
        if (!_bot->StepUntilSettled()) {
            result.why = "the board never settled";
            break;
        }
        // Settling can itself end the game, and then there is no move left to ask for.
        if (_bot->HasGameEnded())
            break;
        const std::optional<BoardItemPotentialMatch> move = _bot->ChooseMove();
        if (!move) {
            result.why = "the game is on but the board offers no move";
            break;
        }
        const BotTurn turn = PlayTurn(result.turnsPlayed + 1, *move);
        ++result.turnsPlayed;
        // The observer runs before the checks below, so it also sees a turn that never settled or
        // was refused.
        if (afterEachTurn)
            afterEachTurn(turn);
        if (!turn.settled) {
            result.why = "turn " + std::to_string(turn.number) + " never settled";
            break;
        }
        // A move the board offered but would not play: trying it again would
        // never end the game.
        if (turn.movesAfter == turn.movesBefore && !_bot->HasGameEnded()) {
            // The sign of a refusal is an unchanged move count, for example 20 before and 20
            // after, in a game that is still going on.
            result.why = "turn " + std::to_string(turn.number) + " was refused";
            break;
        }
    }
    result.movesLeft = State().Moves();
    if (_bot->HasGameEnded())
        result.outcome = _won ? BotGameResult::Outcome::Won : BotGameResult::Outcome::Lost;
    return result;
}

BotTurn BotGame::PlayTurn(int number, const BoardItemPotentialMatch& move) {
    BotTurn turn;
    turn.number = number;
    turn.move = move;
    turn.movesBefore = State().Moves();
    // The tracker keeps a running total, so the turn's own share is a difference: 2 before and 3
    // after means one shuffle in this turn.
    const int shufflesBefore = _director->AnalyticsTracker().Shuffles();
    // Cleared before the move is played, as the handlers attached in Build begin to fill these in
    // as soon as a turn starts.
    _turnsStarted = 0;
    _reachedCascadeLimit = false;

    _bot->PlayMove(move);
    // At least one frame, so a refused drag is forgotten before the bot looks again.
    _app->Step(BotPlayer::FRAME_SECONDS);
    turn.settled = _bot->StepUntilSettled();

    turn.movesAfter = State().Moves();
    turn.turnsStarted = _turnsStarted;
    turn.shuffles = _director->AnalyticsTracker().Shuffles() - shufflesBefore;
    turn.reachedCascadeLimit = _reachedCascadeLimit;
    return turn;
}

void BotGame::RunFor(double seconds) {
    const double end = engine::Time::ElapsedTimeAsDouble() + seconds;
    // The small tolerance absorbs rounding in the summed frame times: when asked for 1 second, a
    // clock that has reached 0.9999999999 stops there instead of stepping one frame more. Only
    // whole frames are stepped, so the run may end slightly late, and zero or negative seconds
    // step none.
    while (engine::Time::ElapsedTimeAsDouble() < end - 1e-9)
        _app->Step(BotPlayer::FRAME_SECONDS);
}

}  // namespace solvane::testing
