/*
 * Drives frames over a flat list of behaviours, draining queues of delayed calls and destroys at
 * fixed points in between. One global pointer names the running instance, and behaviours add and
 * remove themselves through it. Callbacks can change the behaviour list while a loop walks it by
 * index, so a removed entry is only nulled and the list is compacted at the end of the frame.
 * Queue entries carry lifetime tokens, which tell whether an object is still there before anything
 * is done for it.
 */
#include "engine/core/Application.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

namespace {
Application* g_current = nullptr;
// One slot per FrameStage value. The enum's values index _stages directly, so a new stage needs
// this raised too.
constexpr std::size_t STAGE_COUNT = 5;
}  // namespace

struct Application::PendingInvoke {
    std::function<void()> action;
    double due;
    long long startFrame;
    // Null when no owner was given; the call then depends on time and frame alone.
    std::shared_ptr<const Lifetime> owner;
};

struct Application::PendingDestroy {
    Object* object;
    std::shared_ptr<const Lifetime> lifetime;
    double due;
};

Application::Application(ApplicationSettings settings)
    : _settings(std::move(settings)),
      _routines(std::make_unique<RoutineScheduler>()),
      _stages(STAGE_COUNT) {
    // Throwing here leaves the running instance current: a constructor that throws never gets its
    // destructor run.
    if (g_current)
        throw InvalidOperationException("An Application is already running.");
    if (!_settings.clock)
        _settings.clock = std::make_shared<SteadyClock>();
    g_current = this;
    Time::Reset();
}

Application::~Application() {
    _quitting = true;
    // g_current stays set until the end, because a behaviour destroyed during this teardown
    // unregisters and stops its routines through it.
    SceneManager::Reset();
    _routines->StopEverything();
    _invokes.clear();
    _destroys.clear();
    g_current = nullptr;
}

Application* Application::Current() {
    return g_current;
}

Application& Application::Require() {
    if (!g_current)
        throw InvalidOperationException("No Application is running.");
    return *g_current;
}

void Application::RunFrame(double unscaledDelta) {
    _inFrame = true;
    Time::BeginFrame(unscaledDelta);
    RunStage(FrameStage::PollEvents);
    RunStage(FrameStage::Pointer);
    RunStarts();
    RunUpdates(false);
    _routines->Tick();
    RunInvokes();
    RunStage(FrameStage::Tweens);
    RunUpdates(true);
    RunDestroys();
    SceneManager::ProcessPending();
    // Second sweep for destroys queued while scenes changed, so that those already due are handled
    // before Render.
    RunDestroys();
    RunStage(FrameStage::Render);
    _routines->TickEndOfFrame();
    RunStage(FrameStage::EndOfFrame);
    CompactBehaviours();
    _inFrame = false;
    // Raised once the frame is complete, and only once, since _quitting stays set.
    if (_quitRequested && !_quitting) {
        _quitting = true;
        Guarded("Quitting", [this] { _quittingEvent.Raise(); });
    }
}

void Application::Step(double seconds) {
    if (auto* manual = dynamic_cast<ManualClock*>(_settings.clock.get()))
        manual->Advance(seconds);
    RunFrame(seconds);
}

void Application::AdvanceTo(double seconds, double frame) {
    // Guard against a frame too short to make progress.
    if (frame <= 0)
        frame = 1.0 / 60.0;
    // The tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which must
    // count as 1.0 or an extra frame would run.
    while (Time::ElapsedTimeAsDouble() + 1e-9 < seconds)
        Step(frame);
}

void Application::StepFrames(int count, double frame) {
    for (int i = 0; i < count; ++i)
        Step(frame);
}

EventHandle Application::AddFrameSystem(FrameStage stage, std::function<void()> step) {
    return _stages.at(static_cast<std::size_t>(stage)).Add(std::move(step));
}

void Application::RemoveFrameSystem(FrameStage stage, EventHandle handle) {
    _stages.at(static_cast<std::size_t>(stage)).Remove(handle);
}

void Application::RunStage(FrameStage stage) {
    Guarded("Frame system", [&] { _stages[static_cast<std::size_t>(stage)].Raise(); });
}

