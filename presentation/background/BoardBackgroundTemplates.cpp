/*
 * Builds the swatch sets of the board's background and registers four cell templates: background,
 * stroke, hint outline and grid flash. Three of the templates go through AddSwatchCell, which puts
 * a cell component on the root and four corner pieces on children; the grid cell has a single
 * flash child instead. Corners are numbered 0 to 3 as top left, top right, bottom right, bottom
 * left. The suffixes, offsets, record lists and slot lists all follow that numbering, so a change
 * of order must be made in all of them together.
 */
#include "presentation/background/BoardBackgroundTemplates.h"

#include <memory>
#include <string>

#include "commands/motion/RenderPingPongColorAnimator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/background/BoardBackgroundCells.h"
#include "presentation/background/BoardGridCellVisual.h"
#include "presentation/background/GameBoardGridVisualiser.h"
#include "presentation/swatches/HighlightableInnerSwatchSprite.h"
#include "presentation/swatches/HintsSwatchCell.h"
#include "presentation/swatches/InnerOuterSwatchSet.h"
#include "presentation/swatches/InnerSwatchSet.h"
#include "presentation/swatches/InnerSwatchSprite.h"
#include "presentation/swatches/SwatchCell.h"
#include "presentation/swatches/SwatchGrid.h"

namespace {

using Corner = SwatchSet::SwatchCorner;

// The trailing slash is needed, because piece names are appended to it directly.
constexpr const char* SWATCH_SPRITES = "Sprites/Board/Swatches/";
// Corner pieces are drawn at twice the board's resolution: a quarter cell is 100 px.
constexpr float SWATCH_PIXELS_PER_UNIT = 200.0f;
// Under the spaces: the panel, then its stroke; the grid's flash lies on the spaces.
constexpr int BACKGROUND_ORDER = -2;
constexpr int STROKE_ORDER = -1;
constexpr int GRID_ORDER = 0;
// Also given to the hint outline's colour animators, so the outline and the grid cells flash with
// the same timing.
constexpr float GRID_FLASH_SECONDS = 0.6f;
// A hint's outline lies over the items it surrounds, under the board's effects.
constexpr int HINT_OUTLINE_ORDER = 3;
// The outline's resting colour, set on its renderers; the flash colour below goes to their
// animators.
const engine::Color HINT_OUTLINE_COLOUR{1.0f, 1.0f, 1.0f, 0.85f};
const engine::Color HINT_OUTLINE_FLASH{1.0f, 0.86f, 0.32f, 1.0f};

const char* CORNER_SUFFIX[] = {"TL", "TR", "BR", "BL"};

engine::Sprite Piece(const std::string& name) {
    return engine::Sprite::FromTexture(SWATCH_SPRITES + name, SWATCH_PIXELS_PER_UNIT);
}

// The suffix follows the name directly: "HintTop" with corner 2 loads
// "Sprites/Board/Swatches/HintTopBR", so each family needs one picture per corner under that
// naming.
engine::Sprite CornerPiece(const std::string& name, int corner) {
    return Piece(name + CORNER_SUFFIX[corner]);
}

// A hole's quarter draws what lies within reach of its board neighbours: both edges
// (an L), one edge, or only the diagonal (a rounded outer corner); a board cell's
// quarter draws `boardPiece` whatever surrounds it.
SwatchSet::CornerSprites HoleRecord(const std::string& family, int corner) {
    // fullTexture and noTexture are not assigned here and keep the record's defaults.
    SwatchSet::CornerSprites r;
    r.outerCornerTexture = CornerPiece(family + "L", corner);
    r.nextEdgeFromStraightTexture = CornerPiece(family + "Top", corner);
    // The pictures do not depend on whether the edge runs on from a straight or from a corner, so
    // both cases share one sprite; the previous edge is treated likewise.
    r.nextEdgeFromCornerTexture = r.nextEdgeFromStraightTexture;
    r.previousEdgeIntoStraightTexture = CornerPiece(family + "Left", corner);
    r.previousEdgeIntoCornerTexture = r.previousEdgeIntoStraightTexture;
    r.innerCornerTexture = CornerPiece(family + "Dot", corner);
    return r;
}

// All eight cases get the same sprite, so whichever one the neighbours select, the result is the
// same.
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
    // The outer records serve the unfilled cells, which are the board's own once the mask is
    // inverted.
    set->topLeftOuterSprites = BoardRecord(boardPiece);
    set->topRightOuterSprites = BoardRecord(boardPiece);
    set->bottomRightOuterSprites = BoardRecord(boardPiece);
    set->bottomLeftOuterSprites = BoardRecord(boardPiece);
    return set;
}

