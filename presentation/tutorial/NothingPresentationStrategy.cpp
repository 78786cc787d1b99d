#include "presentation/tutorial/NothingPresentationStrategy.h"

#include <memory>

#include "commands/core/SimpleCommand.h"
#include "commands/queue/WaitCommand.h"
#include "engine/core/BlockPool.h"
#include "engine/input/PointerInput.h"
#include "foundation/routines/CoroutineRunner.h"
#include "presentation/tutorial/ITutorialDialogue.h"

using KeloDesignPatterns::Command::WaitCommand;
using KeloUtilities::CoroutineRunner;

NothingPresentationStrategy::NothingPresentationStrategy() = default;

NothingPresentationStrategy::~NothingPresentationStrategy() {
    // Dropped from inside Exit, the tap routine or the timer is the caller: the routine
    // stopped already and the timer's last command ends by itself.
    if (HasExited())
        return;
    _detectClickCoroutine.Stop();
    _cmdQueue.CancelAndClearCommands();
}

void NothingPresentationStrategy::PrepareForExit() {
    CoroutineRunner* runner = CoroutineRunner::Instance();
    if (!runner)
        return;
    _detectClickCoroutine = runner->StartRoutine(DetectClickRoutine(this));
    _cmdQueue.AddCommand(engine::MakePooled<WaitCommand>(STEP_DURATION));
    _cmdQueue.AddCommand(engine::MakePooled<KeloDesignPatterns::Command::SimpleCommand>(
        [this] { ExitOperations(); }));
    _cmdQueue.StartProcessingCommands();
    // The detection's look in this frame: a tap that came with the window's arrival
    // counts. Last, since the step may end (and this strategy go) here.
    if (engine::PointerInput::IsPrimaryDownThisFrame())
        OnTapped();
}

bool NothingPresentationStrategy::IsDetectingTap() const {
    return _detectClickCoroutine.IsValid() && !_detectClickCoroutine.IsDone();
}

engine::Routine NothingPresentationStrategy::DetectClickRoutine(NothingPresentationStrategy* self) {
    // PrepareForExit looks at the frame the detection starts in; this, at every later one.
    do {
        co_await engine::NextFrame{};
    } while (!engine::PointerInput::IsPrimaryDownThisFrame());
    // The strategy may be gone when this returns: nothing of it is touched after.
    self->OnTapped();
}

void NothingPresentationStrategy::OnTapped() {
    _cmdQueue.CancelAndClearCommands();
    ExitOperations();
}

void NothingPresentationStrategy::ExitOperations() {
    if (!CoroutineRunner::InScene() || !_detectClickCoroutine.IsValid() || HasExited())
        return;
    _detectClickCoroutine.Stop();
    ExitTutorialStepInputMode();
    Window().AnimateWindowOut();
    Window().AnimateOverlayOut();
    ExitStep();
}
