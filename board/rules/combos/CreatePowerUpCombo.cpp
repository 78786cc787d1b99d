/*
 * Merges two power-ups in three stages that run one after the other: the slide, the removal of
 * both items and the combo's own command. WillExecute records each item's cell and kind at the
 * start, chooses the combo from those records and queues the stages. The removal comes later, so
 * it compares each item with its record and leaves alone one that has changed. The combo runs
 * last, so that its cell has been vacated before something new is made there.
 */
#include "board/rules/combos/CreatePowerUpCombo.h"

#include "board/model/BoardItem.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/combos/AirplanePowerUpComboActions.h"
#include "board/rules/combos/BlackholePowerUpComboActions.h"
#include "board/rules/combos/DiscoballPowerUpComboActions.h"
#include "board/rules/combos/MeteorPowerUpComboActions.h"
#include "board/rules/spreading/SpreadSpreadableViaBrokenDiz.h"
#include "commands/core/ParallelCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using KeloDesignPatterns::Command::ParallelCommand;
using KeloDesignPatterns::Command::SerialCommand;

// The board comes from the origin item; a null origin gives a null board, which WillExecute
// refuses.
CreatePowerUpCombo::CreatePowerUpCombo(BoardItem* inOrigin, BoardItem* inSwiped)
    : _gameBoard(inOrigin ? inOrigin->OnGameBoard() : nullptr),
      _originPowerUp(inOrigin),
      _swipedPowerUp(inSwiped) {}

std::shared_ptr<SerialCommand> CreatePowerUpCombo::ChooseComboAction(GameBoard* gameBoard,
                                                                     IntVector2 origin,
                                                                     BoardItemType originType,
                                                                     BoardItemType swipedType) {
    // Only the basic kinds lead; a super power-up joins as the other's kind.
    using T = BoardItemType;
    // Each branch hands over the kind of the other item. A meteor dragged onto an airplane gives
    // originType AirplaneDiz and swipedType MeteorDiz: both discoball tests fail, the origin is an
    // airplane, and the airplane combo receives MeteorDiz. Dragged the other way, the swiped test
    // picks the same combo with the same partner.
    if (originType == T::DiscoballDiz)
        return engine::MakePooled<DiscoballPowerUpComboActions>(gameBoard, origin, swipedType);
    if (swipedType == T::DiscoballDiz)
        return engine::MakePooled<DiscoballPowerUpComboActions>(gameBoard, origin, originType);
    if (originType == T::AirplaneDiz)
        return engine::MakePooled<AirplanePowerUpComboActions>(gameBoard, origin, swipedType);
    if (swipedType == T::AirplaneDiz)
        return engine::MakePooled<AirplanePowerUpComboActions>(gameBoard, origin, originType);
    // No discoball or airplane is left in the pair by now, so the partner is a meteor, a blackhole
    // or some other kind.
    if (originType == T::MeteorDiz)
        return engine::MakePooled<MeteorPowerUpComboActions>(gameBoard, origin, swipedType);
    if (swipedType == T::MeteorDiz)
        return engine::MakePooled<MeteorPowerUpComboActions>(gameBoard, origin, originType);
    if (originType == T::BlackholeDiz && swipedType == T::BlackholeDiz)
        return engine::MakePooled<BlackholePowerUpComboActions>(gameBoard, origin);
    // An empty command instead of null, so that WillExecute can queue the result without a check.
    return engine::MakePooled<SerialCommand>();
}

void CreatePowerUpCombo::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    BoardItem* origin = _originPowerUp.Get();
    BoardItem* swiped = _swipedPowerUp.Get();
    // Checked at the start and not in the constructor, because either item may have left the board
    // in between. A refusal queues nothing and leaves ComboAction() as it was.
    if (!board || !origin || !swiped || origin == swiped || origin->OnGameBoard() != board ||
        swiped->OnGameBoard() != board) {
        engine::Log::Error("A power-up combo needs two power-ups on one board; nothing merged.");
        return;
    }
    const Expected originNow{_originPowerUp, origin->CurrentIndices(), origin->GetBoardItemType()};
    const Expected swipedNow{_swipedPowerUp, swiped->CurrentIndices(), swiped->GetBoardItemType()};
    // The same command is kept and queued, so ComboAction() returns the one that really runs.
    _comboAction = ChooseComboAction(board, originNow.cell, originNow.type, swipedNow.type);
    AddCommand(MakeSwipeOverAnimation(originNow, swipedNow));
    AddCommand(_comboAction);
}

std::shared_ptr<SerialCommand> CreatePowerUpCombo::MakeSwipeOverAnimation(
    const Expected& origin, const Expected& swiped) const {
    engine::GameObject* swipedObject = swiped.item->GetGameObject();
    const engine::Vector3 from = swiped.item->GetTransform()->Position();
    const engine::Vector3 to = origin.item->GetTransform()->Position();
    engine::Vector3 halfway = (from + to) * 0.5f;
    // For a slide from (0, 0, 0) to (1, 0, 0) the midpoint becomes (0.5, 0, -0.25), and each half
    // lasts 0.175 s.
    halfway.z -= SWIPE_LIFT;
    const float half = SWIPE_ANIMATION_DURATION * 0.5f;

    auto animation = engine::MakePooled<SerialCommand>();
    // The first half speeds up and the second slows down, so the item does not pause at the
    // midpoint.
    animation->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(swipedObject, halfway, half,
                                                                   engine::EaseType::SineIn));
    animation->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(swipedObject, to, half,
                                                                   engine::EaseType::SineOut));
    auto removal = engine::MakePooled<ParallelCommand>();
    // The actions run while the combo command is alive: it holds this tree.
    removal->AddAction([this, swiped] { ClearAndRecycle(swiped, true); });
    // The origin item leaves without spreading grass or soil; only the swiped one spreads.
    removal->AddAction([this, origin] { ClearAndRecycle(origin, false); });
    animation->AddCommand(removal);
    return animation;
}

bool CreatePowerUpCombo::IsStillInPlace(const Expected& expected) const {
    const GameBoard* board = _gameBoard.Get();
    const BoardItem* item = expected.item.Get();
    // The item's own record and the grid must agree: the last test asks the grid which diz is in
    // the cell, after IsValidIndices has accepted it. An item that is not the grid's diz there
    // fails, even if it still names that cell.
    return board && item && item->OnGameBoard() == board &&
           item->CurrentIndices() == expected.cell && item->GetBoardItemType() == expected.type &&
           board->IsValidIndices(expected.cell) &&
           static_cast<const BoardItem*>(board->GetDiz(expected.cell)) == item;
}

void CreatePowerUpCombo::ClearAndRecycle(const Expected& expected, bool spreadFirst) const {
    if (!IsStillInPlace(expected))
        return;
    BoardItem* item = expected.item.Get();
    if (Diz* diz = item ? item->AsDiz() : nullptr; diz && spreadFirst) {
        // Grass first, as for any broken diz: the soil rule then finds the cell claimed.
        SpreadSpreadableViaBrokenDiz(SpreadableType::Grass, _gameBoard.Get(), diz).Work();
        SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, _gameBoard.Get(), diz).Work();
    }
    // Spreading and counting come before the recycling, while the item still has its cell and
    // kind.
    item->ItemClearedInformGameBoard();
    item->ClearIndicesAndRecylce();
}
