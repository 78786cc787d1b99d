#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "board/model/BoardItemType.h"
#include "board/model/DizColor.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class Diz;
class GameBoard;

// Swaps randomly chosen davi of some kinds for new davi of another kind, one
// after another: each old diz shrinks away, leaves the board without counting
// toward the goals, and a new diz appears in its cell.
//
// The cells are chosen when the command starts; each replacement acts later,
// so it first checks that its cell still holds the diz it chose (pooled davi
// are reused) and leaves the cell alone when it does not.
class ReplaceDaviOfTypeWithDaviOfType : public KeloDesignPatterns::Command::ParallelCommand {
public:
    static constexpr float _SCALE_DURATION = 0.1f;
    static constexpr float _DELAY_BEFORE_REPLACING_DIZ = 0.05f;
    static constexpr float _DELAY_AFTER_REPLACING_DIZ = 0.1f;
    // Cells drawn at most while looking for davi to replace.
    static constexpr int MAX_PLACEMENT_DRAWS = 100;

    // The cells to replace and the kind each gets, in placement order.
    using Placement = std::vector<std::pair<IntVector2, BoardItemType>>;

    // `inNewDizColor`: a real colour for every new diz; None keeps each old
    // diz's colour; ALL_COLORS draws the level's colours, none twice until all
    // were used, when `inIsUsingColorVariety`.
    ReplaceDaviOfTypeWithDaviOfType(GameBoard* inGameBoard, int inNumberOfDaviToReplace,
                                    BoardItemType inTargetDizType, BoardItemType inNewDizType,
                                    DizColor inNewDizColor, float delayBetweenDavi,
                                    bool inIsUsingColorVariety);

    // Draws cells (x, then y, from the shared random source) until enough davi
    // of the target kinds were found or the draws ran out; may hold fewer.
    Placement GetPlacementForDavi() const;

protected:
    void WillExecute() override;

private:
    // The colour of the k-th new diz; draws from `pool` (refilled from
    // `fullList`) when colours are varied.
    DizColor ChooseColor(const Diz* oldDiz, const std::vector<DizColor>& fullList,
                         std::vector<DizColor>& pool) const;
    // Waits its turn, then replaces the diz if it is still in its cell.
    std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> MakeReplacement(
        Diz* oldDiz, BoardItemType newType, DizColor color, int order) const;

    engine::Ref<GameBoard> _gameBoard;
    int _numberOfDaviToReplace;
    BoardItemType _targetDizType;
    BoardItemType _newDizType;
    DizColor _newDizColor;
    float _delayBetweenDavi;
    bool _isUsingColorVariety;
};
