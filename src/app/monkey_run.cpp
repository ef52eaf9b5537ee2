/*
 * Plays the game with seeded random input for a set number of frames and reports what was reached
 * and which rules broke. PrepareMonkeyRun comes first: it fixes the seeds, the clock and the page
 * opener that RunMonkey then relies on. In each frame the player queues input, the engine advances
 * one step, and the invariants judge the outcome; the tap targets found along the way steer the
 * input of later frames. Crash handlers print the seed and the frame from two globals the loop
 * keeps current.
 */
#include "app/monkey_run.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adverts/sdl_url_opener.h"
#include "analytics/app_event_manager.h"
#include "app/monkey_coverage.h"
#include "app/monkey_invariants.h"
#include "app/monkey_player.h"
#include "app/monkey_skilled_play.h"
#include "app/tap_targets.h"
#include "data/player_data_manager.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random_seed.h"
#include "engine/runtime/engine.h"
#include "lobby/ui_popup_settings.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// The engine and the game's clock both move by this step, so simulated time depends on the frame
// count and not on the machine's speed.
constexpr float kStep = 1.0f / 60.0f;
// 36000 frames, ten simulated minutes at 60 frames a second.
constexpr std::int64_t kDefaultFrames = 10 * 60 * 60;
// Tap targets are looked for this often: each look walks the whole tree.
constexpr std::int64_t kTargetFrames = 6;
constexpr int kWindowWidth = 540, kWindowHeight = 960;
// Half an hour before midnight: a default run ends near 23:40, and one longer than about 108000
// frames goes over into the next day.
constexpr const char* kDefaultClock = "2024-03-01 23:30:00";

// Stands in for the browser: counts the pages the game asks for.
class CountingUrlOpener final : public UrlOpener {
 public:
  // Answers true, so the game carries on as if the page had opened.
  bool OpenURL(const std::string&) override {
    ++calls;
    return true;
  }
  std::int64_t calls = 0;
};

// Returned by reference so that PrepareMonkeyRun can put a new opener in place and RunMonkey can
// pick up the same one to read its count.
std::shared_ptr<CountingUrlOpener>& Pages() {
  static std::shared_ptr<CountingUrlOpener> pages = std::make_shared<CountingUrlOpener>();
  return pages;
}

// What a crash or a sanitizer report prints last, so that it can be replayed.
volatile std::uint32_t crashSeed = 0;
// Volatile, since a signal handler reads what the loop last stored.
volatile std::int64_t crashFrame = 0;

// Runs inside a signal handler, where printf and the heap can't be relied on, so the digits go
// into a local buffer from its end backwards. For 305 it stores 5, 0, 3 and writes the last three
// bytes; the do loop makes 0 print as "0". Expects a number that is not negative.
void WriteNumber(std::int64_t n) {
  char digits[24];
  int i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && i > 0);
  (void)!::write(STDERR_FILENO, digits + i, sizeof digits - static_cast<std::size_t>(i));
}

void WriteText(const char* text) {
  std::size_t length = 0;
  while (text[length]) ++length;
  (void)!::write(STDERR_FILENO, text, length);
}

// Called by the signal handler and by the sanitizer alike, so it may use only plain writes. Frames
// count from 0: a crash in frame 120 needs 121 frames to be reached again.
void NoteCrash() {
  WriteText("monkey: seed ");
  WriteNumber(crashSeed);
  WriteText(" frame ");
  WriteNumber(crashFrame);
  WriteText(": the game crashed (replay it with --frames ");
  WriteNumber(crashFrame + 1);
  WriteText(")\n");
}

// With the default action restored, raising the signal again ends the process by that signal, so
// whoever started it still sees a crash. Without the reset the handler would be entered again.
void OnFatalSignal(int signal) {
  NoteCrash();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// The seed is stored before the handlers go in, so that none of them can print an unset one.
void WatchForCrashes(std::uint32_t seed) {
  crashSeed = seed;
  for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) std::signal(signal, OnFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
  // A sanitizer report ends the process by its own path, so the note is hooked in there too.
  __sanitizer_set_death_callback(NoteCrash);
#endif
}

std::string Join(const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& name : names) line += (line.empty() ? "" : ", ") + name;
  return line.empty() ? "-" : line;
}

// Null means the name is not listed, so a run is expected to reach it.
const char* WhyNotReachable(const std::string& name) {
  for (const MonkeyCoverage::Unreachable& u : MonkeyCoverage::NotReachable()) {
    if (name == u.name) return u.reason;
  }
  return nullptr;
}

