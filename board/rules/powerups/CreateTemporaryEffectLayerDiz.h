#pragma once

#include "board/level/DizDescriptor.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class Diz;
class GameBoard;

// Makes a diz on the board's effects layer, standing over a cell without being
// in the grid: no space holds it, so it never falls, matches or blocks the
// cell, and when it breaks it leaves the cell's own diz alone. The combo planes
// drop their power-up this way.
class CreateTemporaryEffectLayerDiz : public KeloDesignPatterns::Command::IJob {
public:
    static constexpr const char* REFUSED_MESSAGE =
        "Tried to create a diz that ItemFactory didn't like: ";
    static constexpr const char* NOT_WORKED_MESSAGE = "Hey you need to call Work() first!";

    CreateTemporaryEffectLayerDiz(GameBoard* inGameBoard, IntVector2 inIndices,
                                  const DizDescriptor& inDescriptor);

    void Work() override;
    // The diz made by Work; engine::InvalidOperationException when none was made.
    Diz* DizCreated() const;
    // The diz made by Work, or null.
    Diz* TryGetDizCreated() const { return _dizCreated.Get(); }

private:
    engine::Ref<Diz> _dizCreated;
    engine::Ref<GameBoard> _gameBoard;
    IntVector2 _indices;
    DizDescriptor _descriptor;
};
