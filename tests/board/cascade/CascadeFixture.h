#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/GameBoard.h"
#include "board/rules/cascade/MoveAndRefillColumnsCascades.h"
#include "board/rules/cascade/RestCascades.h"
#include "engine/core/Log.h"
#include "tests/support/BoardFixture.h"
#include "tests/support/ExpectLog.h"

namespace solvane::testing {

// Boards for the falling steps. New davi come in one colour unless a test says
// otherwise, so a board after a refill reads exactly.
class CascadeFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        capture = std::make_unique<engine::ScopedLogCapture>();
    }
    void TearDown() override {
        capture.reset();
        BoardFixture::TearDown();
    }

    GameBoard* Make(std::string_view rows, std::vector<GoalData> goals = {},
                    std::vector<DizColor> spawnColors = {DizColor::Cyan}) {
        MakeBoard(rows, std::move(goals));
        board->SetCurrentAvailableColorOptions(std::move(spawnColors));
        return board;
    }

    std::string Rows() const { return AsciiBoard::Describe(*board); }

    // One gravity and refill step inside a loop that runs nothing else; its
    // trigger, and whether it told the loop the board is falling.
    struct StepResult {
        bool didTrigger;
        bool checkTrickleBeforeMatches;
    };
    StepResult Gravity() { return RunStep(false); }
    StepResult Trickle() { return RunStep(true); }

    // The whole loop of a turn; with a pass limit it stops there (and says so
    // on the log: a lower limit is a test stepping the passes, so its lines
    // are expected; the standard limit's are not).
    RestCascades& Resolve(int passLimit = RestCascades::MAX_NUMBER_OF_CASCADES,
                          std::vector<BoardItem*> swapped = {}) {
        std::optional<ExpectLog> tooMany, limit;
        if (passLimit != RestCascades::MAX_NUMBER_OF_CASCADES) {
            tooMany.emplace(engine::LogLevel::Error, RestCascades::TOO_MANY_CASCADES_MESSAGE,
                            ExpectLog::Need::MayCome);
            limit.emplace(engine::LogLevel::Error, "cascades please!", ExpectLog::Need::MayCome);
        }
        loop = std::make_unique<RestCascades>(board, std::move(swapped));
        loop->maxNumberOfCascades = passLimit;
        loop->Work();
        return *loop;
    }

    bool LoggedError() { return (*capture)->Count(engine::LogLevel::Error) > 0; }

    std::unique_ptr<RestCascades> loop;
    // Every test's log lines, kept for the checks and away from the output.
    std::unique_ptr<engine::ScopedLogCapture> capture;

private:
    StepResult RunStep(bool trickle) {
        RestCascades owner(board);
        owner.shouldLoopForJobTrigger = false;
        MoveAndRefillColumnsCascades step(board, &owner);
        trickle ? step.WorkViaTrickleDown() : step.Work();
        return {step.DidTrigger(), owner.CheckTrickleBeforeMatches};
    }
};

}  // namespace solvane::testing