// Reached out of what a player can reach; what no player can reach is listed apart with its reason,
// and one reached all the same is named, since the list is then wrong.
void PrintReached(const char* what, const std::set<std::string>& reached, const std::vector<std::string>& all) {
  // A name lands in seen, missed or unreachable; wronglyListed repeats those in seen that are also
  // listed as not reachable.
  std::vector<std::string> seen, missed, unreachable, wronglyListed;
  for (const std::string& name : all) {
    const bool listed = WhyNotReachable(name) != nullptr;
    if (reached.count(name)) {
      seen.push_back(name);
      if (listed) wronglyListed.push_back(name);
    } else {
      (listed ? unreachable : missed).push_back(name);
    }
  }
  // Only names both listed and not reached leave the total. Of the six panels four are listed, so
  // the total is normally 2; if DebugPanel turns up after all, it counts as seen and the total
  // becomes 3.
  std::printf("%s reached %zu of %zu reachable: %s\n", what, seen.size(), all.size() - unreachable.size(),
              Join(seen).c_str());
  if (!missed.empty()) std::printf("  not reached: %s\n", Join(missed).c_str());
  if (!wronglyListed.empty()) {
    std::printf("  reached, though listed as not reachable in this edition: %s\n", Join(wronglyListed).c_str());
  }
  if (!unreachable.empty()) std::printf("  not reachable in this edition (%zu):\n", unreachable.size());
  for (const std::string& name : unreachable) std::printf("    %s: %s\n", name.c_str(), WhyNotReachable(name));
}

void PrintSummary(std::uint32_t seed, std::int64_t frames, double seconds, const MonkeyCoverage& coverage,
                  const MonkeyInvariants& invariants, int jewelsGiven, std::int64_t roundsPlayedWell, const MonkeyPlayer::Counts& c,
                  std::int64_t pages,
                  std::int64_t withdrawnQuits, std::int64_t erasures) {
  std::printf("monkey seed %u: %lld frames, %.1f s simulated\n", seed, static_cast<long long>(frames), seconds);
  PrintReached("screens", coverage.screens(), MonkeyCoverage::AllScreens());
  PrintReached("popups", coverage.popups(), MonkeyCoverage::AllPopups());
  PrintReached("panels", coverage.panels(), MonkeyCoverage::AllPanels());
  std::printf("rounds: %lld entered, %lld played, %lld of them played well for a while\n",
              static_cast<long long>(invariants.roundsEntered()), static_cast<long long>(invariants.roundsPlayed()),
              static_cast<long long>(roundsPlayedWell));
  // The starting jewels arrive through the ordinary earning call and are counted as earned, so
  // they are taken off here: 620 counted with 500 given prints 120.
  std::printf("jewels: %d given at the start, %lld earned, %lld spent\n", jewelsGiven,
              static_cast<long long>(invariants.jewelsEarned() - jewelsGiven),
              static_cast<long long>(invariants.jewelsSpent()));
  std::printf(
      "gestures: %lld taps (%lld on a target, %lld by a second finger), %lld drags, %lld holds, %lld lane keys, "
      "%lld other keys, %lld backs, %lld focus losses, %lld close requests\n",
      static_cast<long long>(c.taps), static_cast<long long>(c.targetedTaps), static_cast<long long>(c.fingerTaps),
      static_cast<long long>(c.drags), static_cast<long long>(c.holds), static_cast<long long>(c.laneKeys),
      static_cast<long long>(c.otherKeys), static_cast<long long>(c.backs), static_cast<long long>(c.focusLosses),
      static_cast<long long>(c.closeRequests));
  std::printf("pages asked for (none opened): %lld; quits withdrawn: %lld; progress erased and started over: %lld\n",
              static_cast<long long>(pages), static_cast<long long>(withdrawnQuits), static_cast<long long>(erasures));
  std::printf("invariants (a crash by signal or a sanitizer report ends the run with its seed and frame):\n");
  for (int kind = 0; kind < MonkeyInvariants::KindCount; ++kind) {
    const auto k = static_cast<MonkeyInvariants::Kind>(kind);
    const MonkeyInvariants::Tally& tally = invariants.tally(k);
    std::printf("  %s: %lld checks, %lld failures\n", MonkeyInvariants::Name(k), static_cast<long long>(tally.checks),
                static_cast<long long>(tally.failures));
  }
  std::printf("result: %s\n", invariants.AnyFailed() ? "FAIL" : "PASS");
  std::fflush(stdout);
}

}  // namespace

