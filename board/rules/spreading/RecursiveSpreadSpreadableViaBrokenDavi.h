#pragma once

#include <vector>

#include "board/model/SpreadableType.h"
#include "commands/queue/IJob.h"

class BoardItem;
class Diz;
class GameBoard;

// Spreads through a group of broken davi outward from the ones that touch the
// spreadable: a converted cell is a neighbour for the rest, pass after pass,
// until a pass converts nothing.
class RecursiveSpreadSpreadableViaBrokenDavi : public KeloDesignPatterns::Command::IJob {
public:
    // Keeps a copy of the list; attackingDiz may be null.
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType type, GameBoard* inGameBoard,
                                           const std::vector<BoardItem*>& inBrokenDavi,
                                           Diz* attackingDiz);
    // The same, keeping the copy in `workList` (overwritten), a list the caller
    // reuses from pass to pass so that the copy allocates nothing once warm.
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType type, GameBoard* inGameBoard,
                                           const std::vector<BoardItem*>& inBrokenDavi,
                                           Diz* attackingDiz, std::vector<BoardItem*>& workList);
    RecursiveSpreadSpreadableViaBrokenDavi(const RecursiveSpreadSpreadableViaBrokenDavi&) = delete;
    RecursiveSpreadSpreadableViaBrokenDavi& operator=(
        const RecursiveSpreadSpreadableViaBrokenDavi&) = delete;

    void Work() override;

    // The davi not converted yet, in their original order.
    const std::vector<BoardItem*>& RemainingDavi() const { return *_brokenDavi; }

private:
    // One walk over the remaining davi; true when some cell converted. The
    // converted davi leave the list, the others keep their order.
    bool SpreadOnce();

    SpreadableType _type;
    GameBoard* _gameBoard;
    std::vector<BoardItem*> _ownBrokenDavi;
    std::vector<BoardItem*>* _brokenDavi;
    Diz* _attackingDiz;
};
