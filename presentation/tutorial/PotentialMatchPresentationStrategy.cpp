/*
 * Offers the player a single move and waits for the turn it causes. Entering searches the step's
 * cells for a match, shows the chosen one and blocks the other occupied cells. When none is found,
 * a spoken step built on the same window and move takes over the ending, so PrepareForExit arms
 * either that step or the turn subscription, never both.
 */
#include "presentation/tutorial/PotentialMatchPresentationStrategy.h"

#include "board/input/GameBoardInputManager.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "engine/core/Exceptions.h"
#include "foundation/logging/ErrorReporter.h"
#include "presentation/hints/GameBoardHintsVisualiser.h"
#include "presentation/tutorial/ITutorialDialogue.h"
#include "presentation/tutorial/NothingPresentationStrategy.h"

PotentialMatchPresentationStrategy::PotentialMatchPresentationStrategy() = default;

PotentialMatchPresentationStrategy::~PotentialMatchPresentationStrategy() = default;

std::optional<BoardItemPotentialMatch> PotentialMatchPresentationStrategy::ChooseMatch(
    const std::vector<BoardItemPotentialMatch>& matches) {
    if (matches.empty())
        return std::nullopt;
    const BoardItemPotentialMatch* selected = &matches.front();
    for (const BoardItemPotentialMatch& match : matches) {
        // The comparison lets equals replace the current choice: for ready counts of 3, 4 and 4
        // the third match is returned. The first match compared with itself changes nothing.
        if (match.indicesReadyToMatch.size() >= selected->indicesReadyToMatch.size())
            selected = &match;
    }
    return *selected;
}

void PotentialMatchPresentationStrategy::EnterTutorialStepInputMode() {
    SetInputMode(GameInputMode::TutorialMode);
    std::vector<BoardItemPotentialMatch> matches;
    if (GameBoard* board = Board())
        GameBoardMatchUtilities::GetGameBoardPotentialMatches(board, matches,
                                                              _move.highLightIndices);
    _shownMatch = ChooseMatch(matches);
    // Nothing has been outlined or blocked yet, so the spoken step's simpler exit has nothing to
    // undo.
    if (!_shownMatch) {
        FallBackToSpokenStep();
        return;
    }
    if (GameBoardHintsVisualiser* hints = HintsVisualiser())
        hints->VisualiseHintForPotentialMatch(*_shownMatch);
    // Both cells are optional. An empty optional equals no cell, so a missing one simply leaves
    // nothing extra open to touch.
    const std::optional<IntVector2> blocking = _shownMatch->indicesBlockingMatch;
    const std::optional<IntVector2> completing = _shownMatch->indicesCompletingMatch;
    _idxBlockList = CellsOfBoardItemsExcept(
        [&](IntVector2 cell) { return cell == blocking || cell == completing; });
    ApplyBlockList();
}

void PotentialMatchPresentationStrategy::ApplyBlockList() {
    if (GameBoardInputManager* input = BoardInputManager())
        input->SetIdxBlockList(_idxBlockList);
}

void PotentialMatchPresentationStrategy::FallBackToSpokenStep() {
    ErrorReporter::LogHandledException(engine::InvalidOperationException(NO_MATCH_MESSAGE));
    // The spoken step is owned here and goes with this strategy, even when its own ending makes
    // the window drop both. Only its ending is used: its EnterTutorialStepInputMode is not called.
    _fallback = std::make_unique<NothingPresentationStrategy>();
    _fallback->Init(Window(), _move);
    // Input stays in the tutorial mode without a block list: no cell takes a touch.
}

void PotentialMatchPresentationStrategy::PrepareForExit() {
    if (_fallback) {
        _fallback->PrepareForExit();
        return;
    }
    SubscribeToNextTurnComplete([this] { OnTurnCompleted(); });
}

// The virtual exit runs first, so a subclass withdraws its own input limits too before the window
// leaves. The wait for a still board comes last because it may end the step.
void PotentialMatchPresentationStrategy::OnTurnCompleted() {
    ExitTutorialStepInputMode();
    Window().AnimateWindowOut();
    Window().AnimateOverlayOut();
    ExitWhenBoardIsStill();
}

void PotentialMatchPresentationStrategy::ExitTutorialStepInputMode() {
    if (GameBoardHintsVisualiser* hints = HintsVisualiser())
        hints->StopVisualising();
    if (GameBoardInputManager* input = BoardInputManager())
        input->SetIdxBlockList(std::nullopt);
    SetInputMode(GameInputMode::LockedMode);
}
