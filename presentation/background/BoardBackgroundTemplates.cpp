#include "presentation/background/BoardBackgroundTemplates.h"

#include <memory>
#include <string>

#include "commands/motion/RenderPingPongColorAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/background/BoardBackgroundCells.h"
#include "presentation/background/BoardGridCellVisual.h"
#include "presentation/background/GameBoardGridVisualiser.h"
#include "presentation/swatches/InnerOuterSwatchSet.h"
#include "presentation/swatches/InnerSwatchSprite.h"
#include "presentation/swatches/SwatchCell.h"

namespace {

using Corner = SwatchSet::SwatchCorner;

constexpr const char* SWATCH_SPRITES = "Sprites/Board/Swatches/";
// Corner pieces are drawn at twice the board's resolution: a quarter cell is 100 px.
constexpr float SWATCH_PIXELS_PER_UNIT = 200.0f;
// Under the spaces: the panel, then its stroke; the grid's flash lies on the spaces.
constexpr int BACKGROUND_ORDER = -2;
constexpr int STROKE_ORDER = -1;
constexpr int GRID_ORDER = 0;
constexpr float GRID_FLASH_SECONDS = 0.6f;

const char* CORNER_SUFFIX[] = {"TL", "TR", "BR", "BL"};

engine::Sprite Piece(const std::string& name) {
    return engine::Sprite::FromTexture(SWATCH_SPRITES + name, SWATCH_PIXELS_PER_UNIT);
}

engine::Sprite CornerPiece(const std::string& name, int corner) {
    return Piece(name + CORNER_SUFFIX[corner]);
}

// A hole's quarter draws what lies within reach of its board neighbours: both edges
// (an L), one edge, or only the diagonal (a rounded outer corner); a board cell's
// quarter draws `boardPiece` whatever surrounds it.
SwatchSet::CornerSprites HoleRecord(const std::string& family, int corner) {
    SwatchSet::CornerSprites r;
    r.outerCornerTexture = CornerPiece(family + "L", corner);
    r.nextEdgeFromStraightTexture = CornerPiece(family + "Top", corner);
    r.nextEdgeFromCornerTexture = r.nextEdgeFromStraightTexture;
    r.previousEdgeIntoStraightTexture = CornerPiece(family + "Left", corner);
    r.previousEdgeIntoCornerTexture = r.previousEdgeIntoStraightTexture;
    r.innerCornerTexture = CornerPiece(family + "Dot", corner);
    return r;
}

SwatchSet::CornerSprites BoardRecord(const engine::Sprite& boardPiece) {
    SwatchSet::CornerSprites r;
    r.outerCornerTexture = r.innerCornerTexture = r.previousEdgeIntoStraightTexture =
        r.previousEdgeIntoCornerTexture = r.nextEdgeFromStraightTexture =
            r.nextEdgeFromCornerTexture = r.fullTexture = r.noTexture = boardPiece;
    return r;
}

// The masks given to these sets have the holes filled: the filled record is a hole's.
std::shared_ptr<const SwatchSet> MakeSet(const std::string& family,
                                         const engine::Sprite& boardPiece) {
    auto set = std::make_shared<InnerOuterSwatchSet>();
    set->topLeftSprites = HoleRecord(family, 0);
    set->topRightSprites = HoleRecord(family, 1);
    set->bottomRightSprites = HoleRecord(family, 2);
    set->bottomLeftSprites = HoleRecord(family, 3);
    set->topLeftOuterSprites = BoardRecord(boardPiece);
    set->topRightOuterSprites = BoardRecord(boardPiece);
    set->bottomRightOuterSprites = BoardRecord(boardPiece);
    set->bottomLeftOuterSprites = BoardRecord(boardPiece);
    return set;
}

void AddSwatchCell(engine::GameObject& root, const std::shared_ptr<const SwatchSet>& set,
                   int sortingOrder) {
    auto* cell = root.AddComponent<SwatchCell>();
    const engine::Vector3 offsets[] = {
        {-0.25f, 0.25f, 0.0f}, {0.25f, 0.25f, 0.0f}, {0.25f, -0.25f, 0.0f}, {-0.25f, -0.25f, 0.0f}};
    engine::Ref<InnerSwatch>* slots[] = {&cell->tlSwatch, &cell->trSwatch, &cell->brSwatch,
                                         &cell->blSwatch};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* piece = engine::GameObject::Create(
            std::string("Corner") + CORNER_SUFFIX[i], root.GetTransform());
        piece->GetTransform()->SetLocalPosition(offsets[i]);
        auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
        renderer->SetSortingOrder(sortingOrder);
        auto* swatch = piece->AddComponent<InnerSwatchSprite>();
        swatch->corner = static_cast<Corner>(i);
        swatch->swatchSet = set;
        swatch->spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
        *slots[i] = engine::Ref<InnerSwatch>(swatch);
    }
}

}  // namespace

void RegisterBoardBackgroundTemplates() {
    const auto background = MakeSet("Background", Piece("Square"));
    const auto stroke = MakeSet("Stroke", engine::Sprite{});
    engine::Resources::RegisterTemplate(BoardBackgroundCells::CELL_PREFAB_PATH,
                                        [background](engine::GameObject& root) {
                                            AddSwatchCell(root, background, BACKGROUND_ORDER);
                                        });
    engine::Resources::RegisterTemplate(
        BoardBackgroundCells::STROKE_PREFAB_PATH,
        [stroke](engine::GameObject& root) { AddSwatchCell(root, stroke, STROKE_ORDER); });
    engine::Resources::RegisterTemplate(
        GameBoardGridVisualiser::GRID_CELL_PREFAB_PATH, [](engine::GameObject& root) {
            auto* cell = root.AddComponent<BoardGridCellVisual>();
            engine::GameObject* flash =
                engine::GameObject::Create("HintFlash", root.GetTransform());
            // Just in front of the space it lies on.
            flash->GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.001f});
            auto* renderer = flash->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(
                engine::Sprite::FromTexture(std::string(SWATCH_SPRITES) + "GridCell"));
            renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            renderer->SetSortingOrder(GRID_ORDER);
            cell->_hintPingPong = engine::Ref<RenderPingPongColorAnimator>(
                flash->AddComponent<RenderPingPongColorAnimator>(
                    engine::Color{1.0f, 0.95f, 0.6f, 0.7f}, GRID_FLASH_SECONDS,
                    engine::EaseType::SineInOut));
            flash->SetActive(false);
        });
}
