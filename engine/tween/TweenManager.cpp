#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

// The manager of the running Application. The Application owns it through the
// frame step it registered, so it goes when the Application goes, and this
// weak record then reads as empty.
struct CurrentManager {
    std::weak_ptr<TweenManager> manager;
    const Application* application = nullptr;
};

CurrentManager& Current() {
    static CurrentManager current;
    return current;
}

}  // namespace

TweenManager* TweenManager::Instance() {
    Application* application = Application::Current();
    if (!application)
        return nullptr;
    CurrentManager& current = Current();
    if (auto existing = current.manager.lock(); existing && current.application == application) {
        return existing.get();
    }
    if (application->IsQuitting())
        return nullptr;
    auto manager = std::make_shared<TweenManager>();
    application->AddFrameSystem(FrameStage::Tweens, [manager] {
        manager->Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    current = {manager, application};
    return manager.get();
}

TweenManager& TweenManager::Require() {
    TweenManager* manager = Instance();
    if (!manager)
        throw InvalidOperationException("No tween manager: no Application is running.");
    return *manager;
}

TweenManager::TweenManager() {
    _sceneLoadedHandle = SceneManager::SceneLoaded().Add(
        [this](Scene* scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

TweenManager::~TweenManager() {
    SceneManager::SceneLoaded().Remove(_sceneLoadedHandle);
    // A playing tween's handler may hold the command that holds the tween; killing
    // releases the handler, so no such pair outlives the manager.
    KillAll();
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween || tween->State() != TweenState::Idle)
        return;
    tween->Start();
    (_stepping ? _joining : _playing).push_back(std::move(tween));
}

void TweenManager::Advance(float scaledDelta, float unscaledDelta) {
    _stepping = true;
    // Tweens played meanwhile wait in _joining, so this list keeps its size and
    // every element stays alive through the loop.
    for (const std::shared_ptr<Tween>& tween : _playing) {
        if (!tween->IsPlaying())
            continue;
        if (_watchdog && !tween->IsTargetAlive()) {
            tween->LoseTarget();
            continue;
        }
        // A tween whose step throws would throw every frame: it is stopped.
        if (!Guarded("Tween step", [&] { tween->Advance(scaledDelta, unscaledDelta); })) {
            tween->Kill();
        }
    }
    _stepping = false;
    Compact();
}

void TweenManager::KillAll() {
    // Kill may run destructors of handlers, which may play new tweens: work on
    // what is here now, by index.
    for (std::size_t i = 0; i < _playing.size(); ++i)
        _playing[i]->Kill();
    for (std::size_t i = 0; i < _joining.size(); ++i)
        _joining[i]->Kill();
    if (!_stepping)
        Compact();
}

std::size_t TweenManager::PlayingCount() const {
    auto playing = [](const std::shared_ptr<Tween>& tween) { return tween->IsPlaying(); };
    return static_cast<std::size_t>(std::count_if(_playing.begin(), _playing.end(), playing) +
                                    std::count_if(_joining.begin(), _joining.end(), playing));
}

void TweenManager::Reserve(std::size_t count) {
    _playing.reserve(count);
    _joining.reserve(count);
    _ended.reserve(count);
}

void TweenManager::OnSceneLoaded(Scene* scene) {
    if (!_killOnSceneLoad)
        return;
    Scene* persistent = SceneManager::PersistentScene();
    auto purge = [&](const std::shared_ptr<Tween>& tween) {
        if (!tween->IsPlaying() || tween->KeepsOnSceneLoad())
            return;
        Scene* home = tween->TargetScene();
        if (home && (home == scene || home == persistent))
            return;
        tween->Kill();
    };
    for (std::size_t i = 0; i < _playing.size(); ++i)
        purge(_playing[i]);
    for (std::size_t i = 0; i < _joining.size(); ++i)
        purge(_joining[i]);
    if (!_stepping)
        Compact();
}

void TweenManager::Compact() {
    // Releasing an ended tween may run destructors that play or kill tweens; a
    // compaction they cause is left to the next one.
    if (_compacting)
        return;
    _compacting = true;
    // Ended tweens are moved aside and released last, and the order of the rest
    // is kept. Every list keeps its room, so steady frames allocate nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _playing.size(); ++i) {
        if (_playing[i]->IsDone()) {
            _ended.push_back(std::move(_playing[i]));
        } else {
            if (kept != i)
                _playing[kept] = std::move(_playing[i]);
            ++kept;
        }
    }
    _playing.erase(_playing.begin() + static_cast<std::ptrdiff_t>(kept), _playing.end());
    for (std::shared_ptr<Tween>& tween : _joining) {
        (tween->IsPlaying() ? _playing : _ended).push_back(std::move(tween));
    }
    _joining.clear();
    _ended.clear();
    _compacting = false;
}

}  // namespace engine
