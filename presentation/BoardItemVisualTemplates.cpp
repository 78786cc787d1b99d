#include "presentation/BoardItemVisualTemplates.h"

#include <string>
#include <vector>

#include "board/model/BoardItemFactory.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/AirplaneDizVisual.h"
#include "presentation/AnchorDizVisual.h"
#include "presentation/BabyBombDizVisual.h"
#include "presentation/BlackholeDizVisual.h"
#include "presentation/BlockTileVisual.h"
#include "presentation/BoardEffectTemplates.h"
#include "presentation/ChainTileVisual.h"
#include "presentation/ClassicDizVisual.h"
#include "presentation/DiscoballDizVisual.h"
#include "presentation/EmptyBoardSpaceVisual.h"
#include "presentation/GapSpaceVisual.h"
#include "presentation/GrassSpaceVisual.h"
#include "presentation/IceTileVisual.h"
#include "presentation/MeteorDizVisual.h"
#include "presentation/NestingDizVisual.h"
#include "presentation/SoilSpaceVisual.h"
#include "presentation/SuperAirplaneDizVisual.h"
#include "presentation/SuperBlackholeDizVisual.h"
#include "presentation/SuperDiscoballDizVisual.h"
#include "presentation/SuperMeteorDizVisual.h"
#include "presentation/TrappedGemstoneDizVisual.h"
#include "presentation/background/BoardBackgroundTemplates.h"

namespace {

constexpr const char* SPRITE_FOLDER = "Sprites/Board/";
// Spaces under davi under tiles, whatever the depth of their layers.
constexpr int SPACE_ORDER = 0;
constexpr int DIZ_ORDER = 1;
constexpr int TILE_ORDER = 2;
// The lives a template shows sprites for; a nesting diz can be wrapped once more.
constexpr int MAX_LIVES_SHOWN = 3;
constexpr int NESTING_LIVES_SHOWN = 4;

engine::Sprite BoardSprite(const std::string& name) {
    return engine::Sprite::FromTexture(SPRITE_FOLDER + name);
}

std::vector<engine::Sprite> LivesSprites(const std::string& baseName,
                                         int livesShown = MAX_LIVES_SHOWN) {
    std::vector<engine::Sprite> sprites;
    for (int lives = 1; lives <= livesShown; ++lives)
        sprites.push_back(BoardSprite(baseName + std::to_string(lives)));
    return sprites;
}

// The visual on the root, its picture on a child; no sprite leaves the picture empty.
template <typename TVisual>
TVisual* Build(engine::GameObject& root, const std::string& spriteName, int order) {
    auto* visual = root.AddComponent<TVisual>();
    engine::GameObject* picture = engine::GameObject::Create("Sprite", root.GetTransform());
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    if (!spriteName.empty())
        renderer->SetSprite(BoardSprite(spriteName));
    renderer->SetSortingOrder(order);
    visual->SetDisplaySprite(renderer);
    visual->SetMoveRoot(picture->GetTransform());
    return visual;
}

template <typename TVisual>
void Register(const char* family, const std::string& name, const std::string& spriteName, int order,
              const std::string& livesBaseName = {}, int livesShown = MAX_LIVES_SHOWN) {
    engine::Resources::RegisterTemplate(
        std::string(family) + name,
        [spriteName, order, livesBaseName, livesShown](engine::GameObject& root) {
            TVisual* visual = Build<TVisual>(root, spriteName, order);
            if (!livesBaseName.empty())
                visual->SetSpritesForLives(LivesSprites(livesBaseName, livesShown));
        });
}

void RegisterClassicDizVisual() {
    engine::Resources::RegisterTemplate(
        std::string(BoardItemFactory::DIZ_PREFAB_PATH) + "ClassicDizVisual",
        [](engine::GameObject& root) {
            auto* visual = Build<ClassicDizVisual>(root, "DizRed", DIZ_ORDER);
            visual->redDizSprite = BoardSprite("DizRed");
            visual->greenDizSprite = BoardSprite("DizGreen");
            visual->blueDizSprite = BoardSprite("DizBlue");
            visual->yellowDizSprite = BoardSprite("DizYellow");
            visual->purpleDizSprite = BoardSprite("DizPurple");
            visual->cyanDizSprite = BoardSprite("DizCyan");
        });
}

// Each power-up kind's visual, drawn from the sprite named after the kind.
void RegisterPowerUpVisuals(const char* davi) {
    engine::Resources::RegisterTemplate(
        std::string(davi) + "MeteorDizVisual", [](engine::GameObject& root) {
            auto* visual = Build<MeteorDizVisual>(root, "Meteor", DIZ_ORDER);
            visual->horizontalSprite = BoardSprite("MeteorHorizontal");
            visual->verticalSprite = BoardSprite("MeteorVertical");
            visual->crossSprite = BoardSprite("MeteorCross");
        });
    Register<SuperMeteorDizVisual>(davi, "SuperMeteorDizVisual", "SuperMeteor", DIZ_ORDER);
    Register<BlackholeDizVisual>(davi, "BlackholeDizVisual", "Blackhole", DIZ_ORDER);
    Register<SuperBlackholeDizVisual>(davi, "SuperBlackholeDizVisual", "SuperBlackhole", DIZ_ORDER);
    Register<BabyBombDizVisual>(davi, "BabyBombDizVisual", "BabyBomb", DIZ_ORDER);
    Register<AirplaneDizVisual>(davi, "AirplaneDizVisual", "Airplane", DIZ_ORDER);
    Register<SuperAirplaneDizVisual>(davi, "SuperAirplaneDizVisual", "SuperAirplane", DIZ_ORDER);
    Register<DiscoballDizVisual>(davi, "DiscoballDizVisual", "Discoball", DIZ_ORDER);
    Register<SuperDiscoballDizVisual>(davi, "SuperDiscoballDizVisual", "SuperDiscoball", DIZ_ORDER);
}

}  // namespace

