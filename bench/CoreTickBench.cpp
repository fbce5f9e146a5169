/*
 * Times one scheduler tick per iteration over a display tree that is fully built, with its
 * scripts, listeners and tweens, before the timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/MovieClip.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tween.h"

namespace tov {
namespace {

// 1,000 clips (10 groups of 100 looping 10-frame clips), 200 running tweens and 50
// enterFrame listeners: the cost of one frame tick, without rendering.
void BM_Core_Tick(benchmark::State& state) {
    Runtime runtime;
    std::vector<std::shared_ptr<MovieClip>> clips;
    for (int g = 0; g < 10; ++g) {
        auto group = std::make_shared<MovieClip>();
        runtime.stage().addChild(group);
        // 99 clips and their group make 100, so ten rounds put 1,000 on the stage while clips
        // holds only the 990 children.
        for (int i = 0; i < 99; ++i) {
            auto clip = std::make_shared<MovieClip>();
            clip->setTotalFrames(10);
            clip->addFrameScript(5, [] {});
            group->addChild(clip);
            clips.push_back(clip);
        }
    }
    int counter = 0;
    for (int i = 0; i < 50; ++i) clips[i]->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++counter; });
    auto restartTweens = [&] {
        for (int i = 0; i < 200; ++i)
            Tween::to(clips[i], 1000.0, {{Tween::Prop::X, 500.0}, {Tween::Prop::Alpha, 0.5}});
    };
    restartTweens();
    for (auto _ : state) {
        runtime.scheduler().advanceFrames(1);
    }
    benchmark::DoNotOptimize(counter);
    // Read after the loop: a count below 200 means tweens ended during the run and later ticks had
    // less work.
    state.counters["tweens"] = static_cast<double>(Tween::activeCount());
}
BENCHMARK(BM_Core_Tick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tov
