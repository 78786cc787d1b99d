#pragma once

#include <array>

#include "foundation/text/EnumNames.h"

// What kind of attack hits a board item; every attacker answers one.
enum class AttackType : int {
    None = 0,       // the attacker has no attack of its own (anchor davi, block and chain tiles)
    Undefined = 1,  // given to a hit instead of a type: the hit takes the attacker's own type
    Match = 2,
    PowerUp = 3,
    DoubleTap = 4,
};

template <>
struct KeloUtilities::EnumNames<AttackType> {
    using E = KeloUtilities::EnumEntry<AttackType>;
    static constexpr std::array ENTRIES{
        E{AttackType::None, "None"},           E{AttackType::Undefined, "Undefined"},
        E{AttackType::Match, "Match"},         E{AttackType::PowerUp, "PowerUp"},
        E{AttackType::DoubleTap, "DoubleTap"},
    };
};
