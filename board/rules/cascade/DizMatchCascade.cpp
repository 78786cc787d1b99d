/*
 * Runs the match step of a cascade pass in a fixed order: find the matches, spread grass and soil
 * from their davi, then hit each match and create its power-up before turning to the next. Globs,
 * match objects and lists live in a scratch that the step marks as in use from its constructor to
 * its destructor. TestEntireGameboardForMatchCascade fills it through CreateMatch, and the later
 * stages read the matches back through AllMatches. The static shape tests at the end only forward
 * to GameBoardMatchUtilities.
 */
#include "board/rules/cascade/DizMatchCascade.h"

#include <algorithm>
#include <span>
#include <utility>

#include "board/model/BoardItem.h"
#include "board/model/BoardItemType.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/BoardItemMatch.h"
#include "board/rules/BoardItemMatchShape.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/HitBoardItemViaAttacker.h"
#include "board/rules/PaintedBoardMatches.h"
#include "board/rules/spreading/RecursiveSpreadSpreadableViaBrokenDavi.h"
#include "engine/core/Log.h"
#include "presentation/BIVAnimationPhaseManager.h"

namespace {

// The shape test's output list and the matches' lists change places from pass
// to pass, so any of them may next hold the largest match: each is made with
// room for the davi of the largest shape.
std::vector<BoardItem*> ListWithRoomForAnyShape(std::span<const BoardItemMatchShape> shapes) {
    // Shapes of 3, 4 and 5 davi give room for 5; with no shapes this stays 0 and nothing is
    // reserved.
    int largest = 0;
    for (const BoardItemMatchShape& shape : shapes)
        largest = std::max(largest, shape.TotalDaviInShape());
    std::vector<BoardItem*> list;
    list.reserve(static_cast<std::size_t>(largest));
    return list;
}

}  // namespace

// Defined here because the header only forward-declares BoardItemMatch, and destroying the list of
// unique_ptr needs the full type.
DizMatchCascadeScratch::DizMatchCascadeScratch() = default;
DizMatchCascadeScratch::~DizMatchCascadeScratch() = default;

DizMatchCascade::DizMatchCascade(GameBoard* inGameBoard, RestCascades* inRestCascades)
    : RestCascadeJob(inGameBoard, inRestCascades) {
    DizMatchCascadeScratch* boardScratch =
        inGameBoard ? &inGameBoard->MatchCascadeScratch() : nullptr;
    // A second step on the same board gets its own scratch, so it can't overwrite the first one's
    // matches; its glob search then starts without anything kept from earlier passes.
    if (!boardScratch || boardScratch->_inUse) {
        _ownScratch = std::make_unique<DizMatchCascadeScratch>();
        boardScratch = _ownScratch.get();
    }
    _scratch = boardScratch;
    _scratch->_inUse = true;
    // Only the count goes back to zero. The match objects stay in their slots for CreateMatch to
    // reuse, and Matches() shows just the first _matchCount of them.
    _scratch->_matchCount = 0;
}

DizMatchCascade::~DizMatchCascade() {
    // This body runs before the members are destroyed, so _scratch still points to a live object
    // even when it is _ownScratch. When it is the board's scratch, the board must outlive the
    // step.
    _scratch->_inUse = false;
}

void DizMatchCascade::Work() {
    if (!_gameBoard || _gameBoard->HasTravelingDavi())
        return;
    TestEntireGameboardForMatchCascade();
    if (_scratch->_matchCount == 0)
        return;
    // Soil and grass spread before any matched diz is hit, while every one of
    // them still stands in its cell.
    SpreadFromMatchedDavi();
    for (const std::unique_ptr<BoardItemMatch>& match : AllMatches()) {
        // The cast gives null for a missing origin as well as for one that is no Diz; such a match
        // is neither hit nor asked for a power-up.
        if (!dynamic_cast<Diz*>(match->OriginItem()))
            continue;
        HitMatch(*match);
        // The power-up is in place before the next match is hit.
        match->CreatePowerUpIfNeeded();
    }
    if (DidTrigger())
        _gameBoard->ResetItemsOnDeckCounters();
}

