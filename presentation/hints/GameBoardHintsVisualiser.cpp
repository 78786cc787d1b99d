/*
 * Puts a hint on the board and takes it down again. A Visualise call removes the previous outline,
 * remembers what it is given, turns the cells into a grid of flags for the outline and asks the
 * grid to flash them; a move also gets its davi animated. StopVisualising relies on the remembered
 * match and cell list to know which flashing to undo. Board and grid are looked up through
 * references at each use, so a part that is gone is skipped.
 */
#include "presentation/hints/GameBoardHintsVisualiser.h"

#include "board/model/BoardLayerController.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/background/GameBoardGridVisualiser.h"
#include "presentation/hints/BoardItemVisualHintAnimator.h"

namespace {

constexpr float OUTLINE_SIZE_RATIO = 1.0f;

// An absent optional equals no cell, so a match without power-ups excludes nothing from the
// wiggle.
bool Equals(IntVector2 cell, const std::optional<IntVector2>& other) {
    return other.has_value() && *other == cell;
}

}  // namespace

// Defined here because destroying the animators needs their full type, which the header only
// forward-declares.
GameBoardHintsVisualiser::GameBoardHintsVisualiser() = default;
GameBoardHintsVisualiser::~GameBoardHintsVisualiser() = default;

void GameBoardHintsVisualiser::Bind(GameBoard* gameBoard, GameBoardGridVisualiser* gridVisualiser) {
    _gameBoard.Reset(gameBoard);
    _gridVisualiser.Reset(gridVisualiser);
}

// The other methods use only the raw pointer, which must follow the owned object. Passing null
// leaves the hint without an outline.
void GameBoardHintsVisualiser::SetOwnedOutline(std::unique_ptr<IHintOutline> hintsVisualsGrid) {
    _ownedOutline = std::move(hintsVisualsGrid);
    _hintsVisualsGrid = _ownedOutline.get();
}

GameBoardGridVisualiser* GameBoardHintsVisualiser::Grid() const {
    return _gridVisualiser.Get();
}

IHintOutline::Area GameBoardHintsVisualiser::AreaOf(const std::vector<IntVector2>& cells) const {
    const GameBoard* board = _gameBoard.Get();
    const IntVector2 size = board ? board->BoardSize() : IntVector2{0, 0};
    // Without a board the size is 0 by 0, so the area is empty and every cell is dropped. On a 3
    // by 2 board, cells (1,0) and (3,0) set only area[1][0].
    IHintOutline::Area area(static_cast<std::size_t>(size.x),
                            std::vector<bool>(static_cast<std::size_t>(size.y), false));
    for (const IntVector2 cell : cells) {
        // A cell off the board is left out of the outline rather than written past it.
        if (cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y)
            area[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)] = true;
    }
    return area;
}

void GameBoardHintsVisualiser::VisualiseHintForPotentialMatch(
    const BoardItemPotentialMatch& potentialMatch) {
    Cleanup();
    // Must be set before ShakeDaviForPotentialMatch, which dereferences it unchecked.
    _currentPotentialMatch = potentialMatch;
    // A copy, so the completing cell can join the outline while the match keeps its own list.
    std::vector<IntVector2> cells = potentialMatch.indicesReadyToMatch;
    if (potentialMatch.indicesCompletingMatch)
        cells.push_back(*potentialMatch.indicesCompletingMatch);
    ShowOutline(AreaOf(cells));
    if (GameBoardGridVisualiser* grid = Grid())
        grid->HighlightHintsForPotentialMatch(potentialMatch);
    ShakeDaviForPotentialMatch();
}

void GameBoardHintsVisualiser::VisualiseListOfIndices(
    const std::vector<IntVector2>& indicesToVisualize) {
    Cleanup();
    _currentListOfIdx = indicesToVisualize;
    ShowOutline(AreaOf(indicesToVisualize));
    if (GameBoardGridVisualiser* grid = Grid())
        grid->HighlightHintsForIndices(indicesToVisualize);
}

void GameBoardHintsVisualiser::ShowOutline(const IHintOutline::Area& area) {
    GameBoard* board = _gameBoard.Get();
    if (!_hintsVisualsGrid || !board)
        return;
    // The callback holds a reference rather than the raw pointer, so a call after the board has
    // gone yields a default position.
    engine::Ref<GameBoard> boardRef(board);
    _hintsVisualsGrid->ShowCellsForArea(
        area,
        [boardRef](IntVector2 cell) {
            const GameBoard* alive = boardRef.Get();
            return alive ? alive->IndicesToWorldPosition(cell) : engine::Vector2{};
        },
        OUTLINE_SIZE_RATIO, false);
    // Over the items, so the outline is not hidden by the davi it surrounds.
    if (engine::Transform* outline = _hintsVisualsGrid->OutlineTransform())
        outline->SetParent(
            board->LayerController().GetLayerTransform(BoardLayerController::ItemLayer::Effects),
            false);
}

