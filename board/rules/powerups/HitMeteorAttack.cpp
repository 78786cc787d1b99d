/*
 * Picks the items on the meteor's lines into a leased list, prunes what others have claimed and
 * adds the rest to the chain list. An item where a row and a column cross can be picked twice; the
 * unique append keeps it once.
 */
#include "board/rules/powerups/HitMeteorAttack.h"

#include <algorithm>

#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/model/MeteorDiz.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/powerups/PowerUpAttackUtil.h"

void HitMeteorAttack::Work() {
    if (!_gameBoard || !_meteor)
        return;
    // A reused list of the board's scratch: a meteor fires often in a cascade.
    const HitScratch::Lease lease(_gameBoard->RulesHitScratch());
    std::vector<BoardItem*>& picked = lease.Get().collected;
    const GameBoardItemPickerShape& picker = _gameBoard->ItemPicker();
    const auto& rule = &PowerUpDiz::StandardPowerUpMatchPredicate;
    const IntVector2 cell = _meteor->CurrentIndices();
    // The kind answers without a cast: no class derives from the super meteor.
    if (_meteor->GetBoardItemType() == BoardItemType::SuperMeteorDiz) {
        for (int row = cell.y - 1; row <= cell.y + 1; ++row) {
            // Near an edge, lines outside the board are skipped. For cell.y = 4 the rows tried are
            // 3, 4 and 5.
            if (_gameBoard->IsValidIndices({cell.x, row}))
                picker.AddMatchingBoardItemsInRow(picked, {cell.x, row}, rule);
        }
        for (int column = cell.x - 1; column <= cell.x + 1; ++column) {
            if (_gameBoard->IsValidIndices({column, cell.y}))
                picker.AddMatchingBoardItemsInColumn(picked, {column, cell.y}, rule);
        }
    } else {
        const DizDirection direction = _meteor->AttackDirection();
        // Cross passes this test and the next one, so it takes both lines.
        if (direction == DizDirection::Horizontal || direction == DizDirection::Cross)
            picker.AddMatchingBoardItemsInRow(picked, cell, rule);
        if (direction == DizDirection::Vertical || direction == DizDirection::Cross)
            picker.AddMatchingBoardItemsInColumn(picked, cell, rule);
    }
    PowerUpAttackUtil::PruneAndAppend(_meteor, picked, _outList);
    // The meteor stands on its own lines and may have been picked with the rest. It is taken out
    // so that it does not appear in the chain it starts, even if the list held it before.
    _outList.erase(std::remove(_outList.begin(), _outList.end(), _meteor), _outList.end());
}
