#pragma once

#include <vector>

#include "board/model/DizColor.h"
#include "commands/queue/IJob.h"

class BoardItem;
class DiscoballDiz;
class GameBoard;
class GameBoardInputManager;

// The discoball's targets: every item of one colour, in board order (made from
// two discoballs: every item the standard power-up rule admits). The colour is
// chosen when it fires: the colour of the classic diz it was swiped with, else
// a random colour with at least MIN_COUNT_FOR_RANDOM_COLOR davi on the board,
// else the board's most frequent colour. The swiped colour is used once.
class HitDiscoballAttack : public KeloDesignPatterns::Command::IJob {
public:
    static constexpr int MIN_COUNT_FOR_RANDOM_COLOR = 20;

    HitDiscoballAttack(GameBoard* inGameBoard, DiscoballDiz* inDiscoball,
                       std::vector<BoardItem*>& outList)
        : _gameBoard(inGameBoard), _discoball(inDiscoball), _outList(outList) {}

    void Work() override;

protected:
    // The discoball's targets in board order, choosing its colour first when it
    // has none yet.
    void GetAtackeesForDiscoball(std::vector<BoardItem*>& outTargets);
    // Each classic diz among the items, under its cell in the discoball
    // visual's table of projectile targets.
    void RecordProjectileTargets(const std::vector<BoardItem*>& items) const;

    GameBoard* _gameBoard;
    DiscoballDiz* _discoball;
    std::vector<BoardItem*>& _outList;

private:
    DizColor ChooseColorToAttack() const;
    GameBoardInputManager* BoardInputManager() const;
};
