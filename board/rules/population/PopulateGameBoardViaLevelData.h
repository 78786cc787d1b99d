#pragma once

#include <vector>

#include "board/rules/GameBoardGlobs.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"

class BoardItemGlob;
class GameBoard;
class LevelData;

// Turns a level's content into a live board, run once on a board initialised
// with the level's size: a space in every cell and the davi and tiles the
// designer painted, then the matches that random colours made by accident
// repainted away, then a shuffle (without animation) when the board holds a
// match or offers no move, and finally every item is told the board is
// populated.
//
// Davi painted with a fixed colour keep it. Only when neither the repaint
// nor the shuffle leaves the player a move are the movable classic davi
// repainted (RepaintDaviForPossibleMove): a level must not open stuck.
class PopulateGameBoardViaLevelData : public KeloDesignPatterns::Command::IJob {
public:
    // The level must outlive the job, which runs at once.
    PopulateGameBoardViaLevelData(GameBoard* inGameBoard, const LevelData& inLevelData);

    void Work() override;
    // Every cell, column by column from the left and upward in each column:
    // its space, then its diz and its tile when the cell has them.
    void CreateBoardItemCommands();
    // Gives the randomly coloured davi of ready matches new colours, pass after
    // pass, until no match is left or the passes run out.
    void RemoveRandomlyPaintedMatches();

    // Repaint passes made after the first, and the most allowed.
    int currentRepaintCount = 0;
    int maxRepaintCount = 100;

private:
    void RepaintRandomDaviOf(const BoardItemGlob& glob);
    void ShuffleUntilPlayable();
    void AnnounceBoardPopulated();

    engine::Ref<GameBoard> _gameBoard;
    const LevelData* _levelData;
    GameBoardGlobs _globs;
    std::vector<const BoardItemGlob*> _matchWorthyGlobs;
};
