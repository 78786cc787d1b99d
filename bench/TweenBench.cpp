#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int TWEEN_COUNT = 2000;
constexpr float FRAME = 1.0f / 60;

// 2,000 position tweens playing at once, advanced by one frame per iteration.
// They are long enough never to end while measured, so every frame does the
// full work; the benchmark fails if a frame allocates once they run.
void BM_TweenManager_AdvanceOneFrame_2000PositionTweens(benchmark::State& state) {
    engine::ApplicationSettings settings;
    settings.clock = std::make_shared<engine::ManualClock>();
    engine::Application app(settings);
    engine::TweenManager& manager = engine::TweenManager::Require();

    std::vector<std::shared_ptr<engine::TransformTween>> tweens;
    tweens.reserve(TWEEN_COUNT);
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Mover");
        object->GetTransform()->SetLocalPosition({static_cast<float>(i % 50), 0, 0});
        auto tween = engine::Tweens::MoveLocal(object->GetTransform(),
                                               {0, static_cast<float>(i % 30), 1}, 1.0e6f);
        tween->SetEase(static_cast<engine::EaseType>(i % 32));
        tween->Play();
        tweens.push_back(std::move(tween));
    }
    // Warm-up: the first frames settle the manager's lists.
    for (int i = 0; i < 3; ++i)
        manager.Advance(FRAME, FRAME);

    const std::size_t allocationsBefore = solvane::bench::AllocationCount();
    std::size_t frames = 0;
    for (auto _ : state) {
        manager.Advance(FRAME, FRAME);
        ++frames;
    }
    const std::size_t allocations = solvane::bench::AllocationCount() - allocationsBefore;

    state.counters["allocations_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["tweens"] = static_cast<double>(manager.PlayingCount());
    if (allocations != 0)
        state.SkipWithError("advancing the tweens allocated memory");
    if (manager.PlayingCount() != TWEEN_COUNT)
        state.SkipWithError("a tween ended early");
}
BENCHMARK(BM_TweenManager_AdvanceOneFrame_2000PositionTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
