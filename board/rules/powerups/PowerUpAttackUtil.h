#pragma once

#include <vector>

class BoardItem;
class IAttacker;

// What the power-up attack jobs share when they hand their targets to the hit
// routine's chain list.
class PowerUpAttackUtil {
public:
    PowerUpAttackUtil() = delete;

    // Appends each item of `items`, in order, unless the chain list already holds it.
    static void AppendUniquely(const std::vector<BoardItem*>& items,
                               std::vector<BoardItem*>& chainList);
    static void AppendUniquely(BoardItem* item, std::vector<BoardItem*>& chainList);
    // Prunes what other attackers claimed from `picked`, then appends the rest uniquely.
    static void PruneAndAppend(const IAttacker* attacker, std::vector<BoardItem*>& picked,
                               std::vector<BoardItem*>& chainList);
};