// The current frame number is stored with the due time, so even a zero delay waits: a call queued
// in frame 10 runs in frame 11 at the earliest.
void Application::Invoke(std::function<void()> action, float delay, const Object* owner) {
    _invokes.push_back({std::move(action), Time::ElapsedTimeAsDouble() + delay, Time::FrameCount(),
                        owner ? owner->LifetimeToken() : nullptr});
}

void Application::NotifyFocus(bool focused) {
    if (_focused == focused)
        return;
    _focused = focused;
    Guarded("Focus", [&] { _focusChanged.Raise(focused); });
}

void Application::RequestQuit() {
    _quitRequested = true;
}

void Application::RegisterBehaviour(Behaviour* behaviour) {
    behaviour->_registryIndex = _behaviours.size();
    _behaviours.push_back(behaviour);
}

void Application::UnregisterBehaviour(Behaviour* behaviour) {
    const std::size_t index = behaviour->_registryIndex;
    // The slot is emptied, not erased, so positions hold for a loop in progress. The pointer
    // comparison keeps a stale index from clearing another behaviour's slot.
    if (index < _behaviours.size() && _behaviours[index] == behaviour)
        _behaviours[index] = nullptr;
}

void Application::RunStarts() {
    // Behaviours added by a Start are started in the same pass.
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* behaviour = _behaviours[i];
        if (behaviour && !behaviour->_started && behaviour->_awoken &&
            behaviour->IsActiveAndEnabled()) {
            behaviour->RunStart();
        }
    }
}

void Application::RunUpdates(bool late) {
    // Behaviours added during the pass wait for their Start next frame.
    const std::size_t count = _behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read again by index each time, as a callback may register a behaviour and make the
        // vector reallocate.
        Behaviour* behaviour = _behaviours[i];
        if (!behaviour || !behaviour->_started || !behaviour->IsActiveAndEnabled())
            continue;
        if (late) {
            behaviour->RunLateUpdate();
        } else {
            behaviour->RunUpdate();
        }
    }
}

void Application::RunInvokes() {
    const double now = Time::ElapsedTimeAsDouble();
    const long long frame = Time::FrameCount();
    // Due actions are moved out before any runs, since an action may call Invoke and grow
    // _invokes.
    std::vector<std::function<void()>> due;
    std::erase_if(_invokes, [&](PendingInvoke& invoke) {
        if (invoke.owner && !invoke.owner->alive)
            return true;
        if (frame <= invoke.startFrame || now + 1e-6 < invoke.due)
            return false;
        due.push_back(std::move(invoke.action));
        return true;
    });
    for (auto& action : due)
        Guarded("Invoke", action);
}

void Application::QueueDestroy(Object* object, float delay) {
    // A negative delay counts as zero. The token is taken now, while the object is known to exist.
    _destroys.push_back(
        {object, object->LifetimeToken(), Time::ElapsedTimeAsDouble() + std::max(0.0f, delay)});
}

void Application::RunDestroys() {
    const double now = Time::ElapsedTimeAsDouble();
    // OnDestroy may queue more destroys: keep going until none is due.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<PendingDestroy> due;
        std::erase_if(_destroys, [&](PendingDestroy& pending) {
            if (!pending.lifetime->alive)
                return true;
            if (pending.due > now + 1e-6)
                return false;
            // Copied out first, because destroying an object can queue more entries in _destroys.
            // Whatever is still queued after 16 passes waits for the next call.
            due.push_back(pending);
            return true;
        });
        if (due.empty())
            return;
        for (const PendingDestroy& pending : due) {
            // Checked again because an earlier entry in this batch may have taken this object with
            // it.
            if (pending.lifetime->alive)
                Object::DestroyImmediate(pending.object);
        }
    }
}

void Application::CompactBehaviours() {
    if (std::find(_behaviours.begin(), _behaviours.end(), nullptr) == _behaviours.end())
        return;
    std::erase(_behaviours, nullptr);
    // Erasing shifted the later entries, and UnregisterBehaviour finds a slot by its stored index.
    for (std::size_t i = 0; i < _behaviours.size(); ++i)
        _behaviours[i]->_registryIndex = i;
}

}  // namespace engine
