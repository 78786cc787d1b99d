#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/model/PowerUpDiz.h"
#include "board/model/SquareGridNeighborDirection.h"
#include "foundation/text/EnumNames.h"

// A power-up that hits its four neighbours and sends a projectile to one remote
// target. A plane made by a combo with a meteor or a blackhole drops that
// power-up at its target.
class AirplaneDiz : public PowerUpDiz {
public:
    enum class AirplaneTypes : int { Normal = 0, MeteorMaker = 1, BlackholeMaker = 2 };

    static constexpr const char* UNKNOWN_COMBO_MESSAGE =
        "WOMP! Tried creating an unknown kind of airplane combo!";

    ::BoardItemType GetBoardItemType() const override { return ::BoardItemType::AirplaneDiz; }
    void CollectBonusBoardItemsToAttackWhenHit(
        AttackType inAttackType, std::vector<BoardItem*>& outItemsToAttackList) override;
    // A plane from the pool is a normal plane again.
    void OnSpawned(const std::shared_ptr<DeltaPool>& fromPool) override;

    // The cells hit around the plane before its projectiles fly.
    virtual SquareGridNeighborDirection InitialHitDirection() const {
        return SquareGridNeighborDirection::HOLLOW_CROSS;
    }
    // How many remote targets the plane's projectiles take.
    virtual int NumberOfRemoteTargets() const { return 1; }

    // A meteor makes a MeteorMaker, a blackhole a BlackholeMaker; any other kind
    // is logged and leaves a normal plane.
    void SetTypeOfPlane(::BoardItemType typeOfCombo);
    AirplaneTypes TypeOfPlane() const { return _typeOfPlane_; }
    ::BoardItemType TypeToMakeViaCombo() const { return _typeToMakeViaCombo_; }

private:
    AirplaneTypes _typeOfPlane_ = AirplaneTypes::Normal;
    ::BoardItemType _typeToMakeViaCombo_ = ::BoardItemType::None;
};

template <>
struct KeloUtilities::EnumNames<AirplaneDiz::AirplaneTypes> {
    using T = AirplaneDiz::AirplaneTypes;
    using E = KeloUtilities::EnumEntry<T>;
    static constexpr std::array ENTRIES{
        E{T::Normal, "Normal"},
        E{T::MeteorMaker, "MeteorMaker"},
        E{T::BlackholeMaker, "BlackholeMaker"},
    };
};
