#pragma once

#include "presentation/BoardItemVisual.h"
#include "presentation/BoardVisualServices.h"

// The picture of an anchor diz: its break sound rings out as it leaves by the
// default break.
class AnchorDizVisual : public BoardItemVisual {
public:
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;

protected:
    virtual BoardVisualServices::SfxId BreakSound() const {
        return BoardVisualServices::SfxId::Anchor_Break;
    }
};
