/*
 * Replaces randomly chosen davi with new ones in staggered, independent chains. At the start
 * WillExecute picks the cells, settles every colour and adds one chain per cell. The chains run in
 * parallel, and each waits for its turn before ReplaceOneDiz checks the cell and builds its own
 * steps. The board can change during those waits, so the cell is checked again before the old diz
 * is removed and before the new one is made.
 */
#include "board/rules/boosters/ReplaceDaviOfTypeWithDaviOfType.h"

#include <algorithm>

#include "board/level/DizDescriptor.h"
#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/CreateDizAtIndices.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Random.h"

using KeloDesignPatterns::Command::SerialCommand;
using KeloDesignPatterns::Command::WaitCommand;

namespace {

// The cell still holds the diz that was chosen there, as the kind it was.
bool IsStillInPlace(const GameBoard* board, const Diz* diz, IntVector2 cell, BoardItemType type) {
    // The diz and the grid must both agree, since either alone can be out of date once a diz has
    // moved or gone back to its pool. The cell is validated before the grid is asked for it.
    return board && diz && diz->OnGameBoard() == board && diz->CurrentIndices() == cell &&
           diz->GetBoardItemType() == type && board->IsValidIndices(cell) &&
           board->GetDiz(cell) == diz;
}

// One cell's replacement, built when it starts (after its turn's wait) so that
// a diz that left its cell meanwhile is neither shrunk nor recycled.
class ReplaceOneDiz : public SerialCommand {
public:
    // The diz must not be null. Its cell and kind are noted now, before the wait, as the state
    // that later checks compare against.
    ReplaceOneDiz(GameBoard* board, Diz* diz, DizDescriptor newDiz)
        : _board(board),
          _diz(diz),
          _cell(diz->CurrentIndices()),
          _oldType(diz->GetBoardItemType()),
          _newDiz(std::move(newDiz)) {}

protected:
    // The steps take 0.1 + 0.05 + 0.1 = 0.25 seconds in all. When the diz has already left, no
    // step is added and the cell stays as it is.
    void WillExecute() override {
        if (!IsInPlace())
            return;
        AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
            _diz->GetGameObject(), engine::Vector3::Zero(),
            ReplaceDaviOfTypeWithDaviOfType::_SCALE_DURATION, engine::EaseType::Linear));
        AddAction([this] { RemoveOldDiz(); });
        AddCommand(engine::MakePooled<WaitCommand>(
            ReplaceDaviOfTypeWithDaviOfType::_DELAY_BEFORE_REPLACING_DIZ));
        AddAction([this] { CreateNewDiz(); });
        AddCommand(engine::MakePooled<WaitCommand>(
            ReplaceDaviOfTypeWithDaviOfType::_DELAY_AFTER_REPLACING_DIZ));
    }

private:
    bool IsInPlace() const { return IsStillInPlace(_board.Get(), _diz.Get(), _cell, _oldType); }

    void RemoveOldDiz() {
        // Checked again: the shrink took a while.
        if (!IsInPlace())
            return;
        // CreateNewDiz relies on this flag: without it, a cell emptied by something else during
        // the shrink would be filled here too.
        _removed = true;
        _diz->ClearIndicesAndRecylce();
    }

    void CreateNewDiz() {
        // The cell was empty for 0.05 seconds, in which another diz may have been put there; that
        // one stays.
        GameBoard* board = _board.Get();
        // Only into the cell this replacement emptied, and only while it is empty.
        if (!_removed || !board || board->GetDiz(_cell))
            return;
        CreateDizAtIndices(board, _cell, _newDiz, false).Work();
    }

    engine::Ref<GameBoard> _board;
    engine::Ref<Diz> _diz;
    IntVector2 _cell;
    BoardItemType _oldType;
    DizDescriptor _newDiz;
    bool _removed = false;
};

}  // namespace

ReplaceDaviOfTypeWithDaviOfType::ReplaceDaviOfTypeWithDaviOfType(
    GameBoard* inGameBoard, int inNumberOfDaviToReplace, BoardItemType inTargetDizType,
    BoardItemType inNewDizType, DizColor inNewDizColor, float delayBetweenDavi,
    bool inIsUsingColorVariety)
    : _gameBoard(inGameBoard),
      _numberOfDaviToReplace(inNumberOfDaviToReplace),
      _targetDizType(inTargetDizType),
      _newDizType(inNewDizType),
      _newDizColor(inNewDizColor),
      _delayBetweenDavi(delayBetweenDavi),
      _isUsingColorVariety(inIsUsingColorVariety) {}

