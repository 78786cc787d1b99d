#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/rules/BoardItemPotentialMatch.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/hints/IHintOutline.h"

class BoardItemVisualHintAnimator;
class GameBoard;
class GameBoardGridVisualiser;

// Draws one hint on its board: the outline round the cells of a move, the
// flashing of the grid cells under them, the wiggle of the davi that would
// match and the nudge of the diz to be moved toward its partner. It can also
// outline any list of cells without animation (the tutorial's pointers).
//
// Every Visualise call takes the last outline down first; the animators and the
// grid flashing only go with StopVisualising.
class GameBoardHintsVisualiser : public engine::Behaviour {
public:
    // The board and its grid; the grid may be missing (a board without one), and
    // its flashing is then left out of the hint.
    void Bind(GameBoard* gameBoard, GameBoardGridVisualiser* gridVisualiser);
    // What draws the outline; it must live as long as the visualiser (a component
    // of the board template). Without one the hint has no outline.
    void SetOutline(IHintOutline* hintsVisualsGrid) { _hintsVisualsGrid = hintsVisualsGrid; }
    // The same with an outline the visualiser keeps.
    void SetOwnedOutline(std::unique_ptr<IHintOutline> hintsVisualsGrid);
    IHintOutline* Outline() const { return _hintsVisualsGrid; }

    void VisualiseHintForPotentialMatch(const BoardItemPotentialMatch& potentialMatch);
    void VisualiseListOfIndices(const std::vector<IntVector2>& indicesToVisualize);
    void StopVisualising();
    // Takes the outline down only.
    void Cleanup();

    // The animators started for what is shown.
    const std::vector<std::unique_ptr<BoardItemVisualHintAnimator>>& CurrentHintsAnimators() const {
        return _currentHintsAnimators;
    }
    GameBoardHintsVisualiser();
    ~GameBoardHintsVisualiser() override;

private:
    void ShowOutline(const IHintOutline::Area& area);
    // True at each listed cell of the board.
    IHintOutline::Area AreaOf(const std::vector<IntVector2>& cells) const;
    void ShakeDaviForPotentialMatch();
    void BumpDiz(std::optional<IntVector2> dizIndices, std::optional<IntVector2> targetIndices);
    BoardItemVisualHintAnimator* AnimatorForDizAt(IntVector2 indices);
    GameBoardGridVisualiser* Grid() const;

    IHintOutline* _hintsVisualsGrid = nullptr;
    std::unique_ptr<IHintOutline> _ownedOutline;
    engine::Ref<GameBoardGridVisualiser> _gridVisualiser;
    engine::Ref<GameBoard> _gameBoard;
    std::vector<std::unique_ptr<BoardItemVisualHintAnimator>> _currentHintsAnimators;
    std::optional<BoardItemPotentialMatch> _currentPotentialMatch;
    std::vector<IntVector2> _currentListOfIdx;
};
