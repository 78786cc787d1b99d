#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// One slot of the star card. Its punched look is a child object that is
// active while the slot is punched. The slot goes back to where it started
// each time it is shown (the card's hide sequence moves it away) and is
// emptied each time it is hidden.
class StarCardPunchTallyRoot : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> completedPunchTally;

    bool IsStarTallyCompleted() const;
    void EmptyTally();
    void CompleteTally();
    // The slot's own local position, taken the first time it is asked for.
    engine::Vector3 StartingLocalPosition();

protected:
    void OnEnable() override;
    void OnDisable() override { EmptyTally(); }

private:
    std::optional<engine::Vector3> _startingLocalPoistion_;
};
