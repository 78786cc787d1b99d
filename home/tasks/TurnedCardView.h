#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"

namespace engine {
class GameObject;
}

// Draws a card turned about its vertical axis as a flat 2D picture: the card object carries
// the turn, and this child undoes it and narrows the faces to |cos θ| of their width, the
// back face showing while the front looks away (θ past 90° and short of 270°). A UI canvas
// drawn with the turn itself would show the front mirrored instead of the back.
class TurnedCardView : public engine::Behaviour {
public:
    struct View {
        float horizontalScale = 1.0f;
        bool showsBack = false;
    };

    void SetFaces(engine::GameObject* front, engine::GameObject* back);

    // The view of a card turned by `rotation` (of which only the turn about the vertical
    // axis shows).
    static View ViewFor(const engine::Quaternion& rotation);

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> _front;
    engine::Ref<engine::GameObject> _back;
};
