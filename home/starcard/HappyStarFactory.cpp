/*
 * Turns each button press into one step of a small state machine: reveal the star, then send it to
 * the card. The flight's callback punches the slot and returns the state to HiddenStart, ready for
 * the next star.
 */
#include "home/starcard/HappyStarFactory.h"

#include "engine/core/GameObject.h"
#include "home/starcard/HappyStar.h"
#include "home/starcard/StarCard.h"

void HappyStarFactory::UpdateStarState() {
    StarCard* card = starCard.Get();
    HappyStar* star = happyStar.Get();
    if (!card || !star)
        return;
    if (card->isHideAnimationPlaying())
        return;
    // A card that filled up has switched itself off, so the next press brings it back before
    // revealing a star.
    if (!card->GetGameObject()->ActiveSelf())
        card->GetGameObject()->SetActive(true);
    switch (_currentState) {
        case HappyStarState::HiddenStart:
            _currentState = HappyStarState::Revealed;
            star->OnRevealHappyStar();
            break;
        case HappyStarState::Revealed: {
            // Set before the flight is started, because a star without a sprite calls back
            // immediately; setting it afterwards would overwrite the callback's HiddenStart and
            // block further presses.
            _currentState = HappyStarState::MovingToTarget;
            engine::Ref<HappyStarFactory> self(this);
            engine::Ref<StarCard> target(card);
            star->OnAnimateStarToPosition(card->GetNextStarPosition(), [self, target] {
                if (StarCard* arrived = target.Get())
                    arrived->OnStarAddedToCard();
                if (HappyStarFactory* factory = self.Get())
                    factory->_currentState = HappyStarState::HiddenStart;
            });
            break;
        }
        case HappyStarState::MovingToTarget:
        case HappyStarState::CardPunch:
            break;
        case HappyStarState::ReachedTarget:
            _currentState = HappyStarState::HiddenStart;
            break;
    }
}
