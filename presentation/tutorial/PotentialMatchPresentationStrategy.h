#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/rules/BoardItemPotentialMatch.h"
#include "foundation/grid/IntVector2.h"
#include "presentation/tutorial/TutorialPresentationStrategy.h"

class NothingPresentationStrategy;

// A step that asks for one move: it shows a potential match that lies wholly within
// the step's cells, lets the player touch only the diz to move and its destination, and
// ends once the turn that follows has completed: the hint goes, the window and overlay
// go out, and the window exits when the board is still.
//
// Of the matches within the cells, the one with the most davi ready to match is shown;
// of equals, the last the board's search lists.
//
// Cells that hold no such match (a gap, a cell off the board, davi that make nothing)
// would leave the player nothing to do and the step no end: that is reported as a
// handled problem with NO_MATCH_MESSAGE, and the step ends as a spoken step (a tap or
// the timer) instead.
class PotentialMatchPresentationStrategy : public TutorialPresentationStrategy {
public:
    static constexpr const char* NO_MATCH_MESSAGE =
        "There's problem with highLightIndices in this tutorialData";

    PotentialMatchPresentationStrategy();
    ~PotentialMatchPresentationStrategy() override;

    void EnterTutorialStepInputMode() override;
    void ExitTutorialStepInputMode() override;
    void PrepareForExit() override;

    // The last of the largest by ready cells; none for an empty list.
    static std::optional<BoardItemPotentialMatch> ChooseMatch(
        const std::vector<BoardItemPotentialMatch>& matches);

    // The match shown; none before entering or when the step fell back.
    const std::optional<BoardItemPotentialMatch>& ShownMatch() const { return _shownMatch; }
    const std::vector<IntVector2>& IdxBlockList() const { return _idxBlockList; }
    // The step's cells were unusable, and it runs as a spoken step.
    bool FellBack() const { return _fallback != nullptr; }

protected:
    void OnTurnCompleted();
    // Reports the unusable cells and hands the step to a spoken step's ending.
    void FallBackToSpokenStep();
    // Hands the board's input manager the block list.
    void ApplyBlockList();

    std::vector<IntVector2> _idxBlockList;

private:
    std::optional<BoardItemPotentialMatch> _shownMatch;
    std::unique_ptr<NothingPresentationStrategy> _fallback;
};
