#pragma once

#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/EmptyAttacker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "engine/core/Transform.h"
#include "presentation/BIVAnimationPhaseManager.h"
#include "presentation/BoardItemVisual.h"
#include "tests/support/BoardFixture.h"

namespace solvane::testing {

// Boards whose visuals are watched as they play: the model steps of a turn
// made one at a time (a fall, a hit, a break), fine frames, and where a cell
// sits in the world.
class PresentationFixture : public BoardFixture {
protected:
    using PhaseType = BoardItemVisualAnimationPhase::PhaseType;
    // Fine frames, so that chained steps lose little time to frame boundaries.
    static constexpr double FRAME = 1.0 / 1000.0;

    BIVAnimationPhaseManager& Phases() { return board->PhaseManager(); }

    // One falling step of the cascade: the model moves, the visual queues.
    void Fall(Diz* diz, IntVector2 to) {
        board->RemoveDiz(diz->CurrentIndices());
        board->AddDiz(to, diz);
        diz->SetNextIndicesForTravelAndTrickleDown(to);
        Phases().CreateNewAnimationPhaseIfNeeded(PhaseType::Movement);
        diz->MoveItemAndQueueVisuals();
    }

    // One hit by `attacker`, in whatever phase is open.
    void Hit(BoardItem* item, IAttacker& attacker, AttackType type = AttackType::Undefined) {
        HitBoardItemViaAttacker(board, item, &attacker, type, false).Work();
    }

    // A match's hit in a removal phase of its own.
    void Break(BoardItem* item, PhaseType phase = PhaseType::RemovalMatch) {
        Phases().CreateNewAnimationPhaseIfNeeded(phase);
        SwipeMatchAttacker match;
        Hit(item, match);
    }

    float WorldY(const BoardItemVisual* visual) const {
        return visual->GetTransform()->Position().y;
    }
    float WorldY(const Diz* diz) const { return WorldY(diz->Visuals()); }

    // Where a diz of the cell sits in the world: the centre of its cell in the
    // davi layer (which is a little smaller than the board).
    float CellY(IntVector2 cell) const {
        const engine::Vector2 local = board->IndicesToLocalPosition(cell);
        return board->LayerController()
            .GetLayerTransform(BoardLayerController::ItemLayer::Davi)
            ->TransformPoint(local.ToVector3())
            .y;
    }
    // The same in the first column.
    float CellY(int row) const { return CellY(IntVector2{0, row}); }

    void To(double seconds) { app->AdvanceTo(seconds, FRAME); }
};

}  // namespace solvane::testing
