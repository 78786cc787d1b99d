#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BoardItem;

// The lives of a board item that takes several hits. It sits on the item's
// template next to the item component; the item's descriptor gives the lives.
class DamageControlForBoardItems : public engine::Behaviour {
public:
    // The item component on the same scene object, looked up once.
    BoardItem* OnBoardItem() const;
    // Shows the lives on the item's visual.
    void Initialize();
    void DoHit() { --livesRemaining; }

    int livesRemaining = 0;

private:
    mutable engine::Ref<BoardItem> _onBoardItem_;
};
