#pragma once

#include <functional>
#include <vector>

#include "board/model/DizColor.h"
#include "board/rules/GameBoardGlobs.h"
#include "commands/queue/IJob.h"
#include "engine/core/Ref.h"

class BoardItemGlob;
class Diz;
class GameBoard;

// The way out of a board that no shuffle can save (too few davi of a colour,
// walls of held davi): the movable classic davi take new colours until the
// condition holds. Each try paints every one of them from the board's colour
// options, then repaints the davi of any ready match, as a new board is
// painted, up to MAX_MATCH_REPAINT_PASSES times, and tests the condition.
// After MAX_REPAINT_TRIES failed tries every diz gets its colour back and the
// job reports failure: the caller then ends the game rather than shuffle on.
//
// Only the classic davi that the shuffle would move are repainted: held davi,
// tiles and the other kinds keep what they are. Animated, each repainted diz
// is marked for its shuffle move and its visual keeps showing the old colour,
// so the ShuffleBoardCommand reveals the new one as it pops the diz back in.
class RepaintDaviForPossibleMove : public KeloDesignPatterns::Command::IJob {
public:
    using SuccessCondition = std::function<bool(GameBoard&)>;

    static constexpr int MAX_REPAINT_TRIES = 20;
    static constexpr int MAX_MATCH_REPAINT_PASSES = 100;

    RepaintDaviForPossibleMove(GameBoard* gameBoard, SuccessCondition successCondition,
                               bool animated);

    void Work() override;

    // The classic davi of the board the shuffle would move, in board order.
    static void GetRepaintableDavi(GameBoard* gameBoard, std::vector<Diz*>& outDavi);

    bool Succeeded() const { return _succeeded; }
    // Whole-board paints made; 0 when the condition held from the start.
    int TriesMade() const { return _triesMade; }

private:
    void PaintAll();
    void RepaintReadyMatches();
    bool IsRepaintable(const Diz* diz) const;
    void RestoreColors();
    void HoldOldColorsUntilPopIn();

    engine::Ref<GameBoard> _gameBoard;
    SuccessCondition _successCondition;
    bool _isAnimated;
    bool _succeeded = false;
    int _triesMade = 0;
    std::vector<Diz*> _davi;
    std::vector<DizColor> _originalColors;
    GameBoardGlobs _globs;
    std::vector<const BoardItemGlob*> _matchWorthyGlobs;
};