void GameBoardHintsVisualiser::StopVisualising() {
    Cleanup();
    // Animations are stopped before the clear destroys their animators; pointers from
    // AnimatorForDizAt end here.
    for (const auto& animator : _currentHintsAnimators)
        animator->StopAll();
    _currentHintsAnimators.clear();
    GameBoardGridVisualiser* grid = Grid();
    // The last match stays remembered: a later stop takes its flashing down again,
    // which changes nothing.
    if (_currentPotentialMatch && grid)
        grid->UnHighlightHintsForPotentialMatch(*_currentPotentialMatch);
    // Unlike the match, the list is emptied, so a second stop does not touch these cells again.
    if (!_currentListOfIdx.empty()) {
        if (grid)
            grid->UnHighlightHintsForIndices(_currentListOfIdx);
        _currentListOfIdx.clear();
    }
}

void GameBoardHintsVisualiser::Cleanup() {
    if (!_hintsVisualsGrid)
        return;
    // Brings the outline back from the board's effects layer, undoing the reparenting in
    // ShowOutline.
    if (engine::Transform* outline = _hintsVisualsGrid->OutlineTransform())
        outline->SetParent(GetTransform(), false);
    _hintsVisualsGrid->Cleanup();
}

void GameBoardHintsVisualiser::ShakeDaviForPotentialMatch() {
    const BoardItemPotentialMatch& match = *_currentPotentialMatch;
    for (const IntVector2 cell : match.indicesReadyToMatch) {
        // The diz that gets swapped away and the power-ups do not take part in
        // the wiggle: they are nudged instead, or move off the match.
        if (Equals(cell, match.indicesBlockingMatch) || Equals(cell, match.firstPowerUpIndices) ||
            Equals(cell, match.secondPowerUpIndices))
            continue;
        if (BoardItemVisualHintAnimator* animator = AnimatorForDizAt(cell))
            animator->StartWiggle();
    }
    // Two power-ups are nudged toward each other. Otherwise, even with just one, the completing
    // diz is nudged toward the blocking cell, and BumpDiz does nothing if either is absent.
    if (match.firstPowerUpIndices && match.secondPowerUpIndices) {
        BumpDiz(match.firstPowerUpIndices, match.secondPowerUpIndices);
        BumpDiz(match.secondPowerUpIndices, match.firstPowerUpIndices);
    } else {
        BumpDiz(match.indicesCompletingMatch, match.indicesBlockingMatch);
    }
}

void GameBoardHintsVisualiser::BumpDiz(std::optional<IntVector2> dizIndices,
                                       std::optional<IntVector2> targetIndices) {
    const GameBoard* board = _gameBoard.Get();
    if (!board || !dizIndices || !targetIndices)
        return;
    // Scaled to length one so the nudge gets only a direction: from (1,0) to (3,0) in world space
    // the offset is (2,0), its length 2 and the result (1,0).
    const engine::Vector3 offset = board->IndicesToWorldPosition(*targetIndices).ToVector3() -
                                   board->IndicesToWorldPosition(*dizIndices).ToVector3();
    const float length = offset.Magnitude();
    // A move onto its own cell has no way to nudge.
    if (length <= 0.0f)
        return;
    if (BoardItemVisualHintAnimator* animator = AnimatorForDizAt(*dizIndices))
        animator->StartBump(offset * (1.0f / length));
}

// Makes a new animator on each call and keeps it until StopVisualising. Null when the cell is off
// the board, holds no diz or its diz has no visual.
BoardItemVisualHintAnimator* GameBoardHintsVisualiser::AnimatorForDizAt(IntVector2 indices) {
    const GameBoard* board = _gameBoard.Get();
    const Diz* diz = board && board->IsValidIndices(indices) ? board->GetDiz(indices) : nullptr;
    BoardItemVisual* visual = diz ? diz->Visuals() : nullptr;
    if (!visual)
        return nullptr;
    _currentHintsAnimators.push_back(std::make_unique<BoardItemVisualHintAnimator>(visual));
    // Stays valid as the vector grows, since only the owning pointers move.
    return _currentHintsAnimators.back().get();
}
