/*
 * Builds the airplane's part of the hit chain in two stages: the items around the plane first,
 * then one far target per projectile. Both stages write into the caller's chain list, which also
 * serves as the record of what is already taken, so a launch must append its target before the
 * next projectile chooses. Working lists are leased from the board's hit scratch and go back when
 * the scope that took them ends. Choosing a target only reads the board; launching changes the
 * chain list, the plane's visual and, for a combo plane, the effects layer.
 */
#include "board/rules/powerups/HitAirplaneAttack.h"

#include <algorithm>
#include <iterator>

#include "board/model/AirplaneDiz.h"
#include "board/model/ClassicDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/Tile.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/BoardItemUtil.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/powerups/CreateTemporaryEffectLayerDiz.h"
#include "board/rules/powerups/PowerUpAttackUtil.h"
#include "board/rules/spreading/RecursiveSpreadSpreadableViaBrokenDavi.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "presentation/AirplaneDizVisual.h"

namespace {

// Whether a tile of the item's cell holds it down (chains or blocks it).
bool IsHeldByTile(const BoardItem& item) {
    return item.IsChainedViaTile() || item.IsBlockedViaTile();
}

}  // namespace

void HitAirplaneAttack::Work() {
    if (!_gameBoard || !_airplane)
        return;
    HitNeighbours();
    // HitNeighbours has given back its own lease by now. One pool serves all projectiles, because
    // CollectCandidates clears it before each use.
    const HitScratch::Lease lease(_gameBoard->RulesHitScratch());
    IAirplaneTarget::TargetPool& candidates = lease.Get().candidates;
    for (int projectile = 0; projectile < _airplane->NumberOfRemoteTargets(); ++projectile) {
        if (BoardItem* target = ChooseRemoteTarget(candidates))
            LaunchProjectile(projectile, *target);
    }
}

void HitAirplaneAttack::HitNeighbours() {
    const HitScratch::Lease lease(_gameBoard->RulesHitScratch());
    std::vector<BoardItem*>& neighbours = lease.Get().collected;
    _gameBoard->ItemPicker().AddMatchingBoardItemsInDirection(
        _airplane->CurrentIndices(), _airplane->InitialHitDirection(),
        &PowerUpDiz::StandardPowerUpMatchPredicate, neighbours);
    // Pruning comes before the group is built, so an item claimed by another attacker neither
    // joins the chain nor takes part in the spreading.
    BoardItemUtil::PruneClaimedItems(_airplane, neighbours);
    // The plane and what it hits around it break together, so grass and soil
    // spread through them as one group.
    // Each spread walks its own copy of the group (it drops what it converts).
    std::vector<BoardItem*>& brokenGroup = lease.Get().targets;
    brokenGroup.assign(neighbours.begin(), neighbours.end());
    // The plane joins the group but not `neighbours`, so this step does not put it into its own
    // chain list.
    brokenGroup.push_back(_airplane);
    std::vector<BoardItem*>& spreadList = lease.Get().work;
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType::Grass, _gameBoard, brokenGroup,
                                           _airplane, spreadList)
        .Work();
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType::Soil, _gameBoard, brokenGroup, _airplane,
                                           spreadList)
        .Work();
    // With the neighbours in the chain list before the first projectile chooses, IsInChainList
    // keeps the projectiles from flying to them.
    PowerUpAttackUtil::AppendUniquely(neighbours, _outList);
}

bool HitAirplaneAttack::IsInChainList(const BoardItem* item) const {
    return std::find(_outList.begin(), _outList.end(), item) != _outList.end();
}

void HitAirplaneAttack::CollectCandidates(IAirplaneTarget::TargetPool& candidates) const {
    // The pool is filled afresh for each projectile, since the launch before it lengthened the
    // chain list and may have put a new diz on the board.
    candidates.clear();
    _gameBoard->ItemPicker().ForeachBoardItem([&](BoardItem& item) {
        if (auto* target = item.AsAirplaneTarget())
            target->AirplaneTargetCandidates(_airplane, candidates);
    });
    // Offers are filtered after the walk, so null entries and taken items go whichever target
    // offered them.
    erase_if(candidates,
             [this](BoardItem* candidate) { return !candidate || IsCandidateTaken(*candidate); });
}

