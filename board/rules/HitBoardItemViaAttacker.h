#pragma once

#include <vector>

#include "board/model/AttackType.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"

class BoardItem;
class Diz;
class GameBoard;
class IAttacker;

// The one routine through which any board item is damaged or removed. When the
// hit item is a diz that breaks, the items it attacks are hit first, nearest
// first and depth first, so a whole chain reaction resolves inside one call;
// only then is the diz itself hit. Every item is claimed by at most one attacker
// and hit at most once per pass, so the recursion always ends.
class HitBoardItemViaAttacker : public KeloDesignPatterns::Command::IJob {
public:
    // With `inAttackTpeOverride` Undefined the hit takes the attacker's own type.
    HitBoardItemViaAttacker(GameBoard* inGameBoard, BoardItem* inBoardItem, IAttacker* inAttacker,
                            AttackType inAttackTpeOverride, bool forceKill);

    void Work() override;
    // Hits every item of the list in order, each with the diz as its attacker.
    void ChainReactionAttack(Diz* chainReactionDiz,
                             const std::vector<BoardItem*>& chainReactionPicked);

    AttackType HitAttackType() const { return _attackType; }

private:
    // Collects, prunes, claims and orders the diz's targets and hits them.
    void HitChainTargetsOf(Diz& diz);

    engine::Ref<GameBoard> _gameBoard;
    engine::Ref<BoardItem> _boardItem;
    IAttacker* _attacker;
    AttackType _attackType = AttackType::None;
    bool _forceKill;
};
