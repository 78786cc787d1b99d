#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "board/rules/GameBoardGlobs.h"
#include "board/rules/IncrementalGlobSearch.h"
#include "board/rules/cascade/RestCascadeJob.h"
#include "foundation/grid/Array2D.h"
#include "foundation/grid/IntVector2.h"

class BoardItem;
class BoardItemGlob;
class BoardItemMatch;
class BoardItemMatchShape;

// What the match step of one board keeps from pass to pass: the globs, the
// matches and the lists of a pass. The step is made anew for every pass, so
// without this every pass would build them again; with it a pass allocates
// nothing of its own once the first passes have grown them. One per board
// (GameBoard::MatchCascadeScratch).
class DizMatchCascadeScratch {
public:
    DizMatchCascadeScratch();
    ~DizMatchCascadeScratch();
    DizMatchCascadeScratch(const DizMatchCascadeScratch&) = delete;
    DizMatchCascadeScratch& operator=(const DizMatchCascadeScratch&) = delete;

    // The matches of the step that holds the scratch; reused match objects.
    std::span<const std::unique_ptr<BoardItemMatch>> Matches() const {
        return {_matches.data(), _matchCount};
    }
    // Matches made so far; grows only with a pass of more matches than any before.
    std::size_t MatchSlotCount() const { return _matches.size(); }
    bool InUse() const { return _inUse; }

private:
    friend class DizMatchCascade;

    // Kept from pass to pass: it knows which globs of the last pass fitted no
    // shape, and so which need no shape test again.
    IncrementalGlobSearch _globSearch;
    std::vector<std::unique_ptr<BoardItemMatch>> _matches;
    std::size_t _matchCount = 0;
    // The shape test's output list; its buffer changes places with the
    // matches' lists, so neither is ever made anew.
    std::vector<BoardItem*> _foundItems;
    std::vector<BoardItem*> _brokenDavi;
    std::vector<BoardItem*> _spreadWork;
    bool _inUse = false;
};

// The match step of a cascade pass: on a board where nothing travels it finds
// every match at once, spreads grass and soil from the matched davi, hits each
// match's davi with the match as attacker and creates the power-ups the shapes
// award. DidTrigger tells whether anything matched.
//
// The step works in its board's scratch, which it holds while it lives, so its
// matches stay valid for as long as the step does.
class DizMatchCascade : public RestCascadeJob {
public:
    static constexpr const char* INCREMENTAL_SEARCH_DISAGREES_MESSAGE =
        "The match step's glob search disagrees with the whole-board search.";

    DizMatchCascade(GameBoard* inGameBoard, RestCascades* inRestCascades);
    ~DizMatchCascade() override;
    DizMatchCascade(const DizMatchCascade&) = delete;
    DizMatchCascade& operator=(const DizMatchCascade&) = delete;

    void Work() override;
    // Finds the matches of the whole board into AllMatches.
    void TestEntireGameboardForMatchCascade();
    void CreateMatch(std::vector<BoardItem*> inItemsForMatch, const BoardItemMatchShape& shape);

    std::span<const std::unique_ptr<BoardItemMatch>> AllMatches() const {
        return _scratch->Matches();
    }

    // The shape test (see GameBoardMatchUtilities, which these forward to).
    static bool IsGlobShapeCompatible(std::vector<BoardItem*>& outList, const BoardItemGlob& glob,
                                      const BoardItemMatchShape& shape);
    static bool IsGlobMatchWorthy(std::vector<BoardItem*>& outList, const BoardItemGlob& glob,
                                  const Array2D<bool>& shapeBoolMatrix, int numberOfDaviInShape);
    static bool AddBreakablesViaGlobAndMatchShapeBoolMatrix(std::vector<BoardItem*>& outList,
                                                            const BoardItemGlob& glob,
                                                            IntVector2 globOrigin,
                                                            const Array2D<bool>& shapeBoolMatrix,
                                                            int numberOfDaviInShape);
    static bool CanItemBeMatched(const BoardItem* curBoardItem, const BoardItem* originItem);
    // The globs, in order, that some shape of PaintedBoardMatches fits.
    static std::vector<const BoardItemGlob*> GetMatchWorthyGlobs(const GameBoardGlobs& globs);

private:
    // Debug builds compare every pass with a whole-board search: the same
    // globs, and no glob passed over that some shape fits.
    void CheckAgainstWholeBoardSearch() const;
    // A found match whose davi were all hit already in this attack phase would
    // hit nothing and only ask for another pass, forever.
    static bool HitsNothingNew(const std::vector<BoardItem*>& items);
    void SpreadFromMatchedDavi();
    void HitMatch(BoardItemMatch& match);

    // The board's scratch, or this step's own when another step of the same
    // board still holds it (or there is no board).
    DizMatchCascadeScratch* _scratch;
    std::unique_ptr<DizMatchCascadeScratch> _ownScratch;
};
