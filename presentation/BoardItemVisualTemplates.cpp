/*
 * Registers the builders from which the board's visuals are made, each under a family folder
 * joined with the visual's name. A builder receives a root object: Build puts the visual component
 * there and the picture on a child, then kinds with colours, rockets or projectile pairs add those
 * parts. Kinds that need only a picture, with or without sprites for their lives, share the
 * Register template. The sorting order constants decide what is drawn over what.
 * RegisterBoardItemVisualTemplates runs it all, then has the effects and backgrounds registered.
 */
#include "presentation/BoardItemVisualTemplates.h"

#include <string>
#include <vector>

#include "board/model/BoardItemFactory.h"
#include "commands/motion/RotateViaMovement2D.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "presentation/AirplaneDizVisual.h"
#include "presentation/AirplaneProjectile.h"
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
#include "presentation/MeteorProjectileTemplates.h"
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
// Rockets in flight pass over everything on the board.
constexpr int ROCKET_ORDER = 9;
// The lives a template shows sprites for; a nesting diz can be wrapped once more.
constexpr int MAX_LIVES_SHOWN = 3;
constexpr int NESTING_LIVES_SHOWN = 4;

// The folder constant brings its own closing slash, so "PowerUps/RocketShadow" becomes
// "Sprites/Board/PowerUps/RocketShadow". Names must not start with a slash.
engine::Sprite BoardSprite(const std::string& name) {
    return engine::Sprite::FromTexture(SPRITE_FOLDER + name);
}

// Numbers start at 1 while the list starts at 0, so the sprite for n lives sits at index n - 1:
// "Ice" with three lives gives Ice1, Ice2, Ice3. A count below 1 gives an empty list.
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
    // The renderer exists either way, so the visual gets a display sprite and a move root even
    // when there is nothing to draw yet.
    if (!spriteName.empty())
        renderer->SetSprite(BoardSprite(spriteName));
    renderer->SetSortingOrder(order);
    visual->SetDisplaySprite(renderer);
    // The child is handed over, not the root, so moving the picture leaves the root and its other
    // children where they are.
    visual->SetMoveRoot(picture->GetTransform());
    return visual;
}

template <typename TVisual>
void Register(const char* family, const std::string& name, const std::string& spriteName, int order,
              const std::string& livesBaseName = {}, int livesShown = MAX_LIVES_SHOWN) {
    // The builder keeps its own copies of the strings, because the arguments can be temporaries
    // that end with this call. `family` is needed only for the key and is not captured.
    engine::Resources::RegisterTemplate(
        std::string(family) + name,
        [spriteName, order, livesBaseName, livesShown](engine::GameObject& root) {
            TVisual* visual = Build<TVisual>(root, spriteName, order);
            // Without a base name the visual keeps the single picture from Build and is given no
            // list for its lives.
            if (!livesBaseName.empty())
                visual->SetSpritesForLives(LivesSprites(livesBaseName, livesShown));
        });
}

void RegisterClassicDizVisual() {
    engine::Resources::RegisterTemplate(
        std::string(BoardItemFactory::DIZ_PREFAB_PATH) + "ClassicDizVisual",
        [](engine::GameObject& root) {
            // Red is only the starting picture; SetClassicDizSprites swaps in the sprite of the
            // item's colour.
            auto* visual = Build<ClassicDizVisual>(root, "DizRed", DIZ_ORDER);
            // ClassicDizVisual::SpriteFor hands out pointers to these six members, so a new colour
            // needs a sprite here as well as a case there.
            visual->redDizSprite = BoardSprite("DizRed");
            visual->greenDizSprite = BoardSprite("DizGreen");
            visual->blueDizSprite = BoardSprite("DizBlue");
            visual->yellowDizSprite = BoardSprite("DizYellow");
            visual->purpleDizSprite = BoardSprite("DizPurple");
            visual->cyanDizSprite = BoardSprite("DizCyan");
        });
}

