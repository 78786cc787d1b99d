#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class HappyStar;
class HappyStarFactory;
class StarCard;

// Builds the star card toy: a punch card of five slots at a world position,
// the card's "completed" badge beside it and the happy star, wired to a
// factory whose OnStarButtonClick a button calls.
//
// The card is drawn in card pixels (one local unit a pixel, the root scaled
// to world units), so its slots drop by a pixel distance when it hides.
class StarCardTemplates {
public:
    StarCardTemplates() = delete;

    static constexpr int SLOT_COUNT = 5;
    static constexpr float CARD_PIXELS_PER_UNIT = 100.0f;
    static constexpr float SLOT_SPACING = 112.0f;
    static constexpr int CARD_SORTING_ORDER = 200;

    struct Parts {
        StarCard* card = nullptr;
        HappyStar* star = nullptr;
        HappyStarFactory* factory = nullptr;
    };

    static Parts Build(engine::Transform* parent, const engine::Vector3& cardPosition);
};
