#pragma once

#include <optional>
#include <vector>

#include "board/level/DizDescriptor.h"
#include "board/model/IAttacker.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class BoardItemMatchShape;
class GameBoard;

// One match: a shape laid over matched davi. It picks the match's origin (the
// most recently moved diz), is the attacker of its davi (when the shape awards
// a power-up they are drawn into the origin's cell as they break) and creates
// the power-up at the origin once its davi are gone.
//
// The shape belongs to PaintedBoardMatches and must outlive the match; a match
// lives for one cascade pass.
class BoardItemMatch : public IAttacker {
public:
    static constexpr const char* OCCUPIED_ORIGIN_PREFIX = "Whaaat! ";
    static constexpr const char* OCCUPIED_ORIGIN_SUFFIX =
        " should be broken! We need an empty board space for new power-ups via matches!";

    // Takes the list over.
    BoardItemMatch(GameBoard* inGameBoard, std::vector<BoardItem*> inItemsForMatch,
                   const BoardItemMatchShape& inShape);

    // IAttacker.
    AttackType GetAttackType() const override { return AttackType::Match; }
    float GetBreakAnimationDelayForTarget(const BoardItem*) const override { return 0.0f; }
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForTarget(
        const BoardItem* target) const override;

    // Of the items the match's hit breaks, the one whose visual was stamped
    // last; ties go to the earliest item. When nothing breaks, the same among
    // all items, with no cell for a power-up.
    void SetMatchOriginViaMoveIndex();
    // After the match's davi were hit: the shape's power-up at the origin cell,
    // immune for the rest of the pass and growing in with the removals.
    void CreatePowerUpIfNeeded();

    // The descriptor of a power-up a match creates, or none for any other kind.
    // A meteor takes the last swipe's direction unless `useRandomDirection`.
    static std::optional<DizDescriptor> GetPowerUpDescriptor(const GameBoard* gameBoard,
                                                             BoardItemType itemType,
                                                             bool useRandomDirection);

    BoardItem* OriginItem() const { return originItem; }
    std::optional<IntVector2> OriginBoardLocation() const { return _originBoardLocation; }
    const std::vector<BoardItem*>& ItemsForMatch() const { return itemsForMatch; }
    const BoardItemMatchShape& Shape() const { return *shape; }

    BoardItem* originItem = nullptr;
    std::vector<BoardItem*> itemsForMatch;
    const BoardItemMatchShape* shape;

private:
    // The item whose visual was stamped last, ties to the earliest; with
    // `onlyItemsThatBreak`, only among the items the match's hit breaks.
    BoardItem* LastStampedItem(bool onlyItemsThatBreak) const;

    engine::Ref<GameBoard> _gameBoard;
    std::optional<IntVector2> _originBoardLocation;
};
