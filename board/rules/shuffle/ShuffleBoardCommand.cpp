/*
 * Plays the shuffle as two staggered waves: the marked davi pop out at their old places, then pop
 * in at their new ones. WillExecute queues the sound, the pop-outs and an action that adds the
 * pop-ins when its turn comes. The davi are held as Refs across that gap, so one that has gone in
 * the meantime can be recognised. The first wave runs from left to right, the second from right to
 * left.
 */
#include "board/rules/shuffle/ShuffleBoardCommand.h"

#include <algorithm>
#include <memory>

#include "board/model/Diz.h"
#include "board/model/GameBoard.h"
#include "board/model/GameBoardItemPicker.h"
#include "commands/core/ParallelCommand.h"
#include "commands/queue/WaitCommand.h"
#include "commands/tween/GameObjectZestMoveTo.h"
#include "commands/tween/GameObjectZestScaleTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/ClassicDizVisual.h"

namespace Cmd = KeloDesignPatterns::Command;

ShuffleBoardCommand::ShuffleBoardCommand(GameBoard* gameBoard,
                                         std::function<void()> playShuffleSound)
    : _board(gameBoard), _playShuffleSound(std::move(playShuffleSound)) {}

// A pop is a wait, a rise and a settling, the last two moving and scaling together. With a lift of
// 0.5, an item at height 2 goes out by way of 2.5 to 1.5 and shrinks to nothing; coming in, it
// rises to 2.5 and ends at 2 in full size.
Cmd::CommandPtr ShuffleBoardCommand::GetAnimCmd(engine::GameObject* item, float delay, bool isOut) {
    auto pop = engine::MakePooled<Cmd::SerialCommand>();
    pop->AddCommand(engine::MakePooled<Cmd::WaitCommand>(delay));
    // Without a scene object the wait alone is returned, so the caller still gets a command it can
    // add to its group.
    if (!item)
        return pop;
    // The position is read when the command is built, not when it plays, so the item must already
    // stand in its proper place.
    const engine::Vector3 stood = item->GetTransform()->Position();
    const engine::Vector3 lift{0.0f, POP_LIFT, 0.0f};
    auto up = engine::MakePooled<Cmd::ParallelCommand>();
    up->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(item, stood + lift, POP_STEP_DURATION,
                                                            engine::EaseType::SineOut));
    up->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        item, engine::Vector3{POP_SCALE, POP_SCALE, POP_SCALE}, POP_STEP_DURATION,
        engine::EaseType::SineOut));
    auto settle = engine::MakePooled<Cmd::ParallelCommand>();
    settle->AddCommand(engine::MakePooled<GameObjectZestMoveTo>(
        item, isOut ? stood - lift : stood, POP_STEP_DURATION, engine::EaseType::ExpoOut));
    settle->AddCommand(engine::MakePooled<GameObjectZestScaleTo>(
        item, isOut ? engine::Vector3::Zero() : engine::Vector3::One(), POP_STEP_DURATION,
        engine::EaseType::ExpoOut));
    pop->AddCommand(up);
    pop->AddCommand(settle);
    return pop;
}

namespace {

engine::GameObject* VisualObjectOf(const Diz* diz) {
    BoardItemVisual* visual = diz ? diz->Visuals() : nullptr;
    return visual ? visual->GetGameObject() : nullptr;
}

}  // namespace

void ShuffleBoardCommand::WillExecute() {
    _daviToShuffle.clear();
    if (GameBoard* board = _board.Get()) {
        board->ItemPicker().ForeachDiz([this](Diz& diz) {
            if (diz.NeedShuffleToIndices())
                _daviToShuffle.emplace_back(&diz);
        });
    }
    // The sound is queued before the check for an empty list, so it plays even when no diz moves.
    // The action holds its own copy of the callback.
    AddAction([sound = _playShuffleSound] {
        if (sound)
            sound();
    });
    if (_daviToShuffle.empty())
        return;
    AddCommand(BuildPopOuts());
    // The pop-ins are built only once the pop-outs are over, from where the
    // davi stand then.
    AddAction([this] { AddPopIns(); });
}

Cmd::CommandPtr ShuffleBoardCommand::BuildPopOuts() {
    // The scene objects still stand at their old cells.
    std::stable_sort(_daviToShuffle.begin(), _daviToShuffle.end(),
                     [](const engine::Ref<Diz>& a, const engine::Ref<Diz>& b) {
                         return a->GetTransform()->Position().x < b->GetTransform()->Position().x;
                     });
    auto popOuts = engine::MakePooled<Cmd::ParallelCommand>();
    // Each diz waits one delay longer than the one before it: the first starts at once, the third
    // after two delays.
    for (std::size_t k = 0; k < _daviToShuffle.size(); ++k)
        popOuts->AddCommand(GetAnimCmd(VisualObjectOf(_daviToShuffle[k].Get()),
                                       static_cast<float>(k) * _DELAY_BETWEEN_ANIMS, true));
    return popOuts;
}

void ShuffleBoardCommand::AddPopIns() {
    // A diz that left the board meanwhile has nothing to pop.
    std::erase_if(_daviToShuffle, [](const engine::Ref<Diz>& diz) { return !diz.Get(); });
    // The sort has to follow the removal of empty Refs, because its comparison goes through them
    // without a null test.
    std::stable_sort(_daviToShuffle.begin(), _daviToShuffle.end(),
                     [](const engine::Ref<Diz>& a, const engine::Ref<Diz>& b) {
                         return a->CurrentIndices().x < b->CurrentIndices().x;
                     });
    auto popIns = engine::MakePooled<Cmd::ParallelCommand>();
    int k = 0;
    // Walking backwards brings the rightmost diz in first. Of three davi, the last in the list
    // waits for nothing and the first waits two delays.
    for (auto it = _daviToShuffle.rbegin(); it != _daviToShuffle.rend(); ++it, ++k) {
        Diz* diz = it->Get();
        // The pop-out left the object below its old place. Snapping must come before GetAnimCmd,
        // which takes the object's current position as the place to settle.
        diz->SnapItemToPosition();
        // A diz repainted by the shuffle shows its new colour as it comes back.
        if (auto* visual = dynamic_cast<ClassicDizVisual*>(diz->Visuals()))
            visual->SetDizColor(diz->GetDizColor());
        popIns->AddCommand(
            GetAnimCmd(VisualObjectOf(diz), static_cast<float>(k) * _DELAY_BETWEEN_ANIMS, false));
    }
    AddCommand(popIns);
}
