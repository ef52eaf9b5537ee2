#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/tap_targets.h"
#include "engine/core/ref.h"

namespace engine {
class Engine;
}
class GameManager;
class PlayerDataManager;

// What must hold at every frame of a random run, each with its count of
// checks and failures. A failure is printed at once with the seed and the
// frame, so that the run can be replayed up to it.
class MonkeyInvariants {
 public:
  enum Kind { NoCrash, Jewels, StoredJewels, InputWatchdog, RoundEnds, MemoryFlat, KindCount };
  struct Tally {
    std::int64_t checks = 0, failures = 0;
  };
  // Blocked input and a round that goes nowhere are allowed this long.
  static constexpr double kStuckSeconds = 8;

  explicit MonkeyInvariants(std::uint32_t seed);
  ~MonkeyInvariants();
  MonkeyInvariants(const MonkeyInvariants&) = delete;
  MonkeyInvariants& operator=(const MonkeyInvariants&) = delete;

  // After each frame; `targets` are what a tap reaches now, when `targetsFresh`;
  // `escaped` is what a frame threw, when it threw (the run then goes on).
  void AfterFrame(std::int64_t frame, double seconds, engine::Engine& engine, const std::vector<TapTarget>& targets,
                  bool targetsFresh, const std::string* escaped);
  // The player erased the progress: the balance is judged again once the new run has read its store,
  // and an open round has ended (on the board, no dialog that erases belongs: that is a failure).
  void ProgressErased();
  // The end of the run: judges the memory samples.
  void Finish(std::int64_t frame, double seconds);

  static const char* Name(Kind kind);
  const Tally& tally(Kind kind) const { return tallies_[kind]; }
  bool AnyFailed() const;
  std::int64_t jewelsEarned() const { return earned_; }
  std::int64_t jewelsSpent() const { return spent_; }
  std::int64_t roundsEntered() const { return roundsEntered_; }
  std::int64_t roundsPlayed() const { return roundsPlayed_; }

 private:
  struct MemorySample {
    double seconds;
    std::int64_t objects;  // outside the song lists' rows
    std::int64_t residentBytes;
  };

  void Check(Kind kind, bool holds, const std::string& what);
  void CheckJewels();
  void CheckInput(const std::vector<TapTarget>& targets, bool boardMovesEmpty);
  bool BoardMovesEmpty();
  void CheckRound(const std::vector<TapTarget>& targets, bool targetsFresh);
  static bool AtRest();
  void SampleMemory(engine::Engine& engine);

  std::uint32_t seed_;
  std::int64_t frame_ = 0;
  double seconds_ = 0;
  Tally tallies_[KindCount];

  bool jewelsKnown_ = false;
  bool erasing_ = false;
  engine::Ref<PlayerDataManager> erasedRun_;  // the old run's store, until it is gone
  std::int64_t lastJewels_ = 0;
  std::int64_t eventDelta_ = 0;  // jewel events since the last frame: earned minus spent
  bool eventSeen_ = false;
  std::int64_t earned_ = 0, spent_ = 0;

  double lastResponsive_ = 0;
  bool inputReported_ = false;
  std::optional<float> boardY_;  // the round's board at the last look for tap targets

  engine::Ref<GameManager> round_;
  bool roundOpen_ = false;
  bool roundStarted_ = false;
  double roundIdleSince_ = -1;
  bool roundReported_ = false;
  std::int64_t roundsEntered_ = 0, roundsPlayed_ = 0;

  std::vector<MemorySample> memory_;
  bool sampleDue_ = false;
};
