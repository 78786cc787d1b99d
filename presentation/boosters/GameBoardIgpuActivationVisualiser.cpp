/*
 * Walks the board's items and highlights or dims each visual according to whether its item accepts
 * the booster; StopVisualising walks them again and resets the visuals.
 */
#include "presentation/boosters/GameBoardIgpuActivationVisualiser.h"

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/IIgpuResponder.h"
#include "presentation/BoardItemVisual.h"

void GameBoardIgpuActivationVisualiser::VisualiseActivatedBoardItems(IGPUType igpuType) const {
    if (igpuType != IGPUType::Claw && igpuType != IGPUType::LaserGun)
        return;
    _board->ItemPicker().ForeachBoardItem([igpuType](BoardItem& item) {
        BoardItemVisual* visual = item.Visuals();
        if (!visual)
            return;
        // An item that is not an IIgpuResponder gives null here and is dimmed, just like a
        // responder that refuses this booster.
        const auto* responder = dynamic_cast<const IIgpuResponder*>(&item);
        if (responder && responder->CanBeActivatedByIgpu(igpuType))
            visual->Highlight();
        else
            visual->Dim();
    });
}

void GameBoardIgpuActivationVisualiser::StopVisualising() const {
    _board->ItemPicker().ForeachBoardItem([](BoardItem& item) {
        if (BoardItemVisual* visual = item.Visuals())
            visual->Reset();
    });
}
