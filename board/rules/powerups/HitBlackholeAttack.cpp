/*
 * Collects the items under the blackhole's shape into a leased scratch list, drops those that
 * other attackers have claimed and adds the rest to the caller's chain list; without a board or a
 * blackhole it adds nothing.
 */
#include "board/rules/powerups/HitBlackholeAttack.h"

#include "board/model/BlackholeDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/powerups/PowerUpAttackUtil.h"

void HitBlackholeAttack::Work() {
    if (!_gameBoard || !_blackhole)
        return;
    const HitScratch::Lease lease(_gameBoard->RulesHitScratch());
    std::vector<BoardItem*>& picked = lease.Get().collected;
    _gameBoard->ItemPicker().AddMatchingBoardItemsUsingShapeSelection(
        _blackhole->CurrentIndices(), &PowerUpDiz::StandardPowerUpMatchPredicate, picked,
        _blackhole->ShapeID());
    PowerUpAttackUtil::PruneAndAppend(_blackhole, picked, _outList);
}