// The process id keeps two runs of the same seed from sharing a folder. This only builds the path.
std::filesystem::path MonkeySaveFolder(std::uint32_t seed) {
  return std::filesystem::temp_directory_path() /
         ("lumo-monkey-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
}

void PrepareMonkeyRun(const CommandLine& options) {
  const std::uint32_t seed = options.monkey.value_or(0);
  WatchForCrashes(seed);
  engine::Debug::SetQuiet(true);
  engine::FixRandomSeeds(seed);
  // The default text is parsed even when a clock was given, because value_or evaluates its
  // argument first, so the constant must always be a valid date.
  engine::Clock::Set(options.clock.value_or(*engine::ParseDateText(kDefaultClock)));
  // A new opener for each run, so the count of pages starts at 0.
  Pages() = std::make_shared<CountingUrlOpener>();
  SdlUrlOpener::SetStandIn(Pages());
}

// Returns true when no invariant failed. The player, the skilled play and the invariants all take
// the seed that PrepareMonkeyRun used, 0 when none is given.
bool RunMonkey(engine::Engine& engine, const CommandLine& options) {
  const std::uint32_t seed = options.monkey.value_or(0);
  const std::shared_ptr<CountingUrlOpener> pages = Pages();

  MonkeyPlayer player(seed, kWindowWidth, kWindowHeight);
  MonkeyInvariants invariants(seed);
  MonkeyCoverage coverage;
  MonkeySkilledPlay skilled(seed, engine);
  // Kept between looks. Frame 0 plays with an empty list, and what is found at its end serves
  // frames 1 to 6.
  std::vector<TapTarget> targets;
  std::int64_t withdrawnQuits = 0;
  // Erasing the progress starts the game over at the title, as it does for a player;
  // the jewel checks then start again from what the new run reads.
  std::int64_t erasures = 0;
  UIPopupSettings::restartAtTitle.AddListener([&erasures, &invariants] {
    ++erasures;
    invariants.ProgressErased();
  });
  const std::int64_t frames = options.frames.value_or(kDefaultFrames);
  const int jewels = options.jewels.value_or(0);
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    // Set before anything else in the frame, so that a crash in the input or in the engine names
    // the right one.
    crashFrame = frame;
    if (skilled.Update(engine.world().time().unscaledTime)) {
      // Skilled play has the frame, but gestures already begun still need their remaining events,
      // such as the release of a press.
      player.Rest(engine);
    } else {
      player.Play(engine, targets);
    }
    std::optional<std::string> escaped;
    try {
      engine.Frame(kStep);
    } catch (const std::exception& e) {
      // Reported, and the run goes on to find what else there is.
      escaped = std::string(e.what());
    }
    // Once the store has been read in the first frame: a player with savings, through the one way jewels come.
    if (frame == 0 && jewels > 0) PlayerDataManager::Inst()->IncreaseJewel(jewels, AppEventManager::EarnedBy::ETC);
    // The wall clock follows simulated time, also after a frame that threw. The cast is needed
    // because a float duration does not convert to the clock's own ticks by itself.
    engine::Clock::Advance(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<float>(kStep)));
    if (engine.QuitRequested()) {
      // The player thinks better of closing the window: the run goes on.
      engine.CancelQuit();
      ++withdrawnQuits;
    }
    // True for frames 0, 6, 12 and so on. Coverage is taken at the same moments, so a popup that
    // comes and goes between two looks is not recorded.
    const bool fresh = frame % kTargetFrames == 0;
    if (fresh) {
      targets = FindTapTargets(engine.world(), engine.events());
      coverage.Record();
    }
    // Called in each frame, though the targets may be some frames old; the flag keeps the input
    // check from judging a stale list.
    invariants.AfterFrame(frame, engine.world().time().unscaledTime, engine, targets, fresh,
                          escaped ? &*escaped : nullptr);
  }
  const double seconds = engine.world().time().unscaledTime;
  // Must come before the summary: it adds the memory verdicts to the tallies that are printed and
  // that decide the result.
  invariants.Finish(frames, seconds);
  PrintSummary(seed, frames, seconds, coverage, invariants, jewels, skilled.rounds(), player.counts(), pages->calls,
               withdrawnQuits, erasures);
  // Takes back the page opener, the quiet log and the set clock from PrepareMonkeyRun.
  SdlUrlOpener::SetStandIn(nullptr);
  engine::Debug::SetQuiet(false);
  engine::Clock::Reset();
  return !invariants.AnyFailed();
}
