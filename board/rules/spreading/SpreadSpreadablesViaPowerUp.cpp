#include "board/rules/spreading/SpreadSpreadablesViaPowerUp.h"

#include "board/model/BoardItem.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/spreading/SpreadableUtil.h"

void SpreadSpreadablesViaPowerUp::Work() {
    if (!_gameBoard || !_powerUp || !SpreadableUtil::HasSpreadableGoal(*_gameBoard))
        return;
    const BoardItemType floor =
        SpreadableUtil::SpaceKindAt(*_gameBoard, _powerUp->CurrentIndices());
    const bool onGrass = floor == BoardItemType::GrassSpace;
    if (!onGrass && floor != BoardItemType::SoilSpace)
        return;
    for (BoardItem* item : _itemsFromAttack) {
        auto* diz = dynamic_cast<Diz*>(item);
        if (!diz)
            continue;
        // Grass first: soil under the target turns to grass and is then
        // claimed, so the soil rule leaves it; an empty floor takes soil.
        if (onGrass)
            SpreadableUtil::SpreadSpreadableViaBrokenDiz(SpreadableType::Grass, *_gameBoard, *diz,
                                                         _powerUp);
        SpreadableUtil::SpreadSpreadableViaBrokenDiz(SpreadableType::Soil, *_gameBoard, *diz,
                                                     _powerUp);
    }
}
