/*
 * Builds the level's board in four steps, each relying on the one before. The cells are filled
 * first, then accidental matches are repainted, then the shuffle deals with what the repaint could
 * not solve, and the items are told last, when colours and places are final. The repaint steps
 * share _globs and _matchWorthyGlobs, which are filled anew on every pass.
 */
#include "board/rules/population/PopulateGameBoardViaLevelData.h"

#include "board/level/LevelData.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "board/rules/BoardItemGlob.h"
#include "board/rules/CreateBoardSpaceAtIndices.h"
#include "board/rules/CreateDizAtIndices.h"
#include "board/rules/CreateTileAtIndices.h"
#include "board/rules/GameBoardMatchUtilities.h"
#include "board/rules/PaintedBoardMatches.h"
#include "board/rules/shuffle/ShuffleJob.h"
#include "engine/core/Log.h"
#include "foundation/extensions/CollectionsExtensions.h"

PopulateGameBoardViaLevelData::PopulateGameBoardViaLevelData(GameBoard* inGameBoard,
                                                             const LevelData& inLevelData)
    : _gameBoard(inGameBoard), _levelData(&inLevelData) {}

void PopulateGameBoardViaLevelData::Work() {
    if (!_gameBoard.Get())
        return;
    CreateBoardItemCommands();
    RemoveRandomlyPaintedMatches();
    ShuffleUntilPlayable();
    AnnounceBoardPopulated();
}

void PopulateGameBoardViaLevelData::CreateBoardItemCommands() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    for (int x = 0; x < _levelData->Width(); ++x) {
        for (int y = 0; y < _levelData->Height(); ++y) {
            const BoardCell& cell = _levelData->GetCell(x, y);
            CreateBoardSpaceAtIndices(board, {x, y}, cell.space).Work();
            // None marks a cell without a diz, and the tile has its own test, so a cell may hold
            // both, one or neither.
            if (cell.diz.boardItemType != BoardItemType::None)
                CreateDizAtIndices(board, {x, y}, cell.diz, false).Work();
            if (cell.tile.boardItemType != BoardItemType::None)
                CreateTileAtIndices(board, {x, y}, cell.tile).Work();
        }
    }
}

void PopulateGameBoardViaLevelData::RemoveRandomlyPaintedMatches() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    while (true) {
        // Searched again on each pass, because new colours can complete a match with neighbours
        // that had none.
        _globs.SearchWholeBoard(board);
        GameBoardMatchUtilities::GetMatchWorthyGlobs(_globs, PaintedBoardMatches::GetAllShapes(),
                                                     _matchWorthyGlobs);
        if (_matchWorthyGlobs.empty())
            return;
        for (const BoardItemGlob* glob : _matchWorthyGlobs)
            RepaintRandomDaviOf(*glob);
        // The limit is tested after a repaint: with 100 allowed, up to 101 repaints run, and the
        // board is not searched after the last. A match may therefore remain for the shuffle to
        // deal with.
        if (currentRepaintCount >= maxRepaintCount)
            return;
        ++currentRepaintCount;
    }
}

void PopulateGameBoardViaLevelData::RepaintRandomDaviOf(const BoardItemGlob& glob) {
    const auto& options = _gameBoard.Get()->CurrentAvailableColorOptions();
    // Without options a draw would give no colour at all: the diz keeps its own.
    if (options.empty())
        return;
    for (BoardItem* item : glob.ItemsWithinGlob()) {
        auto* diz = dynamic_cast<Diz*>(item);
        // A match made only of fixed colours is left unchanged and found again until the passes
        // run out. The draw can also return the colour the diz already has, which is another
        // reason for repeating.
        if (diz && diz->DataDescriptor().color == DizColor::Random)
            diz->SetDizColor(KeloUtilities::CollectionsExtensions::RandomElement(options));
    }
}

void PopulateGameBoardViaLevelData::ShuffleUntilPlayable() {
    GameBoard* board = _gameBoard.Get();
    // A failure is only logged; Work goes on and announces the board as it is.
    if (!ShuffleJob::ShuffleWithRepaintFallback(board, &ShuffleJob::HasMoveAndNoMatch, false))
        engine::Log::Warning(
            "The board of the level offers no move however its davi are "
            "arranged or painted.");
}

void PopulateGameBoardViaLevelData::AnnounceBoardPopulated() {
    // Relies on Work having checked the board.
    _gameBoard.Get()->ItemPicker().ForeachBoardItem(
        [](BoardItem& item) { item.OnBoardPopulated(); });
}
