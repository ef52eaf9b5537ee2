// Launch to the title's first frame and to the lobby's, each start in a process of
// its own (lumo_start_probe): a first start on an empty save folder, then a later one
// on the folder it left. The lobby figures leave out the title's 2 s. Goals: title
// within 200 ms; lobby within 500 ms on a first start and 300 ms later.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kTitleMs = 2000;
constexpr int kStarts = 5;

struct Start {
  double title = -1, lobby = -1;
};

Start Launch(const std::filesystem::path& folder) {
  Start start;
  const std::string command = std::string(LUMO_START_PROBE) + " '" + folder.string() + "'";
  if (FILE* probe = popen(command.c_str(), "r")) {
    if (std::fscanf(probe, "%lf %lf", &start.title, &start.lobby) != 2) start = {};
    pclose(probe);
  }
  return start;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

void BM_StartUp(benchmark::State& state) {
  std::vector<double> title[2], lobby[2];
  for (auto _ : state) {
    for (int i = 0; i < kStarts; ++i) {
      const auto folder =
          std::filesystem::temp_directory_path() / ("lumo-bench-start-" + std::to_string(::getpid()));
      std::filesystem::remove_all(folder);
      for (int later = 0; later < 2; ++later) {
        const Start start = Launch(folder);
        if (start.lobby < 0) return state.SkipWithError("the probe did not reach the lobby");
        title[later].push_back(start.title);
        lobby[later].push_back(start.lobby - kTitleMs);
      }
      std::filesystem::remove_all(folder);
    }
  }
  state.counters["first_title_ms"] = Median(title[0]);
  state.counters["first_lobby_ms"] = Median(lobby[0]);
  state.counters["later_title_ms"] = Median(title[1]);
  state.counters["later_lobby_ms"] = Median(lobby[1]);
  state.counters["starts"] = kStarts;
}
BENCHMARK(BM_StartUp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