// Draws at random instead of listing the matching cells, so the result can fall short even when
// enough davi exist. Asked for 3 with only 2 matching cells on the board, it uses up all 100 draws
// and returns at most 2. A count of zero or less returns at once without touching the random
// source.
ReplaceDaviOfTypeWithDaviOfType::Placement ReplaceDaviOfTypeWithDaviOfType::GetPlacementForDavi()
    const {
    Placement placement;
    const GameBoard* board = _gameBoard.Get();
    if (!board)
        return placement;
    const IntVector2 size = board->BoardSize();
    int draws = 0;
    while (draws < MAX_PLACEMENT_DRAWS &&
           static_cast<int>(placement.size()) < _numberOfDaviToReplace) {
        const int x = engine::Random::Range(0, size.x);
        const int y = engine::Random::Range(0, size.y);
        // Counted before the checks, so that misses and repeats also use up draws and the loop is
        // sure to end.
        ++draws;
        const IntVector2 cell{x, y};
        if (!board->IsValidIndices(cell))
            continue;
        const Diz* diz = board->GetDiz(cell);
        if (!diz || !AreTypesCompatible(diz->GetBoardItemType(), _targetDizType))
            continue;
        // The same cell can be drawn twice, and a second entry would start two chains on one diz.
        const bool placed = std::any_of(placement.begin(), placement.end(),
                                        [&](const auto& entry) { return entry.first == cell; });
        if (!placed)
            placement.emplace_back(cell, _newDizType);
    }
    return placement;
}

// The cases are tried from the plainest: None keeps the old colour, a real colour is used as it
// is, and only ALL_COLORS goes on to the variety setting. With variety and four different colours
// in the list, the first four davi all differ and the fifth refills the pool.
DizColor ReplaceDaviOfTypeWithDaviOfType::ChooseColor(const Diz* oldDiz,
                                                      const std::vector<DizColor>& fullList,
                                                      std::vector<DizColor>& pool) const {
    if (_newDizColor == DizColor::None)
        return oldDiz ? oldDiz->GetDizColor() : DizColor::None;
    if (_newDizColor != DizColor::ALL_COLORS)
        return _newDizColor;
    if (!_isUsingColorVariety) {
        // A classic diz needs a real colour: ALL_COLORS on it would match
        // every colour. The diz draws one of the level's when it is made.
        return AreTypesCompatible(_newDizType, BoardItemType::ClassicDiz) ? DizColor::Random
                                                                          : DizColor::ALL_COLORS;
    }
    if (pool.empty())
        pool = fullList;
    // Still empty after the refill means that the level offers no colours, so the old diz's colour
    // is kept.
    if (pool.empty())
        return oldDiz ? oldDiz->GetDizColor() : DizColor::None;
    const int index = engine::Random::Range(0, static_cast<int>(pool.size()));
    const DizColor color = pool[static_cast<std::size_t>(index)];
    // Taking the colour out is what prevents a repeat before the next refill.
    pool.erase(pool.begin() + index);
    return color;
}

std::shared_ptr<SerialCommand> ReplaceDaviOfTypeWithDaviOfType::MakeReplacement(
    Diz* oldDiz, BoardItemType newType, DizColor color, int order) const {
    auto replacement = engine::MakePooled<SerialCommand>();
    // All chains start together, so the wait is counted from the start of the whole command: with
    // a delay of 0.2, order 3 begins after 0.6 seconds.
    replacement->AddCommand(
        engine::MakePooled<WaitCommand>(_delayBetweenDavi * static_cast<float>(order)));
    replacement->AddCommand(
        engine::MakePooled<ReplaceOneDiz>(_gameBoard.Get(), oldDiz, DizDescriptor(newType, color)));
    return replacement;
}

void ReplaceDaviOfTypeWithDaviOfType::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    if (!board)
        return;
    const std::vector<DizColor> fullList = board->CurrentAvailableColorOptions();
    // One pool serves the whole loop; a new one for each diz would let colours repeat early.
    std::vector<DizColor> pool = fullList;
    int order = 0;
    for (const auto& [cell, newType] : GetPlacementForDavi()) {
        Diz* oldDiz = board->GetDiz(cell);
        const DizColor color = ChooseColor(oldDiz, fullList, pool);
        // ReplaceOneDiz reads the diz in its constructor, so a null must not get through. The
        // order still goes up, which leaves that turn's gap in the timing.
        if (oldDiz)
            AddCommand(MakeReplacement(oldDiz, newType, color, order));
        ++order;
    }
}
