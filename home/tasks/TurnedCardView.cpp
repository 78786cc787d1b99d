/*
 * Each LateUpdate reads the parent card's local rotation, derives the width and visible face from
 * it through ViewFor, and applies both to this child and its two face objects.
 */
#include "home/tasks/TurnedCardView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

void TurnedCardView::SetFaces(engine::GameObject* front, engine::GameObject* back) {
    _front = front;
    _back = back;
}

TurnedCardView::View TurnedCardView::ViewFor(const engine::Quaternion& rotation) {
    // The card's right edge after the turn: its x is cos θ, negative once the front faces
    // away.
    const engine::Vector3 right = rotation * engine::Vector3(1.0f, 0.0f, 0.0f);
    // A turn of 120° gives x = -0.5: half width, with the back showing.
    return View{std::fabs(right.x), right.x < 0.0f};
}

void TurnedCardView::LateUpdate() {
    engine::Transform* card = GetTransform()->Parent();
    if (!card)
        return;
    const engine::Quaternion turn = card->LocalRotation();
    const View view = ViewFor(turn);
    // Cancels the parent's turn, so only the scale below suggests it.
    GetTransform()->SetLocalRotation(turn.Inverse());
    GetTransform()->SetLocalScale({view.horizontalScale, 1.0f, 1.0f});
    // Active state is written only when it differs from the wanted one.
    if (engine::GameObject* front = _front.Get(); front && front->ActiveSelf() == view.showsBack)
        front->SetActive(!view.showsBack);
    if (engine::GameObject* back = _back.Get(); back && back->ActiveSelf() != view.showsBack)
        back->SetActive(view.showsBack);
}