void DizMatchCascade::TestEntireGameboardForMatchCascade() {
    // Checked again because this method is public and can be called without Work.
    if (!_gameBoard)
        return;
    DizMatchCascadeScratch& scratch = *_scratch;
    IncrementalGlobSearch& search = scratch._globSearch;
    search.Search(*_gameBoard);
#ifndef NDEBUG
    // Runs before the loop below records new results, so it checks the very misfits that this pass
    // is about to skip.
    CheckAgainstWholeBoardSearch();
#endif
    const std::vector<BoardItemMatchShape>& shapes = PaintedBoardMatches::GetAllShapes();
    if (scratch._foundItems.capacity() == 0)
        scratch._foundItems = ListWithRoomForAnyShape(shapes);
    // Every match is found before any diz is hit; a glob gives at most one.
    const std::span<const BoardItemGlob> globs = search.Globs();
    for (std::size_t i = 0; i < globs.size(); ++i) {
        if (search.KnownToFitNoShape(i))
            continue;
        bool fitted = false;
        // The order of the shapes decides: the first that fits ends the search, even when its davi
        // were all hit already and no match is made.
        for (const BoardItemMatchShape& shape : shapes) {
            scratch._foundItems.clear();
            if (!IsGlobShapeCompatible(scratch._foundItems, globs[i], shape))
                continue;
            fitted = true;
            // The move leaves _foundItems without its buffer; CreateMatch puts a spare one back
            // before it returns, so the next glob has a list with room.
            if (!HitsNothingNew(scratch._foundItems))
                CreateMatch(std::move(scratch._foundItems), shape);
            break;
        }
        // Records whether a shape fitted, not whether a match was made: a glob dropped by
        // HitsNothingNew must not be remembered as a misfit.
        search.RecordShapeTest(i, fitted);
    }
}

void DizMatchCascade::CheckAgainstWholeBoardSearch() const {
    const GameBoardGlobs whole(_gameBoard);
    const IncrementalGlobSearch& search = _scratch->_globSearch;
    const std::span<const BoardItemGlob> kept = search.Globs();
    // Unequal sizes stop the loop before it starts, so no index runs past the shorter list. A
    // difference is only logged; the pass goes on with the incremental result.
    bool same = kept.size() == whole.GlobsOnBoard().size();
    for (std::size_t i = 0; same && i < kept.size(); ++i) {
        const BoardItemGlob& glob = whole.GlobsOnBoard()[i];
        same = kept[i].OriginItem() == glob.OriginItem() &&
               kept[i].ItemsWithinGlob() == glob.ItemsWithinGlob() &&
               !(search.KnownToFitNoShape(i) &&
                 GameBoardMatchUtilities::FindFirstCompatibleShape(
                     nullptr, glob, PaintedBoardMatches::GetAllShapes()));
    }
    if (!same)
        engine::Log::Error(INCREMENTAL_SEARCH_DISAGREES_MESSAGE);
}

bool DizMatchCascade::HitsNothingNew(const std::vector<BoardItem*>& items) {
    // One davi not yet hit is enough to keep the match; an empty list counts as nothing new.
    for (const BoardItem* item : items) {
        if (!item->AlreadyHitThisCascade())
            return false;
    }
    return true;
}

