// The cost of one animation frame with 50 tweens in flight, and of a scheduler pass over 50
// pending timers.
#include <benchmark/benchmark.h>

#include "headless/headless_device.hpp"

using namespace glintmoss;

static void BM_AnimatorFrame50Tweens(benchmark::State& state) {
  HeadlessDevice dev;
  std::vector<std::unique_ptr<Control>> controls;
  for (int i = 0; i < 50; ++i) {
    controls.push_back(std::make_unique<Control>(std::string("c") + std::to_string(i)));
    // Long tweens so all 50 stay in flight for the whole measurement.
    dev.animator.tween(*controls.back(), {{Prop::Y, 1000}, {Prop::Opacity, 0}}, 0, 1'000'000'000,
                       Ease::EaseOutBack);
  }
  std::int64_t t = 0;
  for (auto _ : state) {
    dev.animator.frame(t += 16);
    benchmark::DoNotOptimize(controls[0]->y);
  }
}
BENCHMARK(BM_AnimatorFrame50Tweens);

static void BM_SchedulerPass50Timers(benchmark::State& state) {
  Scheduler s;
  std::vector<std::unique_ptr<Timer>> timers;
  int ticks = 0;
  for (int i = 0; i < 50; ++i) {
    timers.push_back(std::make_unique<Timer>(s, 16 + i));
    timers.back()->onTick("t", [&] { ++ticks; });
    timers.back()->start();
  }
  for (auto _ : state) {
    s.advance(16);  // one frame's worth of virtual time: the frame and every timer due
    benchmark::DoNotOptimize(ticks);
  }
}
BENCHMARK(BM_SchedulerPass50Timers);