bool HitAirplaneAttack::IsCandidateTaken(const BoardItem& candidate) const {
    if (candidate.isImmuneFromPowerUpAttacksThisCascade ||
        !candidate.IsFreeFromClaimedHit(_airplane) || candidate.AlreadyHitThisCascade() ||
        IsInChainList(&candidate))
        return true;
    // The tile of a held item receives the hit in its place, so the tile's claim counts too: a
    // chained diz that is free itself is still taken when another attacker has claimed its tile.
    if (IsHeldByTile(candidate)) {
        const Tile* tile = _gameBoard->GetTile(candidate.CurrentIndices());
        return tile && !tile->IsFreeFromClaimedHit(_airplane);
    }
    return false;
}

BoardItem* HitAirplaneAttack::RandomFallbackTarget() const {
    // Counted first and walked again to the drawn one, so the fallback needs no list.
    int count = 0;
    // Both walks use this one test and nothing changes between them, so the second walk meets
    // exactly the davi that were counted. Held davi are left out here, while the pool may contain
    // them.
    auto isFree = [this](const ClassicDiz& diz) {
        return diz.IsFreeFromClaimedHit(_airplane) && !diz.AlreadyHitThisCascade() &&
               !IsInChainList(&diz) && !IsHeldByTile(diz);
    };
    _gameBoard->ItemPicker().ForeachDiz<ClassicDiz>([&](ClassicDiz& diz) {
        if (isFree(diz))
            ++count;
    });
    // Leaves before a draw from an empty range.
    if (count == 0)
        return nullptr;
    int drawn = engine::Random::Range(0, count);
    BoardItem* chosen = nullptr;
    _gameBoard->ItemPicker().ForeachDiz<ClassicDiz>([&](ClassicDiz& diz) {
        // The draw counts down over the free davi only. With three free and a draw of 1, the first
        // lowers it to 0 and the second is chosen; after that `!chosen` stops the countdown while
        // the walk runs on.
        if (!chosen && isFree(diz) && drawn-- == 0)
            chosen = &diz;
    });
    return chosen;
}

BoardItem* HitAirplaneAttack::ChooseRemoteTarget(IAirplaneTarget::TargetPool& candidates) const {
    CollectCandidates(candidates);
    BoardItem* target = nullptr;
    if (!candidates.empty()) {
        auto chosen = candidates.begin();
        std::advance(chosen, engine::Random::Range(0, static_cast<int>(candidates.size())));
        target = *chosen;
    } else {
        target = RandomFallbackTarget();
    }
    // Only a candidate from the pool can be held at this point, as the fallback refuses held davi.
    if (target && IsHeldByTile(*target)) {
        // The tile takes the projectile; without one (never expected) the
        // item itself stays the target.
        if (Tile* tile = _gameBoard->GetTile(target->CurrentIndices()))
            target = tile;
    }
    return target;
}

void HitAirplaneAttack::LaunchProjectile(int projectileIndex, BoardItem& target) {
    auto* visual = dynamic_cast<AirplaneDizVisual*>(_airplane->Visuals());
    BoardItemVisual* targetVisual = target.Visuals();
    // The hit is entered whether or not the plane has a visual, so the rules do not depend on the
    // presentation.
    _outList.push_back(&target);
    if (_airplane->TypeOfPlane() == AirplaneDiz::AirplaneTypes::Normal) {
        if (visual)
            visual->SetRemoteObject(projectileIndex, targetVisual, nullptr);
        return;
    }
    const auto descriptor =
        BoardItemMatch::GetPowerUpDescriptor(_gameBoard, _airplane->TypeToMakeViaCombo(), true);
    Diz* dropped = nullptr;
    if (descriptor) {
        CreateTemporaryEffectLayerDiz drop(_gameBoard, target.CurrentIndices(), *descriptor);
        drop.Work();
        dropped = drop.TryGetDizCreated();
    }
    BoardItemVisual* droppedVisual = dropped ? dropped->Visuals() : nullptr;
    // At zero scale the power-up is not seen at the target as soon as it is made; its visual is
    // passed on together with the projectile.
    if (droppedVisual)
        droppedVisual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    if (visual)
        visual->SetRemoteObject(projectileIndex, targetVisual, droppedVisual);
    // The power-up follows its target in the chain list. When there is no descriptor or no diz was
    // made, the target alone is hit.
    if (dropped)
        _outList.push_back(dropped);
}
