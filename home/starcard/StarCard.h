#pragma once

#include <string_view>
#include <vector>

#include "commands/queue/CommandQueue.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class StarCardPunchTallyRoot;

// A punch card with one slot per star. Each star that arrives punches the
// next empty slot; when the last is punched the card drops its slots, shows a
// "completed" copy for a moment and hides, to start empty when it is shown
// again. It keeps nothing in storage.
class StarCard : public engine::Behaviour {
public:
    static constexpr std::string_view HIDE_STATE = "StarCard_Hide";
    static constexpr int DEFAULT_TOTAL_STARS = 5;
    static constexpr float TALLY_DROP = 150.0f;
    static constexpr float TALLY_DROP_SECONDS = 0.35f;
    static constexpr float TALLY_DROP_STAGGER = 0.1f;
    static constexpr float COPY_AFTER_SECONDS = 0.55f;
    static constexpr float HIDE_AFTER_SECONDS = 0.35f;
    static constexpr float COPY_SHOWN_SECONDS = 2.1f;

    engine::Ref<engine::Animator> mecanimAnimator;
    engine::Ref<engine::GameObject> completedCopy;

    // Finds the slots under the card, inactive ones included, in hierarchy
    // order; runs before the card's first frame (and when first needed).
    void InitStarCard();
    int NumberOfCompletedStars();
    int TotalStars() const { return _totalStars; }
    // The next empty slot's world position; the first slot's on a full card.
    engine::Vector3 GetNextStarPosition();
    // Punches the next slot (emptying a full card first); the last one hides
    // the card.
    void OnStarAddedToCard();
    void HideStarCard();
    void OnStarCardTapped() {}

    bool isHideAnimationPlaying() const { return _isHideAnimationPlaying; }
    StarCardPunchTallyRoot* TallyAt(int index) const;

protected:
    void Start() override { InitStarCard(); }

private:
    void EnsureInitialised();

    int _totalStars = DEFAULT_TOTAL_STARS;
    bool _initialised = false;
    std::vector<engine::Ref<StarCardPunchTallyRoot>> _starPunchTallies;
    KeloDesignPatterns::Command::CommandQueue _animationQueue;
    bool _isHideAnimationPlaying = false;
};
