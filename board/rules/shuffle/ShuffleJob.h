#pragma once

#include <functional>
#include <vector>

#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class Diz;
class GameBoard;

// Rearranges the board's movable davi among the cells they occupy until a
// condition on the board holds, at once and in the model only. Davi that a
// tile holds (blocked or chained) and kinds that cannot be shuffled keep their
// cells; the others only exchange cells among themselves, so the board keeps
// its colours and every cell keeps a diz.
//
// At most MAX_ARRANGEMENTS arrangements are tried. When none satisfies the
// condition the board is put back exactly as it was and FoundArrangement is
// false; the caller decides what happens next (see ShuffleWithRepaintFallback).
// On success an animated job leaves each diz marked for its shuffle move (the
// ShuffleBoardCommand plays it); otherwise each diz jumps to its new cell.
class ShuffleJob : public KeloDesignPatterns::Command::IJob {
public:
    using SuccessCondition = std::function<bool(GameBoard&)>;

    // The first arrangement and 100 more.
    static constexpr int MAX_ARRANGEMENTS = 101;

    ShuffleJob(GameBoard* gameBoard, SuccessCondition shuffleSuccessCondition, bool animated);

    void Work() override;
    // The trial loop: stops at the first arrangement that satisfies the
    // condition or after MAX_ARRANGEMENTS; true when the last one satisfied it.
    bool DoShuffle();

    // Every diz of the board, in board order, that can be shuffled and that no
    // tile holds in place.
    static void GetShuffleableDavi(GameBoard* gameBoard, std::vector<Diz*>& daviToShuffle);

    // The condition every caller passes: a possible move and no ready match.
    static bool HasMoveAndNoMatch(GameBoard& gameBoard);

    // The shuffle, and when no arrangement offers a move the repaint of the
    // movable classic davi (RepaintDaviForPossibleMove). True when the board
    // ends up with a possible move; false means the board is stuck as it was,
    // and the caller ends the game.
    static bool ShuffleWithRepaintFallback(GameBoard* gameBoard,
                                           const SuccessCondition& shuffleSuccessCondition,
                                           bool animated);

    // The condition held after Work, whether or not anything moved.
    bool FoundArrangement() const { return _foundArrangement; }
    // Arrangements DoShuffle tried; 0 when the condition held from the start.
    int ArrangementsTried() const { return _arrangementsTried; }
    const std::vector<Diz*>& DaviForShuffle() const { return _daviForShuffle; }

private:
    void SettleInNewCells();
    void RestoreOriginalCells();

    std::vector<Diz*> _daviForShuffle;
    // Each taking part diz's cell when the job was built, by position in the list.
    std::vector<IntVector2> _originalIndices;
    engine::Ref<GameBoard> _gameBoard;
    SuccessCondition _shuffleSuccessCondition;
    bool _isAnimated;
    bool _foundArrangement = false;
    int _arrangementsTried = 0;
    std::vector<IntVector2> _cells;
};