void RegisterBoardItemVisualTemplates() {
    const char* davi = BoardItemFactory::DIZ_PREFAB_PATH;
    RegisterClassicDizVisual();
    Register<AnchorDizVisual>(davi, "AnchorDizVisual", "Anchor", DIZ_ORDER);
    Register<TrappedGemstoneDizVisual>(davi, "TrappedGemstoneDizVisual", "TrappedGemstone",
                                       DIZ_ORDER);
    Register<NestingDizVisual>(davi, "NestingDizVisual", "Nesting3", DIZ_ORDER, "Nesting",
                               NESTING_LIVES_SHOWN);
    RegisterPowerUpVisuals(davi);

    const char* tiles = BoardItemFactory::TILE_PREFAB_PATH;
    Register<IceTileVisual>(tiles, "IceTileVisual", "Ice1", TILE_ORDER, "Ice");
    Register<BlockTileVisual>(tiles, "BlockTileVisual", "Block1", TILE_ORDER, "Block");
    Register<ChainTileVisual>(tiles, "ChainTileVisual", "Chain1", TILE_ORDER, "Chain");

    const char* spaces = BoardItemFactory::BOARDSPACE_PREFAB_PATH;
    Register<EmptyBoardSpaceVisual>(spaces, "EmptyBoardSpaceVisual", "SpaceEmpty", SPACE_ORDER);
    Register<SoilSpaceVisual>(spaces, "SoilSpaceVisual", "SpaceSoil", SPACE_ORDER);
    Register<GrassSpaceVisual>(spaces, "GrassSpaceVisual", "SpaceGrass", SPACE_ORDER);
    Register<GapSpaceVisual>(spaces, "GapSpaceVisual", "", SPACE_ORDER);

    BoardEffectTemplates::Register();
    RegisterBoardBackgroundTemplates();
}
