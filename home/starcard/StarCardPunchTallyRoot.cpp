/*
 * Keeps a slot's punched state in the active flag of its child object and restores the slot's
 * place whenever it is enabled.
 */
#include "home/starcard/StarCardPunchTallyRoot.h"

#include "engine/core/Transform.h"

bool StarCardPunchTallyRoot::IsStarTallyCompleted() const {
    const engine::GameObject* punched = completedPunchTally.Get();
    return punched && punched->ActiveSelf();
}

void StarCardPunchTallyRoot::EmptyTally() {
    if (engine::GameObject* punched = completedPunchTally.Get())
        punched->SetActive(false);
}

void StarCardPunchTallyRoot::CompleteTally() {
    if (engine::GameObject* punched = completedPunchTally.Get())
        punched->SetActive(true);
}

// OnEnable asks for this first, so the place is recorded before the card's drop can move the slot;
// later calls return the stored value.
engine::Vector3 StarCardPunchTallyRoot::StartingLocalPosition() {
    if (!_startingLocalPoistion_)
        _startingLocalPoistion_ = GetTransform()->LocalPosition();
    return *_startingLocalPoistion_;
}

void StarCardPunchTallyRoot::OnEnable() {
    GetTransform()->SetLocalPosition(StartingLocalPosition());
}
