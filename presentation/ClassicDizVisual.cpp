#include "presentation/ClassicDizVisual.h"

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "commands/core/ParallelCommand.h"
#include "commands/core/SerialCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardEffectTemplates.h"
#include "presentation/CompositeWithRoom.h"
#include "presentation/PooledGameBoardEffect.h"

using KeloDesignPatterns::Command::CommandPtr;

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

BoardVisualServices::SfxId ClassicDizVisual::GetMatchSoundID() {
    GameBoard* board = OnGameBoard();
    if (!board)
        return _matchSounds.front();
    const int index =
        board->VisualServices().TakeMatchSoundIndex(static_cast<int>(_matchSounds.size()));
    return _matchSounds[static_cast<std::size_t>(index)];
}

engine::Color ClassicDizVisual::ParticleColorFor(DizColor color) {
    switch (color) {
        case DizColor::Red:
            return engine::Color::FromColor32({255, 112, 96, 255});
        case DizColor::Green:
            return engine::Color::FromColor32({120, 220, 110, 255});
        case DizColor::Blue:
            return engine::Color::FromColor32({90, 170, 255, 255});
        case DizColor::Yellow:
            return engine::Color::FromColor32({255, 226, 80, 255});
        case DizColor::Purple:
            return engine::Color::FromColor32({206, 120, 230, 255});
        case DizColor::Cyan:
            return engine::Color::FromColor32({90, 225, 240, 255});
        default:
            return engine::Color::White();
    }
}

CommandPtr ClassicDizVisual::GetBreakAnimation() {
    // Room for the match sound, the burst and the flight.
    auto animation = MakeCompositeWithRoom<KeloDesignPatterns::Command::SerialCommand>(3);
    const BoardItem* item = OnBoardItem();
    GameBoard* board = OnGameBoard();
    // Read now: by the time the break plays the item is gone.
    if (item && item->isOriginInMatch && board) {
        engine::Ref<ClassicDizVisual> self(this);
        engine::Ref<GameBoard> boardRef(board);
        animation->AddAction([self, boardRef] {
            ClassicDizVisual* visual = self.Get();
            GameBoard* onBoard = boardRef.Get();
            if (visual && onBoard)
                onBoard->VisualServices().PlaySfx(visual->GetMatchSoundID());
        });
    }
    // Not among the kind's sounds and effects, but a match should feel like
    // one: a flash, shards in the diz's colour and sparkles where it was.
    // The burst's step completes at once, so the flight starts in the same
    // frame, as it would beside nothing.
    PooledGameBoardEffect effect(board, BREAK_PARTICLES,
                                 PooledGameBoardEffect::ITEM_EFFECT_POOL_SIZE);
    if (engine::GameObject* placed = effect.PlaceAt(GetTransform()->Position())) {
        BoardEffectTemplates::TintBurst(
            *placed, ParticleColorFor(item ? item->GetDizColor() : DizColor::None));
        if (CommandPtr burst = effect.MakePlayStep(*animation))
            animation->AddCommand(std::move(burst));
    }
    animation->AddCommand(BoardItemVisual::GetBreakAnimation());
    return animation;
}
