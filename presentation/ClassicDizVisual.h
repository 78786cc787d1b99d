#pragma once

#include <array>

#include "board/model/DizColor.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardVisualServices.h"

// The picture of a classic diz: one sprite per colour, each colour also a shape
// of its own so colour-blind players can tell them apart. The origin diz of a
// match plays the turn's next match sound as it breaks; the count climbs within
// a turn and lives on the board, which resets it when a turn starts.
class ClassicDizVisual : public BoardItemVisual {
public:
    static constexpr const char* BREAK_PARTICLES = "DizBreakParticles";
    static constexpr std::array<BoardVisualServices::SfxId, 6> _matchSounds{
        BoardVisualServices::SfxId::Match_01, BoardVisualServices::SfxId::Match_02,
        BoardVisualServices::SfxId::Match_03, BoardVisualServices::SfxId::Match_04,
        BoardVisualServices::SfxId::Match_05, BoardVisualServices::SfxId::Match_06};

    // Acts only while bound to a classic diz.
    void SetDizColor(DizColor color);
    // The colour's sprite on the main sprite (other colours keep the current
    // one), and the tint back to opaque white.
    void SetClassicDizSprites(DizColor color);
    void OnDespawned() override;
    // The board's next match sound of the turn: Match_01 up to Match_06, then
    // Match_06 again. Match_01 without a board.
    BoardVisualServices::SfxId GetMatchSoundID();
    // The burst of the break in the diz's own colour.
    static engine::Color ParticleColorFor(DizColor color);

    KeloDesignPatterns::Command::CommandPtr GetBreakAnimation() override;

    engine::Sprite redDizSprite;
    engine::Sprite greenDizSprite;
    engine::Sprite blueDizSprite;
    engine::Sprite yellowDizSprite;
    engine::Sprite purpleDizSprite;
    engine::Sprite cyanDizSprite;

private:
    const engine::Sprite* SpriteFor(DizColor color) const;
};
