#include "home/ProgressionController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/game/LevelController.h"

using engine::PlayerPrefs;

ProgressionController::ProgressionController(const LevelController& catalogue)
    : _catalogue(catalogue),
      _maxSagaLevelCompleted(MAX_SAGA_LEVEL_COMPLETED_KEY),
      _maxSagaLevelAnimatedTo(MAX_SAGA_LEVEL_ANIMATED_TO_KEY),
      _maxWorldCompleted(MAX_WORLD_COMPLETED_KEY),
      _currentWorld(CURRENT_WORLD_KEY),
      _totalWins(TOTAL_WINS_KEY),
      _totalLosses(TOTAL_LOSSES_KEY),
      _score(SCORE_KEY) {}

int ProgressionController::CurrentWorld() {
    if (!_currentWorld.HasSetValue())
        _currentWorld.SetValue(1);
    const int stored = _currentWorld.Value();
    // An empty catalogue has no world to clamp to; world 1 is what a new player sees.
    const int clamped = std::clamp(stored, 1, std::max(1, _catalogue.MaxWorldNumber()));
    if (clamped != stored) {
        engine::Log::Warning("Stored current world " + std::to_string(stored) +
                             " is outside the catalogue; using world " + std::to_string(clamped));
        _currentWorld.SetValue(clamped);
    }
    return clamped;
}

bool ProgressionController::IsAtEndOfContent() {
    return MaxSagaLevelCompleted() >= _catalogue.MaxGlobalLevelNumber();
}

std::optional<int> ProgressionController::NextLevel() {
    if (IsAtEndOfContent())
        return std::nullopt;
    return MaxSagaLevelCompleted() + 1;
}

int ProgressionController::WorldNumForNextLevel() {
    return _catalogue.GetWorldForGlobalLevelNumber(MaxSagaLevelCompleted() + 1);
}

bool ProgressionController::IsInBetweenWorlds() {
    return CurrentWorld() < WorldNumForNextLevel();
}

void ProgressionController::StartNewGame() {
    // A flag left from the last game means it never ended: left through the settings, or
    // the app quit or crashed. Only worth a warning.
    if (PlayerPrefs::GetInt(GAMESTART_KEY, 0) != 0)
        engine::Log::Warning(ALREADY_STARTED_WARNING);
    PlayerPrefs::SetInt(GAMESTART_KEY, 1);
}

void ProgressionController::CompleteGame(int globalLevelNumber, int worldNumber, bool didWin) {
    if (PlayerPrefs::GetInt(GAMESTART_KEY, 0) == 0) {
        engine::Log::Warning(NOT_STARTED_WARNING);
        return;
    }
    PlayerPrefs::DeleteKey(GAMESTART_KEY);
    if (didWin)
        SetTotalWins(TotalWins() + 1);
    else
        SetTotalLosses(TotalLosses() + 1);

    // Games of no world (from the level editor) and games past the end of content only count.
    if (worldNumber < 1 || IsAtEndOfContent() || !didWin)
        return;
    if (MaxSagaLevelCompleted() < globalLevelNumber)
        SetMaxSagaLevelCompleted(globalLevelNumber);
    const int worldOfNextLevel =
        _catalogue.GetWorldForGlobalLevelNumber(MaxSagaLevelCompleted() + 1);
    if (worldOfNextLevel > MaxWorldCompleted() + 1)
        CompleteWorld(worldOfNextLevel - 1);
}

void ProgressionController::CompleteWorld(int world) {
    if (MaxWorldCompleted() < world) {
        SetMaxWorldCompleted(world);
        SetScore(0);
    }
}