// An eight-sprite set whose four corner records are filled by `fill(record, corner)`.
template <typename Fill>
std::shared_ptr<const SwatchSet> MakeInnerSet(Fill fill) {
    auto set = std::make_shared<InnerSwatchSet>();
    // Pointers into the new set, in corner order, let one callable fill the four records in place.
    // This has to happen before the return, after which callers hold the set as const.
    SwatchSet::CornerSprites* records[] = {&set->topLeftSprites, &set->topRightSprites,
                                           &set->bottomRightSprites, &set->bottomLeftSprites};
    for (int corner = 0; corner < 4; ++corner)
        fill(*records[corner], corner);
    return set;
}

// The hinted cells are the filled ones: a piece draws the outline's band where its
// corner meets an unhinted neighbour and nothing in the middle of the hinted area.
std::shared_ptr<const SwatchSet> MakeHintOutlineSet() {
    // fullTexture is left unassigned, unlike in the mask set below; that is what keeps the middle
    // of the hinted area free of the outline.
    return MakeInnerSet([](SwatchSet::CornerSprites& r, int corner) {
        r.outerCornerTexture = CornerPiece("HintOuter", corner);
        r.nextEdgeFromStraightTexture = CornerPiece("HintTop", corner);
        r.nextEdgeFromCornerTexture = r.nextEdgeFromStraightTexture;
        r.previousEdgeIntoStraightTexture = CornerPiece("HintLeft", corner);
        r.previousEdgeIntoCornerTexture = r.previousEdgeIntoStraightTexture;
        r.innerCornerTexture = CornerPiece("HintInner", corner);
    });
}

// The tutorial's cut-out of the hinted area: whole quarters, rounded like the outline.
std::shared_ptr<const SwatchSet> MakeHintMaskSet() {
    return MakeInnerSet([](SwatchSet::CornerSprites& r, int corner) {
        // Every case where the quarter has a filled neighbour beside it gets the same plain
        // square, so the cut-out has no seams inside the hinted area. The square needs no corner
        // suffix.
        r.innerCornerTexture = r.previousEdgeIntoStraightTexture = r.previousEdgeIntoCornerTexture =
            r.nextEdgeFromStraightTexture = r.nextEdgeFromCornerTexture = r.fullTexture =
                Piece("Square");
        r.outerCornerTexture = CornerPiece("HintMaskRound", corner);
    });
}

const engine::Vector3 CORNER_OFFSETS[] = {
    {-0.25f, 0.25f, 0.0f}, {0.25f, 0.25f, 0.0f}, {0.25f, -0.25f, 0.0f}, {-0.25f, -0.25f, 0.0f}};

// One corner piece of type TSwatch on its own child, drawing from `set`.
template <typename TSwatch>
TSwatch* AddCornerPiece(engine::GameObject& root, const std::string& name, int corner,
                        const std::shared_ptr<const SwatchSet>& set, int sortingOrder) {
    // Names come out as "CornerTL" or "TutorialHighlightBR", so the two layers of a hint cell stay
    // distinct under one root.
    engine::GameObject* piece =
        engine::GameObject::Create(name + CORNER_SUFFIX[corner], root.GetTransform());
    piece->GetTransform()->SetLocalPosition(CORNER_OFFSETS[corner]);
    auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingOrder(sortingOrder);
    auto* swatch = piece->AddComponent<TSwatch>();
    // The cast relies on SwatchCorner numbering its values 0 to 3 in the same order as
    // CORNER_SUFFIX.
    swatch->corner = static_cast<Corner>(corner);
    swatch->swatchSet = set;
    swatch->spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
    return swatch;
}

template <typename TCell>
TCell* AddSwatchCell(engine::GameObject& root, const std::shared_ptr<const SwatchSet>& set,
                     int sortingOrder) {
    auto* cell = root.AddComponent<TCell>();
    // TCell must have these four swatch references; listing them in corner order makes slot i
    // receive the piece built for corner i.
    engine::Ref<InnerSwatch>* slots[] = {&cell->tlSwatch, &cell->trSwatch, &cell->brSwatch,
                                         &cell->blSwatch};
    for (int i = 0; i < 4; ++i)
        *slots[i] = AddCornerPiece<InnerSwatchSprite>(root, "Corner", i, set, sortingOrder);
    return cell;
}

