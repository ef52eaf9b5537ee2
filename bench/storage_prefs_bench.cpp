#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <numeric>

#include "engine/base/log.h"
#include "engine/storage/array_prefs.h"
#include "engine/storage/plain_prefs.h"

namespace {

// A save folder of its own for the benchmark's life.
struct BenchFolder {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("lumo-storage-bench-" + std::to_string(::getpid()));
  BenchFolder() { std::filesystem::remove_all(path); }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

// Every set is a committed, fsynced transaction: this is the price of a jewel change.
void BM_PlainSetInt(benchmark::State& state) {
  BenchFolder folder;
  engine::Database db(folder.path);
  engine::PlainPrefs prefs(db);
  int value = 0;
  for (auto _ : state) prefs.SetInt("PrevSongCount", ++value);
}
BENCHMARK(BM_PlainSetInt);

void BM_ProtectedSetInt(benchmark::State& state) {
  BenchFolder folder;
  engine::Database db(folder.path);
  engine::ProtectedPrefs prefs(db);
  int value = 0;
  for (auto _ : state) prefs.SetInt("JewelCount", ++value);
}
BENCHMARK(BM_ProtectedSetInt);

void BM_ProtectedGetInt(benchmark::State& state) {
  BenchFolder folder;
  engine::Database db(folder.path);
  engine::ProtectedPrefs prefs(db);
  prefs.SetInt("JewelCount", 25);
  for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("JewelCount", 0));
}
BENCHMARK(BM_ProtectedGetInt);

// One element per song or skin; a few hundred at most in the game.
void BM_IntArrayRoundTrip(benchmark::State& state) {
  BenchFolder folder;
  engine::Database db(folder.path);
  engine::ProtectedPrefs store(db);
  engine::ArrayPrefs prefs(store);
  std::vector<std::int32_t> values(static_cast<std::size_t>(state.range(0)));
  std::iota(values.begin(), values.end(), 0);
  for (auto _ : state) {
    prefs.SetIntArray("ListHighestScore", values);
    benchmark::DoNotOptimize(prefs.GetIntArray("ListHighestScore"));
  }
}
BENCHMARK(BM_IntArrayRoundTrip)->Arg(300)->Arg(100'000);

}  // namespace
