#include "presentation/ClassicDizVisual.h"

#include "board/model/BoardItem.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void ClassicDizVisual::SetDizColor(DizColor color) {
    const BoardItem* item = OnBoardItem();
    if (item && item->GetBoardItemType() == BoardItemType::ClassicDiz)
        SetClassicDizSprites(color);
}

const engine::Sprite* ClassicDizVisual::SpriteFor(DizColor color) const {
    switch (color) {
        case DizColor::Red:
            return &redDizSprite;
        case DizColor::Green:
            return &greenDizSprite;
        case DizColor::Blue:
            return &blueDizSprite;
        case DizColor::Yellow:
            return &yellowDizSprite;
        case DizColor::Purple:
            return &purpleDizSprite;
        case DizColor::Cyan:
            return &cyanDizSprite;
        default:
            return nullptr;
    }
}

void ClassicDizVisual::SetClassicDizSprites(DizColor color) {
    engine::SpriteRenderer* sprite = DisplaySprite();
    if (!sprite)
        return;
    // A pooled visual often comes back in the colour it had; setting the
    // sprite copies its texture path, so only a change is set.
    const engine::Sprite* colorSprite = SpriteFor(color);
    if (colorSprite && sprite->GetSprite() != *colorSprite)
        sprite->SetSprite(*colorSprite);
    sprite->SetColor(engine::Color::White());
}

void ClassicDizVisual::OnDespawned() {
    if (engine::SpriteRenderer* sprite = DisplaySprite())
        sprite->GetTransform()->SetLocalScale(engine::Vector3::One());
    BoardItemVisual::OnDespawned();
}