void BuildHintOutlineCell(engine::GameObject& root, const std::shared_ptr<const SwatchSet>& outline,
                          const std::shared_ptr<const SwatchSet>& mask) {
    auto* cell = AddSwatchCell<HintsSwatchCell>(root, outline, HINT_OUTLINE_ORDER);
    // AddSwatchCell has just filled these four references, so they can be followed without a null
    // test. The list is in corner order, and so are the animators appended from it.
    for (const engine::Ref<InnerSwatch>& corner :
         {cell->tlSwatch, cell->trSwatch, cell->brSwatch, cell->blSwatch}) {
        engine::GameObject* piece = corner->GetGameObject();
        piece->GetComponent<engine::SpriteRenderer>()->SetColor(HINT_OUTLINE_COLOUR);
        cell->_cornerColorAnimator.emplace_back(piece->AddComponent<RenderPingPongColorAnimator>(
            HINT_OUTLINE_FLASH, GRID_FLASH_SECONDS, engine::EaseType::SineInOut));
    }
    engine::Ref<HighlightableInnerSwatchSprite>* highlights[] = {
        &cell->_tlTutorialHighlightSwatch, &cell->_trTutorialHighlightSwatch,
        &cell->_brTutorialHighlightSwatch, &cell->_blTutorialHighlightSwatch};
    for (int i = 0; i < 4; ++i) {
        // Uses the same offsets as the outline pieces, so each mask quarter covers exactly the
        // quarter its outline piece is drawn on.
        auto* highlight = AddCornerPiece<HighlightableInnerSwatchSprite>(
            root, "TutorialHighlight", i, mask, HINT_OUTLINE_ORDER);
        highlight->GetGameObject()->AddComponent<engine::SpriteMask>();
        // The mask pieces start switched off, while the outline pieces on the same root stay
        // active.
        highlight->GetGameObject()->SetActive(false);
        *highlights[i] = highlight;
    }
}

}  // namespace

void RegisterBoardBackgroundTemplates() {
    const auto background = MakeSet("Background", Piece("Square"));
    // With an empty sprite as board piece, the stroke has pictures only in the holes' quarters,
    // along the board's edge.
    const auto stroke = MakeSet("Stroke", engine::Sprite{});
    // The sets are captured by value as shared pointers: they outlive this function, and the cells
    // built from one template share one set instead of loading their own.
    engine::Resources::RegisterTemplate(
        BoardBackgroundCells::CELL_PREFAB_PATH, [background](engine::GameObject& root) {
            AddSwatchCell<SwatchCell>(root, background, BACKGROUND_ORDER);
        });
    engine::Resources::RegisterTemplate(BoardBackgroundCells::STROKE_PREFAB_PATH,
                                        [stroke](engine::GameObject& root) {
                                            AddSwatchCell<SwatchCell>(root, stroke, STROKE_ORDER);
                                        });
    const auto outline = MakeHintOutlineSet();
    const auto mask = MakeHintMaskSet();
    engine::Resources::RegisterTemplate(
        SwatchGrid::CELL_PREFAB_PATH,
        [outline, mask](engine::GameObject& root) { BuildHintOutlineCell(root, outline, mask); });
    engine::Resources::RegisterTemplate(
        GameBoardGridVisualiser::GRID_CELL_PREFAB_PATH, [](engine::GameObject& root) {
            auto* cell = root.AddComponent<BoardGridCellVisual>();
            // The flash sits on its own child, so BoardGridCellVisual can switch it on and off
            // while the cell's root stays active.
            engine::GameObject* flash =
                engine::GameObject::Create("HintFlash", root.GetTransform());
            // Just in front of the space it lies on.
            flash->GetTransform()->SetLocalPosition({0.0f, 0.0f, -0.001f});
            auto* renderer = flash->AddComponent<engine::SpriteRenderer>();
            renderer->SetSprite(
                engine::Sprite::FromTexture(std::string(SWATCH_SPRITES) + "GridCell"));
            // Alpha 0 makes the flash invisible at rest; the animator below is given a pale yellow
            // at alpha 0.7.
            renderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
            renderer->SetSortingOrder(GRID_ORDER);
            cell->_hintPingPong = engine::Ref<RenderPingPongColorAnimator>(
                flash->AddComponent<RenderPingPongColorAnimator>(
                    engine::Color{1.0f, 0.95f, 0.6f, 0.7f}, GRID_FLASH_SECONDS,
                    engine::EaseType::SineInOut));
            // Off until TurnOnHintsVisuals activates it.
            flash->SetActive(false);
        });
}
