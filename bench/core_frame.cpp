// Frame overhead of the world: 1,000 active objects with an updating component
// each and 100 running routines.
#include <benchmark/benchmark.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace {

// Gives each frame two kinds of work: an Update that writes the transform, and an endless routine
// that is resumed once a frame.
class Spinner : public engine::Component {
 public:
  float angle = 0;
  engine::Routine Wobble() {
    for (;;) {
      angle += 1;
      co_await engine::NextFrame{};
    }
  }

 protected:
  // The sum is stored in angle first, then copied to the rotation.
  void Update() override { transform().localRotation = angle += 0.5f; }
};

void BM_WorldFrame(benchmark::State& state) {
  engine::World world;
  engine::Scene& scene = world.CreateScene("Bench");
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) spinners.push_back(scene.CreateObject("o")->AddComponent<Spinner>());
  for (int i = 0; i < 100; ++i) spinners[i]->StartRoutine(spinners[i]->Wobble());
  // An untimed frame, so that work done only on the first one stays out of the result.
  world.Frame(1 / 60.f);
  for (auto _ : state) {
    world.Frame(1 / 60.f);
  }
  state.counters["objects"] = 1000;
  state.counters["routines"] = static_cast<double>(world.routines().Count());
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
