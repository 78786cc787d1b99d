#include "presentation/MeteorDizVisual.h"

#include "board/model/BoardItem.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

float MeteorDizVisual::GetBreakAnimationDelayForIAttacker(const BoardItem* target) {
    const bool isPlainMeteor = target && target->GetBoardItemType() == BoardItemType::MeteorDiz;
    return DELAY_BETWEEN_ITEM_HITS * static_cast<float>(DistanceTo(target)) +
           (isPlainMeteor ? DELAY_BEFORE_BLASTOFF : 0.0f);
}

void MeteorDizVisual::SetSpriteDirectionalState(DizDirection newDirection) {
    switch (newDirection) {
        case DizDirection::Horizontal:
        case DizDirection::Vertical:
        case DizDirection::Cross:
            _curSpriteDirection = newDirection;
            ShowSpriteFor(newDirection);
            return;
        default:
            engine::Log::Error(UNKNOWN_DIRECTION_MESSAGE);
            return;
    }
}

void MeteorDizVisual::ShowSpriteFor(DizDirection direction) {
    const engine::Sprite& sprite = direction == DizDirection::Horizontal ? horizontalSprite
                                   : direction == DizDirection::Vertical ? verticalSprite
                                                                         : crossSprite;
    engine::SpriteRenderer* renderer = DisplaySprite();
    if (renderer && !sprite.IsEmpty())
        renderer->SetSprite(sprite);
}
