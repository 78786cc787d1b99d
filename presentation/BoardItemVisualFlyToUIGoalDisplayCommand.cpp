#include "presentation/BoardItemVisualFlyToUIGoalDisplayCommand.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "board/model/BoardItem.h"
#include "board/model/GameBoard.h"
#include "commands/effects/GameObjectZestSplineTo.h"
#include "engine/core/BlockPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/BoardItemVisual.h"
#include "presentation/BoardItemVisualShrinkCommand.h"

namespace {

float Lerp01(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

BoardItemVisualFlyToUIGoalDisplayCommand::BoardItemVisualFlyToUIGoalDisplayCommand(
    GameBoard* gameBoard, BoardItemVisual* boardItemVisual)
    : _gameboard(gameBoard), _boardItemVisual(boardItemVisual) {
    const BoardItem* item = boardItemVisual ? boardItemVisual->OnBoardItem() : nullptr;
    if (!gameBoard || !item)
        return;
    _itemColumn = item->CurrentIndices().x;
    _itemRow = item->CurrentIndices().y;
    _goalDisplays = gameBoard->VisualServices().GoalDisplays();
    _targetUIGoalDisplay =
        gameBoard->VisualServices().FindGoalDisplay(item->GetBoardItemType(), item->GetDizColor());
    IGoalDisplayTarget* target = LiveTarget();
    if (!target)
        return;
    _willFlyToGoal = true;
    boardItemVisual->stopAutoRecycle = true;
    _targetUIGoalDisplayWorldPos = target->GoalDisplayWorldPosition(_targetUIGoalDisplay.index);
    _durationOfFlight = BASE_FLIGHT_DURATION +
                        FLIGHT_DURATION_PER_CELL * static_cast<float>(GetDistanceFromMiddleLeft());
    _startCurveAxis = GetStartCurveAxis();
}

IGoalDisplayTarget* BoardItemVisualFlyToUIGoalDisplayCommand::LiveTarget() const {
    IGoalDisplayTarget* target = _goalDisplays.Get();
    return target && _targetUIGoalDisplay && target->HasGoalDisplay(_targetUIGoalDisplay.index)
               ? target
               : nullptr;
}

int BoardItemVisualFlyToUIGoalDisplayCommand::GetDistanceFromMiddleLeft() const {
    const GameBoard* board = _gameboard.Get();
    const int middleRow = board ? board->BoardSize().y / 2 : 0;
    return std::abs(_itemColumn) + std::abs(_itemRow - middleRow);
}

engine::Vector3 BoardItemVisualFlyToUIGoalDisplayCommand::GetStartCurveAxis() const {
    const GameBoard* board = _gameboard.Get();
    const IntVector2 size = board ? board->BoardSize() : IntVector2{1, 1};
    const float width = static_cast<float>(std::max(size.x, 1));
    const float height = static_cast<float>(std::max(size.y, 1));
    return {Lerp01(1.25f, 0.25f, static_cast<float>(_itemColumn) / width),
            Lerp01(1.0f, -1.0f, static_cast<float>(_itemRow) / height), -1.0f};
}

bool BoardItemVisualFlyToUIGoalDisplayCommand::Flies() const {
    return _willFlyToGoal && LiveTarget() && _boardItemVisual.Get();
}

void BoardItemVisualFlyToUIGoalDisplayCommand::Execute() {
    if (!Flies()) {
        Shrink();
        return;
    }
    // What an action child would do, in its guard, before the command ends.
    std::shared_ptr<KeloDesignPatterns::Command::Command> keepAlive = shared_from_this();
    engine::Guarded("BoardItemVisualFlyToUIGoalDisplayCommand", [this] { BeginFlight(); });
    OnComplete();
}

void BoardItemVisualFlyToUIGoalDisplayCommand::Shrink() {
    // A display gone since the break was queued: the item shrinks instead, and
    // its removal queue recycles it as any other.
    BoardItemVisual* visual = _boardItemVisual.Get();
    if (visual)
        visual->stopAutoRecycle = false;
    auto shrink = engine::MakePooled<BoardItemVisualShrinkCommand>(visual);
    _shrink = shrink;
    // However the shrink ends, this command completes, as a serial around it
    // would. The entries are added and taken together: one holding this
    // command until the shrink has ended is enough.
    const auto id = KeloDesignPatterns::Command::HandlerId::Of<
        &BoardItemVisualFlyToUIGoalDisplayCommand::OnShrinkEnded>(this);
    std::shared_ptr<KeloDesignPatterns::Command::Command> self = shared_from_this();
    // A shrink that will never end (the application shutting down) gives this
    // command up too, as a serial would.
    auto ended = [this](KeloDesignPatterns::Command::Command&) { OnShrinkEnded(); };
    auto abandoned = [this] { Abandon(); };
    shrink->CompleteEvent().Add(id, ended, abandoned, std::move(self));
    shrink->CanceledEvent().Add(id, ended, abandoned);
    if (!engine::Guarded("BoardItemVisualShrinkCommand", [&] { shrink->Execute(); }))
        shrink->Cancel();
}

void BoardItemVisualFlyToUIGoalDisplayCommand::OnShrinkEnded() {
    _shrink.reset();
    OnComplete();
}

void BoardItemVisualFlyToUIGoalDisplayCommand::BeginFlight() {
    BoardItemVisual* visual = _boardItemVisual.Get();
    if (!visual)
        return;
    visual->SetIsFlyingToGoal(true);
    if (engine::SpriteRenderer* sprite = visual->DisplaySprite()) {
        _restingSortingOrder = sprite->SortingOrder();
        sprite->SetSortingOrder(FLYING_SORTING_ORDER);
    }
    engine::Transform* transform = visual->GetTransform();
    engine::Vector3 start = transform->Position();
    start.z = _targetUIGoalDisplayWorldPos.z;
    transform->SetPosition(start);
    // Not waited: the phase goes on while the item is on its way. The visual
    // holds this command until it lands (or is cleared away); the flight only
    // points back at it, so nothing keeps itself alive.
    auto self =
        std::static_pointer_cast<BoardItemVisualFlyToUIGoalDisplayCommand>(shared_from_this());
    std::weak_ptr<BoardItemVisualFlyToUIGoalDisplayCommand> weakSelf = self;
    _flight = engine::MakePooled<GameObjectZestSplineTo>(
        visual->GetGameObject(), _targetUIGoalDisplayWorldPos, _durationOfFlight, _startCurveAxis,
        engine::Vector3::Zero(), CURVE_MAGNITUDE, engine::EaseType::SineInOut, 0.0f, false,
        [weakSelf] {
            if (auto command = weakSelf.lock())
                command->FlyAnimationDone();
        });
    visual->SetFlightToGoal(self);
    _flight->Execute();
}

void BoardItemVisualFlyToUIGoalDisplayCommand::Cancel() {
    // The shrink's entries may hold the last reference to this command.
    std::shared_ptr<KeloDesignPatterns::Command::Command> keepAlive = weak_from_this().lock();
    if (auto flight = std::exchange(_flight, nullptr))
        flight->Cancel();
    // Stopped without telling this command: it raises its own cancel below.
    if (std::shared_ptr<KeloDesignPatterns::Command::Command> shrink =
            std::exchange(_shrink, {}).lock()) {
        shrink->ClearEvents();
        shrink->Cancel();
    }
    SerialCommand::Cancel();
}

void BoardItemVisualFlyToUIGoalDisplayCommand::FlyAnimationDone() {
    BoardItemVisual* visual = _boardItemVisual.Get();
    // A visual recycled mid-flight (the board torn down) has already gone home.
    if (!visual || !visual->IsFlyingToGoal())
        return;
    // Held by the visual until now: keep this command alive to the end.
    auto self = shared_from_this();
    _flight.reset();
    visual->SetIsFlyingToGoal(false);
    visual->SetFlightToGoal(nullptr);
    // Back to the order it rests at in its layer, so the pooled visual draws
    // where its kind belongs when it is used again.
    if (engine::SpriteRenderer* sprite = visual->DisplaySprite())
        sprite->SetSortingOrder(_restingSortingOrder);
    visual->Recycle();
    if (IGoalDisplayTarget* target = LiveTarget())
        target->DecrementValue(_targetUIGoalDisplay.index, _targetUIGoalDisplay.amount);
}
