/*
 * Counts stars by the active state of its slots and plays the closing sequence when the last one
 * is punched. There is no separate counter: the number of punched slots is also the index of the
 * next empty one, which holds because slots are filled in order. GetNextStarPosition gives the
 * flight its target, and OnStarAddedToCard punches that same slot on arrival. HideStarCard then
 * queues the drop, the completed copy and the switch-off, with a flag raised until the end.
 */
#include "home/starcard/StarCard.h"

#include <memory>
#include <string>

#include "commands/core/ParallelCommand.h"
#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "engine/core/Transform.h"
#include "home/starcard/StarCardPunchTallyRoot.h"

namespace Cmd = KeloDesignPatterns::Command;

void StarCard::InitStarCard() {
    std::vector<StarCardPunchTallyRoot*> found;
    GetGameObject()->GetComponentsInChildren(found, true);
    // The slots found replace DEFAULT_TOTAL_STARS as the total, so a card built with three slots
    // is full at three.
    _starPunchTallies.assign(found.begin(), found.end());
    _totalStars = static_cast<int>(_starPunchTallies.size());
    _initialised = true;
}

void StarCard::EnsureInitialised() {
    if (!_initialised)
        InitStarCard();
}

StarCardPunchTallyRoot* StarCard::TallyAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_starPunchTallies.size()))
        return nullptr;
    return _starPunchTallies[static_cast<std::size_t>(index)].Get();
}

// May be called before Start, so it finds the slots first if needed. A slot whose object is gone
// does not count as punched.
int StarCard::NumberOfCompletedStars() {
    EnsureInitialised();
    int completed = 0;
    for (const engine::Ref<StarCardPunchTallyRoot>& tally : _starPunchTallies) {
        if (tally.Get() && tally->IsStarTallyCompleted())
            ++completed;
    }
    return completed;
}

engine::Vector3 StarCard::GetNextStarPosition() {
    const int completed = NumberOfCompletedStars();
    // With 3 of 5 punched the target is index 3, the fourth slot. With all 5 punched it is index
    // 0, since the arriving star will empty the card and punch the first slot.
    StarCardPunchTallyRoot* next = TallyAt(completed < _totalStars ? completed : 0);
    // A card without slots sends stars to its own centre.
    return next ? next->GetTransform()->Position() : GetTransform()->Position();
}

void StarCard::OnStarAddedToCard() {
    EnsureInitialised();
    if (_totalStars == 0)
        return;
    if (NumberOfCompletedStars() >= _totalStars) {
        for (const engine::Ref<StarCardPunchTallyRoot>& tally : _starPunchTallies) {
            if (StarCardPunchTallyRoot* slot = tally.Get())
                slot->EmptyTally();
        }
    }
    // Counted afresh because the card may just have been emptied, which brings the index back to
    // 0.
    if (StarCardPunchTallyRoot* next = TallyAt(NumberOfCompletedStars()))
        next->CompleteTally();
    if (NumberOfCompletedStars() >= _totalStars)
        HideStarCard();
}

void StarCard::HideStarCard() {
    EnsureInitialised();
    // Raised here and lowered only by the last queued step, so the star button stays ignored until
    // the completed copy has gone.
    _isHideAnimationPlaying = true;
    _animationQueue.CancelAndClearCommands();

    auto drop = std::make_shared<Cmd::ParallelCommand>();
    for (int i = 0; i < static_cast<int>(_starPunchTallies.size()); ++i) {
        StarCardPunchTallyRoot* tally = TallyAt(i);
        if (!tally)
            continue;
        // Each slot starts 0.1 s after the one before it, so with five slots the last begins at
        // 0.4 s. StarCardPunchTallyRoot puts the slots back when they are next enabled.
        const engine::Vector3 below =
            tally->GetTransform()->LocalPosition() + engine::Vector3{0.0f, -TALLY_DROP, 0.0f};
        drop->AddCommand(std::make_shared<GameObjectZestMoveTo>(
            tally->GetGameObject(), below, TALLY_DROP_SECONDS, engine::EaseType::BackIn,
            TALLY_DROP_STAGGER * static_cast<float>(i), true));
    }
    engine::Ref<engine::Animator> animator = mecanimAnimator;
    drop->AddAction([animator] {
        engine::Animator* shown = animator.Get();
        if (shown && shown->HasState(HIDE_STATE))
            shown->Play(HIDE_STATE);
    });
    _animationQueue.AddCommand(drop);

    // The steps below run later, so they hold Refs and check them instead of using this or the raw
    // objects.
    engine::Ref<StarCard> self(this);
    engine::Ref<engine::GameObject> copy = completedCopy;
    // Counted from the end of the drop, the copy appears at 0.55 s, the card goes inactive at 0.9
    // s, and the copy goes and the flag drops at 3.0 s. The queue therefore has to keep running
    // while the card is inactive.
    _animationQueue.AddCommand(std::make_shared<Cmd::WaitCommand>(COPY_AFTER_SECONDS));
    _animationQueue.AddCommand(std::make_shared<SimpleCommand>([copy] {
        if (engine::GameObject* shown = copy.Get())
            shown->SetActive(true);
    }));
    _animationQueue.AddCommand(std::make_shared<Cmd::WaitCommand>(HIDE_AFTER_SECONDS));
    _animationQueue.AddCommand(std::make_shared<SimpleCommand>([self] {
        if (StarCard* card = self.Get())
            card->GetGameObject()->SetActive(false);
    }));
    _animationQueue.AddCommand(std::make_shared<Cmd::WaitCommand>(COPY_SHOWN_SECONDS));
    _animationQueue.AddCommand(std::make_shared<SimpleCommand>([self, copy] {
        if (engine::GameObject* shown = copy.Get())
            shown->SetActive(false);
        if (StarCard* card = self.Get())
            card->_isHideAnimationPlaying = false;
    }));
    _animationQueue.StartProcessingCommands();
}
