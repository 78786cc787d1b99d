/*
 * Settles which colour a discoball attacks, gathers the items that fit and tells the visual which
 * classic davi to aim at. The colour is written back to the discoball before the gathering,
 * because the discoball itself is asked whether an item matches. Gathering and recording are
 * separate steps, so a derived attack can use them with its own handling of the targets.
 */
#include "board/rules/powerups/HitDiscoballAttack.h"

#include "board/input/GameBoardInputManager.h"
#include "board/model/ClassicDiz.h"
#include "board/model/DiscoballDiz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemUtil.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/powerups/PowerUpAttackUtil.h"
#include "flow/game/GameInputManager.h"
#include "presentation/ClassicDizVisual.h"
#include "presentation/DiscoballDizVisual.h"

void HitDiscoballAttack::Work() {
    if (!_gameBoard || !_discoball)
        return;
    const HitScratch::Lease lease(_gameBoard->RulesHitScratch());
    std::vector<BoardItem*>& targets = lease.Get().collected;
    GetAtackeesForDiscoball(targets);
    PowerUpAttackUtil::AppendUniquely(targets, _outList);
    // The whole chain list is recorded, so classic davi that were in it before this attack reach
    // the visual too.
    RecordProjectileTargets(_outList);
}

GameBoardInputManager* HitDiscoballAttack::BoardInputManager() const {
    const GameInputManager* input = _gameBoard->GameInputManagerOfDirector();
    return input ? dynamic_cast<GameBoardInputManager*>(input->GameBoardInstanceInputManager())
                 : nullptr;
}

DizColor HitDiscoballAttack::ChooseColorToAttack() const {
    GameBoardInputManager* input = BoardInputManager();
    // DizColor::Random means that no colour was swiped, so a missing input manager leads to the
    // same random choice as a manager that returns Random.
    const DizColor swiped = input ? input->LastColorSwiped() : DizColor::Random;
    const DizColor chosen = swiped == DizColor::Random ? BoardItemUtil::GetRandomDizColorToAttack(
                                                             _gameBoard, MIN_COUNT_FOR_RANDOM_COLOR)
                                                       : swiped;
    // A swiped colour belongs to the swap that recorded it: the next discoball
    // chooses for itself.
    if (input)
        input->ResetLastColorSwiped();
    return chosen;
}

void HitDiscoballAttack::GetAtackeesForDiscoball(std::vector<BoardItem*>& outTargets) {
    const GameBoardItemPickerShape& picker = _gameBoard->ItemPicker();
    // ALL_COLORS and None are handled before the choice below, which would overwrite them. Any
    // other value is replaced by the colour chosen now.
    if (_discoball->colorToAttack == DizColor::ALL_COLORS) {
        picker.AddAllMatchingBoardItems(&PowerUpDiz::StandardPowerUpMatchPredicate, outTargets);
        return;
    }
    if (_discoball->colorToAttack == DizColor::None)
        return;
    _discoball->colorToAttack = ChooseColorToAttack();
    const DiscoballDiz& discoball = *_discoball;
    picker.AddAllMatchingBoardItems(
        [&discoball](const BoardItem& item) { return discoball.MatchesColorToAttack(item); },
        outTargets);
}

void HitDiscoballAttack::RecordProjectileTargets(const std::vector<BoardItem*>& items) const {
    // Without a discoball visual nothing is recorded, but the hits already gathered still stand.
    auto* visual = dynamic_cast<DiscoballDizVisual*>(_discoball->Visuals());
    if (!visual)
        return;
    for (BoardItem* item : items) {
        auto* classic = dynamic_cast<ClassicDiz*>(item);
        auto* classicVisual =
            classic ? dynamic_cast<ClassicDizVisual*>(classic->Visuals()) : nullptr;
        if (classicVisual)
            visual->AddClassicVisualTargetForProjectile(classic->CurrentIndices(), classicVisual);
    }
}
