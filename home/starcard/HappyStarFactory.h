#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class HappyStar;
class StarCard;

// Drives the star card from one button: the first press reveals a star, the
// second sends it into the card's next slot. Presses while the star flies or
// while the full card hides are ignored.
class HappyStarFactory : public engine::Behaviour {
public:
    enum class HappyStarState {
        HiddenStart = 0,
        Revealed = 1,
        MovingToTarget = 2,
        ReachedTarget = 3,
        CardPunch = 4,
    };

    engine::Ref<HappyStar> happyStar;
    engine::Ref<StarCard> starCard;

    // Bound to the star button.
    void OnStarButtonClick() { UpdateStarState(); }
    void UpdateStarState();
    HappyStarState CurrentState() const { return _currentState; }

private:
    HappyStarState _currentState = HappyStarState::HiddenStart;
};