void DizMatchCascade::CreateMatch(std::vector<BoardItem*> inItemsForMatch,
                                  const BoardItemMatchShape& shape) {
    SetDidTrigger(true);
    DizMatchCascadeScratch& scratch = *_scratch;
    // With 3 slots and a count of 1, the next match reuses slot 1; a slot is added only when the
    // count reaches 3. A new slot starts with an empty list that has room, because that buffer
    // becomes the spare below.
    if (scratch._matchCount == scratch._matches.size())
        scratch._matches.push_back(std::make_unique<BoardItemMatch>(
            _gameBoard, ListWithRoomForAnyShape(PaintedBoardMatches::GetAllShapes()), shape));
    BoardItemMatch& match = *scratch._matches[scratch._matchCount++];
    // The slot's old list becomes the next output list of the shape test.
    std::vector<BoardItem*> spare = std::move(match.itemsForMatch);
    // The old buffer must be taken out before this assignment, which replaces the slot's list.
    match = BoardItemMatch(_gameBoard, std::move(inItemsForMatch), shape);
    spare.clear();
    scratch._foundItems = std::move(spare);
    // The origin is chosen now, while every matched diz is still on the board.
    match.SetMatchOriginViaMoveIndex();
    for (BoardItem* item : match.ItemsForMatch())
        item->MarkItemForRemoval();
}

void DizMatchCascade::SpreadFromMatchedDavi() {
    DizMatchCascadeScratch& scratch = *_scratch;
    std::vector<BoardItem*>& broken = scratch._brokenDavi;
    broken.clear();
    for (const std::unique_ptr<BoardItemMatch>& match : AllMatches()) {
        for (BoardItem* item : match->ItemsForMatch()) {
            if (::AreTypesCompatible(item->GetBoardItemType(), BoardItemType::ALL_DAVI))
                broken.push_back(item);
        }
    }
    // Both spreads start from the same broken davi and share one work list, which works because
    // the first finishes before the second is made.
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType::Grass, _gameBoard, broken, nullptr,
                                           scratch._spreadWork)
        .Work();
    RecursiveSpreadSpreadableViaBrokenDavi(SpreadableType::Soil, _gameBoard, broken, nullptr,
                                           scratch._spreadWork)
        .Work();
}

void DizMatchCascade::HitMatch(BoardItemMatch& match) {
    // Every match plays in a removal phase of its own.
    _gameBoard->PhaseManager().CreateNewAnimationPhaseIfNeeded(
        BoardItemVisualAnimationPhase::PhaseType::RemovalMatch);
    // One hit scratch is lent to each hit of the match in turn.
    HitScratch& hitScratch = _gameBoard->RulesHitScratch();
    for (BoardItem* item : match.ItemsForMatch())
        HitBoardItemViaAttacker(_gameBoard, item, &match, AttackType::Undefined, false, &hitScratch)
            .Work();
}

bool DizMatchCascade::IsGlobShapeCompatible(std::vector<BoardItem*>& outList,
                                            const BoardItemGlob& glob,
                                            const BoardItemMatchShape& shape) {
    // The utility takes a pointer because its list is optional; callers here always supply one.
    return GameBoardMatchUtilities::IsGlobShapeCompatible(&outList, glob, shape);
}

bool DizMatchCascade::IsGlobMatchWorthy(std::vector<BoardItem*>& outList, const BoardItemGlob& glob,
                                        const Array2D<bool>& shapeBoolMatrix,
                                        int numberOfDaviInShape) {
    return GameBoardMatchUtilities::IsGlobMatchWorthy(&outList, glob, shapeBoolMatrix,
                                                      numberOfDaviInShape);
}

bool DizMatchCascade::AddBreakablesViaGlobAndMatchShapeBoolMatrix(
    std::vector<BoardItem*>& outList, const BoardItemGlob& glob, IntVector2 globOrigin,
    const Array2D<bool>& shapeBoolMatrix, int numberOfDaviInShape) {
    return GameBoardMatchUtilities::AddBreakablesViaGlobAndMatchShapeBoolMatrix(
        &outList, glob, globOrigin, shapeBoolMatrix, numberOfDaviInShape);
}

bool DizMatchCascade::CanItemBeMatched(const BoardItem* curBoardItem, const BoardItem* originItem) {
    return GameBoardMatchUtilities::CanItemBeMatched(curBoardItem, originItem);
}

std::vector<const BoardItemGlob*> DizMatchCascade::GetMatchWorthyGlobs(
    const GameBoardGlobs& globs) {
    return GameBoardMatchUtilities::GetMatchWorthyGlobs(globs);
}
