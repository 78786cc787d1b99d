#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "board/model/AttackType.h"
#include "board/model/IAirplaneTarget.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"

class BoardItem;
class Diz;
class GameBoard;
class IAttacker;

// Reused target lists of the hit routine, one set per level of a chain
// reaction. Whoever runs hits every pass (the match step) keeps one and hands it
// to each hit, so that after the first passes have grown the lists a hit
// allocates nothing. Levels are handed out as a stack, so a hit started from
// inside another hit with the same scratch gets lists of its own.
class HitScratch {
public:
    struct Lists {
        std::vector<BoardItem*> collected;
        std::vector<BoardItem*> targets;
        // A third list for a copy that the other two still need intact.
        std::vector<BoardItem*> work;
        // An airplane's remote-target candidates. Not cleared by the lease:
        // clearing a set costs a walk of its index, so its user clears it.
        IAirplaneTarget::TargetPool candidates;
    };

    HitScratch() = default;
    HitScratch(const HitScratch&) = delete;
    HitScratch& operator=(const HitScratch&) = delete;

    // Holds the next free level for as long as it lives.
    class Lease {
    public:
        explicit Lease(HitScratch& scratch);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lists& Get() const { return _lists; }

    private:
        HitScratch& _scratch;
        Lists& _lists;
    };

    // Levels made so far; it grows only with a deeper chain than any before.
    std::size_t LevelCount() const { return _levels.size(); }
    // Levels leased at the moment.
    std::size_t LevelsInUse() const { return _inUse; }

private:
    Lists& Acquire();
    void Release();

    // Held by pointer so that growing the stack never moves a level that an
    // outer hit is still walking.
    std::vector<std::unique_ptr<Lists>> _levels;
    std::size_t _inUse = 0;
};

// The one routine through which any board item is damaged or removed. When the
// hit item is a diz that breaks, the items it attacks are hit first, nearest
// first and depth first, so a whole chain reaction resolves inside one call;
// only then is the diz itself hit. Every item is claimed by at most one attacker
// and hit at most once per pass, so the recursion always ends.
class HitBoardItemViaAttacker : public KeloDesignPatterns::Command::IJob {
public:
    // With `inAttackTpeOverride` Undefined the hit takes the attacker's own type.
    // Without `scratch` the hit uses lists of its own for its chain reaction.
    HitBoardItemViaAttacker(GameBoard* inGameBoard, BoardItem* inBoardItem, IAttacker* inAttacker,
                            AttackType inAttackTpeOverride, bool forceKill,
                            HitScratch* scratch = nullptr);

    void Work() override;
    // Hits every item of the list in order, each with the diz as its attacker.
    void ChainReactionAttack(Diz* chainReactionDiz,
                             const std::vector<BoardItem*>& chainReactionPicked);

    AttackType HitAttackType() const { return _attackType; }

private:
    // Collects, prunes, claims and orders the diz's targets and hits them.
    void HitChainTargetsOf(Diz& diz);
    // The caller's scratch, else this hit's own; chained hits share it.
    HitScratch& Scratch() { return _scratch ? *_scratch : _ownScratch; }

    engine::Ref<GameBoard> _gameBoard;
    engine::Ref<BoardItem> _boardItem;
    IAttacker* _attacker;
    AttackType _attackType = AttackType::None;
    bool _forceKill;
    HitScratch* _scratch;
    // Empty, and so free, unless this hit breaks a diz without a caller's scratch.
    HitScratch _ownScratch;
};
