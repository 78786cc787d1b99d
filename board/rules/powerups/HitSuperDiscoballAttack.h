#pragma once

#include <vector>

#include "board/level/DizDescriptor.h"
#include "board/rules/powerups/HitDiscoballAttack.h"
#include "foundation/grid/IntVector2.h"

class SuperDiscoballDiz;

// The super discoball's attack: the discoball's choice of targets, each hit at
// once and replaced in its cell by a power-up of the kind the super discoball
// was made with; those power-ups become its chain and fire in turn. A chained
// target only passes the hit to its chain tile and keeps its cell. A super
// discoball whose kind has no power-up descriptor (a super kind, or None) only
// hits its targets.
class HitSuperDiscoballAttack : public HitDiscoballAttack {
public:
    static constexpr const char* NO_KIND_TO_CREATE_MESSAGE =
        "A super discoball has no power-up to create for kind ";

    HitSuperDiscoballAttack(GameBoard* inGameBoard, SuperDiscoballDiz* inSuperDiscoball,
                            std::vector<BoardItem*>& outList);

    void Work() override;

private:
    // The power-up made in a target's cell once the target has left it.
    void ConvertCell(IntVector2 cell, const DizDescriptor& descriptor);

    SuperDiscoballDiz* _superDiscoball;
};
