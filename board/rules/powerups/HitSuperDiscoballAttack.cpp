/*
 * Hits its targets one by one and puts a new power-up where each stood, so the chain list receives
 * the new power-ups rather than the targets. For each target the hit must come before the
 * conversion, which needs an empty cell. A chained target skips both steps and only its tile joins
 * the chain. Without a descriptor the hits still run, but they add nothing to the chain here.
 */
#include "board/rules/powerups/HitSuperDiscoballAttack.h"

#include <optional>
#include <string>

#include "board/model/GameBoard.h"
#include "board/model/SuperDiscoballDiz.h"
#include "board/model/Tile.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/powerups/PowerUpAttackUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/text/EnumUtils.h"
#include "presentation/SuperDiscoballDizVisual.h"

// The same object is kept under two types: the inherited steps use it as a discoball, while this
// class needs the derived type to read typeToCreate.
HitSuperDiscoballAttack::HitSuperDiscoballAttack(GameBoard* inGameBoard,
                                                 SuperDiscoballDiz* inSuperDiscoball,
                                                 std::vector<BoardItem*>& outList)
    : HitDiscoballAttack(inGameBoard, inSuperDiscoball, outList),
      _superDiscoball(inSuperDiscoball) {}

void HitSuperDiscoballAttack::Work() {
    if (!_gameBoard || !_superDiscoball)
        return;
    // The targets stay leased while the hits below run their own chains on
    // deeper levels of the same scratch.
    HitScratch& scratch = _gameBoard->RulesHitScratch();
    const HitScratch::Lease lease(scratch);
    std::vector<BoardItem*>& targets = lease.Get().collected;
    GetAtackeesForDiscoball(targets);
    // Recording reads the cell and visual of each classic diz, so it has to happen before the hits
    // below can take the davi off the board.
    RecordProjectileTargets(targets);
    const std::optional<DizDescriptor> descriptor =
        BoardItemMatch::GetPowerUpDescriptor(_gameBoard, _superDiscoball->typeToCreate, true);
    // Warns once per attack, and only when there are targets that would have been replaced.
    if (!descriptor && !targets.empty())
        engine::Log::Warning(
            NO_KIND_TO_CREATE_MESSAGE +
            std::string(
                KeloUtilities::EnumUtils::GetName(_superDiscoball->typeToCreate).value_or("?")) +
            "; its targets are only hit.");
    for (BoardItem* target : targets) {
        if (target->IsChainedViaTile()) {
            PowerUpAttackUtil::AppendUniquely(_gameBoard->GetTile(target->CurrentIndices()),
                                              _outList);
            continue;
        }
        // The cell is noted before the hit, since the target may have left it afterwards.
        const IntVector2 cell = target->CurrentIndices();
        HitBoardItemViaAttacker(_gameBoard, target, _superDiscoball, AttackType::PowerUp, false,
                                &scratch)
            .Work();
        if (descriptor)
            ConvertCell(cell, *descriptor);
    }
}

void HitSuperDiscoballAttack::ConvertCell(IntVector2 cell, const DizDescriptor& descriptor) {
    // A cell outside the board or without a board space cannot hold a power-up, so nothing is made
    // there.
    if (!_gameBoard->IsValidIndices(cell) || !_gameBoard->FindBoardSpace(cell))
        return;
    // A target that did not leave its cell keeps it: a cell never silently
    // takes a second diz.
    if (const Diz* occupant = _gameBoard->GetDiz(cell)) {
        engine::Log::Warning("A super discoball found " + occupant->Name() + " still in cell " +
                             cell.ToString() + "; no power-up is made there.");
        return;
    }
    CreateDizAtIndices creation(_gameBoard, cell, descriptor, false);
    creation.Work();
    Diz* powerUp = creation.CreatedDiz();
    if (!powerUp)
        return;
    // The power-up starts at zero scale, so it is not seen before its reveal, which is handed to
    // the super discoball's visual below.
    if (BoardItemVisual* visual = powerUp->Visuals())
        visual->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    if (auto* visual = dynamic_cast<SuperDiscoballDizVisual*>(_superDiscoball->Visuals()))
        visual->AddPowerUpRevealToClassicDizRemovalCommand(powerUp);
    // Either visual may be missing; the power-up still joins the chain and can fire.
    _outList.push_back(powerUp);
}
