#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/level/GoalData.h"
#include "board/level/LevelData.h"
#include "board/model/BoardItemTemplates.h"
#include "board/model/GameBoard.h"
#include "flow/game/GameDirector.h"
#include "flow/game/GameInfo.h"
#include "flow/game/GameInputManager.h"
#include "presentation/BoardItemVisualTemplates.h"
#include "tests/support/AsciiBoard.h"
#include "tests/support/EngineFixture.h"

namespace solvane::testing {

// The real director, also keeping every cleared item it is told of (kind,
// colour, whether the goal display updates at once) before counting it.
class RecordingGameDirector : public GameDirector {
public:
    struct Cleared {
        BoardItemType type;
        DizColor color;
        bool updateGoalVisuals;
    };

    void BoardItemCleared(BoardItemType clearedType, DizColor clearedColor,
                          bool updateGoalVisuals) override {
        cleared.push_back({clearedType, clearedColor, updateGoalVisuals});
        if (onCleared)
            onCleared(clearedType);
        if (HasGameState())
            GameDirector::BoardItemCleared(clearedType, clearedColor, updateGoalVisuals);
    }

    std::vector<Cleared> cleared;
    // Told of each cleared item as it is reported, for tests that log the order.
    std::function<void(BoardItemType)> onCleared;
};

// An engine with the board item and visual templates registered, a director
// with a game state and an input manager bound to it, and boards built from
// ASCII rows (see AsciiBoard).
class BoardFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Registered again for every test, which also undoes a test's stand-ins.
        RegisterBoardItemTemplates();
        RegisterBoardItemVisualTemplates();
        inputManager = std::make_unique<GameInputManager>();
        director = std::make_unique<RecordingGameDirector>();
        inputManager->Init(director.get());
    }

    void TearDown() override {
        EngineFixture::TearDown();
        director.reset();
        inputManager.reset();
    }

    // The level of the rows with these goals and moves, played by the director.
    LevelData Level(std::string_view rows, std::vector<GoalData> goals = {}, int moves = 20) {
        LevelData level = AsciiBoard::Parse(rows);
        level.SetGoals(std::move(goals));
        level.SetMoves(moves);
        director->InitializeWithGameInfo(
            GameInfo("ascii", std::make_shared<const LevelData>(level), 1, 1));
        return level;
    }

    GameBoard* MakeBoard(std::string_view rows, std::vector<GoalData> goals = {}, int moves = 20) {
        const LevelData level = Level(rows, std::move(goals), moves);
        board = AsciiBoard::Build(level, director.get());
        director->SetGameBoardInstance(board);
        return board;
    }

    std::unique_ptr<GameInputManager> inputManager;
    std::unique_ptr<RecordingGameDirector> director;
    GameBoard* board = nullptr;
};

}  // namespace solvane::testing
