#pragma once

#include <memory>

#include "board/model/BoardItemType.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class GameBoard;

// A power-up dragged onto a neighbouring power-up: the dragged one slides over
// onto the other, both leave the board (counted as cleared), and the combo of
// the pair is created in the cell that was dragged onto, ready for the combo
// turn to hit it.
class CreatePowerUpCombo : public KeloDesignPatterns::Command::SerialCommand {
public:
    static constexpr float SWIPE_ANIMATION_DURATION = 0.35f;
    // The slide lifts the dragged power-up this far toward the viewer halfway.
    static constexpr float SWIPE_LIFT = 0.25f;

    // `inOrigin` was dragged onto (the combo's cell), `inSwiped` was dragged.
    CreatePowerUpCombo(BoardItem* inOrigin, BoardItem* inSwiped);

    // The combo of the pair made at the cell: a discoball, an airplane or a
    // meteor among the pair decides (in that order, the cell's kind first), two
    // blackholes make theirs, and any other pair an empty command.
    static std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> ChooseComboAction(
        GameBoard* gameBoard, IntVector2 origin, BoardItemType originType,
        BoardItemType swipedType);

    const std::shared_ptr<KeloDesignPatterns::Command::SerialCommand>& ComboAction() const {
        return _comboAction;
    }

protected:
    void WillExecute() override;

private:
    // What the removal step must find again 0.35 s later: pooled items are
    // reused, so a handle alone does not prove it is still the same item.
    struct Expected {
        engine::Ref<BoardItem> item;
        IntVector2 cell;
        BoardItemType type = BoardItemType::None;
    };

    std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> MakeSwipeOverAnimation(
        const Expected& origin, const Expected& swiped) const;
    // The item is still on this board, in the cell and of the kind it had.
    bool IsStillInPlace(const Expected& expected) const;
    // Counts it toward the goals, then takes it off the grid into its pool.
    void ClearAndRecycle(const Expected& expected, bool spreadFirst) const;

    std::shared_ptr<KeloDesignPatterns::Command::SerialCommand> _comboAction;
    engine::Ref<GameBoard> _gameBoard;
    engine::Ref<BoardItem> _originPowerUp;
    engine::Ref<BoardItem> _swipedPowerUp;
};
