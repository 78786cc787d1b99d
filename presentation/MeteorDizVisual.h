#pragma once

#include "board/model/DizDirection.h"
#include "engine/render/Sprite.h"
#include "presentation/PowerUpDizVisual.h"

// The picture of a meteor: it shows the line it attacks, and the items on that
// line break one after another outward from it.
class MeteorDizVisual : public PowerUpDizVisual {
public:
    static constexpr float DELAY_BETWEEN_ITEM_HITS = 0.105f;
    // The projectiles' wind-up, which a meteor set off by a meteor waits for.
    static constexpr float DELAY_BEFORE_BLASTOFF = 0.2f;
    static constexpr const char* UNKNOWN_DIRECTION_MESSAGE =
        "Tried to set meteor to unknown direction!";

    // DELAY_BETWEEN_ITEM_HITS per cell of distance, plus the wind-up for a
    // plain meteor.
    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Meteor_Create;
    }
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // Shows Horizontal, Vertical or Cross; any other direction is logged and
    // leaves the shown one.
    virtual void SetSpriteDirectionalState(DizDirection newDirection);
    DizDirection CurrentSpriteDirection() const { return _curSpriteDirection; }

    // The pictures of the three directions, set by the template; an empty one
    // leaves the picture as it is.
    engine::Sprite horizontalSprite;
    engine::Sprite verticalSprite;
    engine::Sprite crossSprite;

protected:
    void StoreSpriteDirection(DizDirection direction) { _curSpriteDirection = direction; }

private:
    void ShowSpriteFor(DizDirection direction);

    DizDirection _curSpriteDirection = DizDirection::None;
};