// Returns the renderer; callers that need the object itself reach it through GetGameObject.
engine::SpriteRenderer* AddSpriteChild(engine::Transform* parent, const char* name,
                                       const std::string& sprite, int order) {
    engine::GameObject* child = engine::GameObject::Create(name, parent);
    auto* renderer = child->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(BoardSprite(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

// A rocket of an airplane: its shadow on the board, and under its height child
// the body with its flame trail behind it. In flight it is drawn over the
// board's items.
AirplaneProjectile* AddRocket(engine::GameObject& plane, const std::string& bodySprite) {
    // The rocket hangs on the plane's root beside the picture, so hiding or moving the picture
    // alone does not affect it.
    engine::GameObject* rocketObject = engine::GameObject::Create("Rocket", plane.GetTransform());
    rocketObject->AddComponent<RotateViaMovement2D>();
    auto* rocket = rocketObject->AddComponent<AirplaneProjectile>();
    // Shadow, trail and body take the orders 7, 8 and 9: the shadow lies under its rocket, yet
    // still over the tiles at 2.
    rocket->shadow.Reset(AddSpriteChild(rocketObject->GetTransform(), "Shadow",
                                        "PowerUps/RocketShadow", ROCKET_ORDER - 2)
                             ->GetGameObject());
    // The shadow is a sibling of this object, not a child, so raising it lifts the body and trail
    // while the shadow stays on the board.
    engine::GameObject* height = engine::GameObject::Create("Height", rocketObject->GetTransform());
    rocket->zHeightControl.Reset(height);
    engine::GameObject* body =
        AddSpriteChild(height->GetTransform(), "Body", bodySprite, ROCKET_ORDER)->GetGameObject();
    rocket->body.Reset(body);
    // A child of the body, so the flame follows the body's height and rotation.
    engine::GameObject* trail =
        AddSpriteChild(body->GetTransform(), "Trail", "PowerUps/RocketTrail", ROCKET_ORDER - 1)
            ->GetGameObject();
    // Behind the nozzle, the body's left.
    trail->GetTransform()->SetLocalPosition({-0.85f, 0.0f, 0.0f});
    // A smoke streak left along the path; it starts afresh at each launch, as
    // the flame object is switched on.
    auto* smoke = trail->AddComponent<engine::TrailRenderer>();
    // The width narrows from 0.22 to 0.02 and the alpha falls from 0.8 to 0, so the streak thins
    // and fades out instead of ending in a hard edge.
    engine::TrailRenderer::Settings streak;
    streak.time = 0.35f;
    streak.startWidth = 0.22f;
    streak.endWidth = 0.02f;
    streak.startColor = engine::Color{1.0f, 0.93f, 0.8f, 0.8f};
    streak.endColor = engine::Color{0.85f, 0.85f, 0.9f, 0.0f};
    streak.capacity = 28;
    smoke->SetSettings(streak);
    // One side has to be a std::string, since two C strings cannot be joined with a plus.
    smoke->SetTexturePath(SPRITE_FOLDER + std::string("Effects/Streak"));
    smoke->SetSortingOrder(ROCKET_ORDER - 1);
    rocket->trailRendererObject.Reset(trail);
    // Called once the shadow, height, body and trail are all linked, so the reset has every part
    // at hand.
    rocket->ResetStatesAndTransforms();
    return rocket;
}

// Each power-up kind's visual, drawn from the sprite named after the kind.
void RegisterPowerUpVisuals(const char* davi) {
    engine::Resources::RegisterTemplate(
        std::string(davi) + "MeteorDizVisual", [](engine::GameObject& root) {
            auto* visual = Build<MeteorDizVisual>(root, "Meteor", DIZ_ORDER);
            visual->horizontalSprite = BoardSprite("MeteorHorizontal");
            visual->verticalSprite = BoardSprite("MeteorVertical");
            visual->crossSprite = BoardSprite("MeteorCross");
            // Comes after Build, because the pairs are added to the finished visual as well as to
            // the root.
            MeteorProjectileTemplates::AddPairs(root, *visual);
        });
    engine::Resources::RegisterTemplate(
        std::string(davi) + "SuperMeteorDizVisual", [](engine::GameObject& root) {
            auto* visual = Build<SuperMeteorDizVisual>(root, "SuperMeteor", DIZ_ORDER);
            MeteorProjectileTemplates::AddPairs(root, *visual);
        });
    Register<BlackholeDizVisual>(davi, "BlackholeDizVisual", "Blackhole", DIZ_ORDER);
    Register<SuperBlackholeDizVisual>(davi, "SuperBlackholeDizVisual", "SuperBlackhole", DIZ_ORDER);
    Register<BabyBombDizVisual>(davi, "BabyBombDizVisual", "BabyBomb", DIZ_ORDER);
    engine::Resources::RegisterTemplate(
        std::string(davi) + "AirplaneDizVisual", [](engine::GameObject& root) {
            auto* visual = Build<AirplaneDizVisual>(root, "Airplane", DIZ_ORDER);
            // The single rocket wears the same sprite as the plane's picture; the super airplane's
            // rockets have a sprite of their own.
            visual->rockets.emplace_back(AddRocket(root, "Airplane"));
        });
    engine::Resources::RegisterTemplate(
        std::string(davi) + "SuperAirplaneDizVisual", [](engine::GameObject& root) {
            auto* visual = Build<SuperAirplaneDizVisual>(root, "SuperAirplane", DIZ_ORDER);
            // The number of rockets follows the visual's own constant, so changing it there
            // changes the template too.
            for (int index = 0; index < SuperAirplaneDizVisual::PROJECTILE_COUNT; ++index)
                visual->rockets.emplace_back(AddRocket(root, "PowerUps/Rocket"));
        });
    Register<DiscoballDizVisual>(davi, "DiscoballDizVisual", "Discoball", DIZ_ORDER);
    Register<SuperDiscoballDizVisual>(davi, "SuperDiscoballDizVisual", "SuperDiscoball", DIZ_ORDER);
}

}  // namespace

void RegisterBoardItemVisualTemplates() {
    // The folders come from BoardItemFactory's constants, so a changed path there carries over to
    // the keys registered here.
    const char* davi = BoardItemFactory::DIZ_PREFAB_PATH;
    RegisterClassicDizVisual();
    Register<AnchorDizVisual>(davi, "AnchorDizVisual", "Anchor", DIZ_ORDER);
    Register<TrappedGemstoneDizVisual>(davi, "TrappedGemstoneDizVisual", "TrappedGemstone",
                                       DIZ_ORDER);
    // Starts with the picture for three lives but gets Nesting1 to Nesting4, one more than the
    // default count would load.
    Register<NestingDizVisual>(davi, "NestingDizVisual", "Nesting3", DIZ_ORDER, "Nesting",
                               NESTING_LIVES_SHOWN);
    RegisterPowerUpVisuals(davi);

    const char* tiles = BoardItemFactory::TILE_PREFAB_PATH;
    // No count is passed for the tiles, so each loads MAX_LIVES_SHOWN sprites; a tile with more
    // lives needs more sprites and a higher count.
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
