#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;
class Object;
class RoutineScheduler;

// Steps of a frame that systems outside the core plug into.
enum class FrameStage {
    PollEvents,  // platform events (window, keys, touches) are read
    Pointer,     // pointer events reach UI and colliders
    Tweens,      // tweens advance
    Render,      // the frame is drawn
    EndOfFrame,  // after drawing
};

struct ApplicationSettings {
    // Where per-player files go (the preference store, shared files).
    std::filesystem::path persistentDataPath;
    // Where throwaway files go.
    std::filesystem::path temporaryCachePath;
    // Real time: the steady clock, or a manual clock in tests.
    std::shared_ptr<IClock> clock;
};

// The engine's root: it owns the scenes, the frame loop and the routines, and
// runs one frame at a time. There is one at a time; making one makes it current.
//
// One frame: poll platform events, pointer dispatch, Start for new behaviours,
// Update, routines and delayed calls, tweens, LateUpdate, destroys and scene
// changes asked for this frame, render, end of frame.
class Application {
public:
    explicit Application(ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Current();
    static Application& Require();

    // Runs one frame of `unscaledDelta` real seconds (the clock must already
    // show them; Step advances a manual clock itself).
    void RunFrame(double unscaledDelta);
    // Tests: advances the manual clock by `seconds` and runs one frame.
    void Step(double seconds = 1.0 / 60.0);
    // Tests: runs frames of `frame` seconds until scaled time reaches `seconds`.
    void AdvanceTo(double seconds, double frame = 1.0 / 60.0);
    // Tests: runs `count` frames of `frame` seconds.
    void StepFrames(int count, double frame = 1.0 / 60.0);

    // A system's step in the frame. The handle removes it again.
    EventHandle AddFrameSystem(FrameStage stage, std::function<void()> step);
    void RemoveFrameSystem(FrameStage stage, EventHandle handle);

    // Calls `action` after `delay` scaled seconds in the routine step, unless
    // `owner` (if given) is gone by then.
    void Invoke(std::function<void()> action, float delay, const Object* owner = nullptr);

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    bool IsFocused() const { return _focused; }
    // Platform backends report focus changes and quit requests here.
    void NotifyFocus(bool focused);
    void RequestQuit();
    bool IsQuitting() const { return _quitting; }
    bool QuitRequested() const { return _quitRequested; }
    Event<bool>& FocusChanged() { return _focusChanged; }
    Event<>& Quitting() { return _quittingEvent; }

    const std::filesystem::path& PersistentDataPath() const { return _settings.persistentDataPath; }
    const std::filesystem::path& TemporaryCachePath() const { return _settings.temporaryCachePath; }
    IClock& Clock() const { return *_settings.clock; }

    RoutineScheduler& Routines() { return *_routines; }

private:
    friend class Behaviour;
    friend class Object;

    void RegisterBehaviour(Behaviour* behaviour);
    void UnregisterBehaviour(Behaviour* behaviour);
    void QueueDestroy(Object* object, float delay);

    void RunStage(FrameStage stage);
    void RunStarts();
    void RunUpdates(bool late);
    void RunInvokes();
    void RunDestroys();
    void CompactBehaviours();

    struct PendingInvoke;
    struct PendingDestroy;

    ApplicationSettings _settings;
    std::unique_ptr<RoutineScheduler> _routines;
    std::vector<Behaviour*> _behaviours;
    std::vector<PendingInvoke> _invokes;
    std::vector<PendingDestroy> _destroys;
    std::vector<Event<>> _stages;
    int _targetFrameRate = 60;
    bool _focused = true;
    bool _quitRequested = false;
    bool _quitting = false;
    bool _inFrame = false;
    Event<bool> _focusChanged;
    Event<> _quittingEvent;
};

}  // namespace engine
