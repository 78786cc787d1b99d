#pragma once

#include "board/model/DizDirection.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "presentation/MeteorProjectileHorizontal.h"
#include "presentation/MeteorProjectileVertical.h"
#include "presentation/PowerUpDizVisual.h"

// The picture of a meteor: a pair of projectiles on the diz for each line it
// attacks. When it goes off the pairs wind up and shoot outward, and the items
// on its lines break one after another outward from it.
class MeteorDizVisual : public PowerUpDizVisual {
public:
    static constexpr float PROJECTILE_DISTANCE = MeteorProjectilePair::PROJECTILE_DISTANCE;
    static constexpr float DELAY_BETWEEN_ITEM_HITS = 0.105f;
    // The projectiles' wind-up, which a meteor set off by a meteor waits for.
    static constexpr float DELAY_BEFORE_BLASTOFF = 0.2f;
    // A plain target fades out over the shared removal time.
    static constexpr float TARGET_FADE_DURATION = REMOVAL_SHRINK_DURATION;
    static constexpr float GOAL_FLIGHT_PAUSE = 0.1f;
    static constexpr const char* UNKNOWN_DIRECTION_MESSAGE =
        "Tried to set meteor to unknown direction!";

    AudioPlayer::SFX_IDs CreationSoundFX() const override {
        return AudioPlayer::SFX_IDs::Meteor_Create;
    }
    // The visible pairs' attack.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;
    // DELAY_BETWEEN_ITEM_HITS per cell of distance, plus the wind-up for a
    // plain meteor.
    float GetBreakAnimationDelayForIAttacker(const BoardItem* target) override;
    // The hit effect, then a plain target fades to clear white and a goal
    // target flies to its goal display.
    KeloDesignPatterns::Command::CommandPtr GetBreakAnimationForIAttacker(
        const BoardItem* target) override;

    // Shows the pairs of Horizontal, Vertical or Cross; any other direction is
    // logged and leaves everything as it was.
    virtual void SetSpriteDirectionalState(DizDirection newDirection);
    DizDirection CurrentSpriteDirection() const { return _curSpriteDirection; }

    // These tint only the visible pairs, never the meteor's own picture.
    void Reset() override;
    void Dim() override;
    void Highlight() override;

    // Template wiring: the two pairs, and the pictures of the three
    // directions (an empty one leaves the picture as it is).
    engine::Ref<MeteorProjectileHorizontal> horizontalProjectiles;
    engine::Ref<MeteorProjectileVertical> verticalProjectiles;
    engine::Sprite horizontalSprite;
    engine::Sprite verticalSprite;
    engine::Sprite crossSprite;

    bool ShowsHorizontalPair() const;
    bool ShowsVerticalPair() const;

private:
    void RevealProjectiles(DizDirection direction);
    void ShowSpriteFor(DizDirection direction);
    void DimVisiblePairs(bool dimmed);

    DizDirection _curSpriteDirection = DizDirection::None;
};
