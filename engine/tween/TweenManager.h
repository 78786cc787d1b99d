#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Application;
class Scene;
class Tween;

// Runs the playing tweens: once per frame, in the frame's tween step, each is
// advanced by the frame's scaled time (or real time, for tweens that ask), in
// the order they were played. It holds them by shared ownership until they end.
// A tween played before a frame's tween step moves in that step by the whole
// frame; one played during the step (by a completion handler) from the next.
//
// One manager belongs to the running Application: Instance() makes it on first
// use and plugs it into the frame loop; it goes with the Application. While the
// application quits no new one is made.
//
// Two options, both off until switched on:
// - the watchdog: a tween whose target has been destroyed is killed (its handler
//   never runs) at the next step. Without it such a tween runs its time out
//   without touching the target and completes as usual.
// - removal on scene load: when a scene has loaded, every playing tween is
//   killed, except those whose target lives in that scene (the load itself
//   started them), those whose target lives in the scene kept across loads, and
//   those marked to keep (Tween::SetKeepOnSceneLoad).
class TweenManager {
public:
    // The running Application's manager, made on first use; null without a
    // running Application, or while it quits and none was made.
    static TweenManager* Instance();
    // As Instance, but throws InvalidOperationException when there is none.
    static TweenManager& Require();

    // A manager on its own, advanced by whoever owns it (benchmarks, tools).
    TweenManager();
    // Kills what still plays, which releases every handler.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts a tween on this manager (Tween::Play does this on the current one).
    // A tween played while the manager is stepping is first advanced next step.
    void Add(std::shared_ptr<Tween> tween);
    void Advance(float scaledDelta, float unscaledDelta);
    // Kills every playing tween; no handler runs.
    void KillAll();
    // Tweens playing (in their delay or moving).
    std::size_t PlayingCount() const;

    bool StopsTweensOfDestroyedTargets() const { return _watchdog; }
    void SetStopTweensOfDestroyedTargets(bool on) { _watchdog = on; }
    bool KillsTweensOnSceneLoad() const { return _killOnSceneLoad; }
    void SetKillTweensOnSceneLoad(bool on) { _killOnSceneLoad = on; }

    // Room for this many tweens without growing while frames run.
    void Reserve(std::size_t count);

private:
    void OnSceneLoaded(Scene* scene);
    void Compact();

    std::vector<std::shared_ptr<Tween>> _playing;
    // Played during a step; they join after it.
    std::vector<std::shared_ptr<Tween>> _joining;
    // Ended tweens on their way out of a compaction.
    std::vector<std::shared_ptr<Tween>> _ended;
    bool _stepping = false;
    bool _compacting = false;
    bool _watchdog = false;
    bool _killOnSceneLoad = false;
    EventHandle _sceneLoadedHandle = 0;
};

}  // namespace engine
