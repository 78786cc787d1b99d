#pragma once

#include <vector>

#include "board/model/IAirplaneTarget.h"
#include "commands/queue/IJob.h"

class AirplaneDiz;
class AirplaneDizVisual;
class BoardItem;
class GameBoard;

// The airplane's targets: its neighbours (four, or eight for the super plane),
// then one remote target per projectile, drawn at random from what the board's
// airplane targets offer (items serving unmet goals), else from the free
// classic davi. A chained or blocked target is replaced by its cell's tile. A
// combo plane drops its meteor or blackhole, made on the effects layer, at its
// target; that power-up then fires from there as part of the plane's chain.
class HitAirplaneAttack : public KeloDesignPatterns::Command::IJob {
public:
    HitAirplaneAttack(GameBoard* inGameBoard, AirplaneDiz* inAirplane,
                      std::vector<BoardItem*>& outList)
        : _gameBoard(inGameBoard), _airplane(inAirplane), _outList(outList) {}

    void Work() override;

private:
    void HitNeighbours();
    // One projectile's target, or null when nothing is left to fly to.
    BoardItem* ChooseRemoteTarget(IAirplaneTarget::TargetPool& candidates) const;
    void CollectCandidates(IAirplaneTarget::TargetPool& candidates) const;
    bool IsCandidateTaken(const BoardItem& candidate) const;
    BoardItem* RandomFallbackTarget() const;
    // Sends projectile `projectileIndex` to the target, dropping the combo's
    // power-up there when the plane carries one.
    void LaunchProjectile(int projectileIndex, BoardItem& target);
    bool IsInChainList(const BoardItem* item) const;

    GameBoard* _gameBoard;
    AirplaneDiz* _airplane;
    std::vector<BoardItem*>& _outList;
};
