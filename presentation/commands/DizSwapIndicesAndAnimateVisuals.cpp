#include "presentation/commands/DizSwapIndicesAndAnimateVisuals.h"

#include <memory>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/rules/turn/DizOnBoardHandle.h"
#include "commands/core/ParallelCommand.h"
#include "commands/tween/ZestCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/AccessorTween.h"

using KeloDesignPatterns::Command::ParallelCommand;

namespace {

// Moves a swapped diz's object to where the other one stood, but only while
// that diz is still on the board: a diz broken during the swap goes back to its
// pool and may come out again as a new diz elsewhere, which the rest of the
// move must not drag away from its cell.
class SwappedDizZestMoveTo : public ZestCommand<engine::Vector3> {
public:
    SwappedDizZestMoveTo(Diz* diz, const engine::Vector3& to, float duration, float delay) {
        engine::Transform* transform = diz->GetTransform();
        engine::TweenTarget<engine::Vector3> target{
            diz->GetGameObject(), [transform] { return transform->Position(); },
            [transform, handle = DizOnBoardHandle(diz)](const engine::Vector3& position) {
                if (handle.Get())
                    transform->SetPosition(position);
            },
            "Transform"};
        auto tween = std::make_shared<engine::AccessorTween<engine::Vector3>>(std::move(target), to,
                                                                              duration);
        tween->SetDelay(delay);
        tween->SetEase(engine::EaseType::SineOut);
        SetupTween(std::move(tween));
    }
};

}  // namespace

DizSwapIndicesAndAnimateVisuals::DizSwapIndicesAndAnimateVisuals(GameBoard* inGameBoard,
                                                                 Diz* inDizToSwapA,
                                                                 Diz* inDizToSwapB)
    : _gameBoard(inGameBoard), _dizToSwapA(inDizToSwapA), _dizToSwapB(inDizToSwapB) {}

void DizSwapIndicesAndAnimateVisuals::WillExecute() {
    GameBoard* board = _gameBoard.Get();
    Diz* dizA = _dizToSwapA.Get();
    Diz* dizB = _dizToSwapB.Get();
    if (!board || !dizA || !dizB || dizA == dizB) {
        engine::Log::Error(CANNOT_SWAP_MESSAGE);
        return;
    }
    const engine::Vector3 positionA = dizA->GetTransform()->Position();
    const engine::Vector3 positionB = dizB->GetTransform()->Position();
    board->SwapDizIndices(dizA, dizB->CurrentIndices(), false);

    auto moves = engine::MakePooled<ParallelCommand>();
    moves->AddCommand(
        engine::MakePooled<SwappedDizZestMoveTo>(dizA, positionB, MOVE_A_DURATION, 0.0f));
    moves->AddCommand(
        engine::MakePooled<SwappedDizZestMoveTo>(dizB, positionA, MOVE_B_DURATION, MOVE_B_DELAY));
    AddCommand(moves);
}
