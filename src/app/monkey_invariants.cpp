#include "app/monkey_invariants.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <variant>

#include "analytics/app_event_manager.h"
#include "app/monkey_coverage.h"
#include "data/player_data_manager.h"
#include "data/pref_keys.h"
#include "data/song_data.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/runtime/engine.h"
#include "lobby/item_list_music.h"
#include "play/game_manager.h"
#include "ui/popup_manager.h"
#include "ui/scene_control_manager.h"
#include "ui/scene_names.h"

namespace {

// Printed failures of one kind stop here; the count goes on.
constexpr std::int64_t kPrintedFailures = 20;
constexpr std::int64_t kMemorySampleFrames = 600;
// The memory is sampled in the lobby with nothing over it, about this often, and judged on
// the run after its first quarter (caches fill as screens are first seen), on runs at least this long.
constexpr double kShortestJudgedSeconds = 120;
constexpr std::int64_t kObjectSlack = 50;
// 32 MiB, in bytes like the samples it is compared with.
constexpr std::int64_t kResidentSlackBytes = 32 << 20;

// Gives 0 when the amount is missing or is not a 64-bit integer; a balance that moved with such an
// event then fails the Jewels check.
std::int64_t HowMany(const AppEventParameters& parameters) {
  for (const auto& [key, value] : parameters.Entries()) {
    if (key == AppEventManager::kHowManyJewels && std::holds_alternative<std::int64_t>(value)) {
      return std::get<std::int64_t>(value);
    }
  }
  return 0;
}

// Counts a tree of objects recursively. A song row is counted apart and its children are not
// visited, so the length of the song lists does not sway the object count.
struct ObjectCount {
  std::int64_t objects = 0;
  std::int64_t songRows = 0;
  void Add(const engine::GameObject& object) {
    if (object.GetComponent<ItemListMusic>()) {
      ++songRows;
      return;
    }
    ++objects;
    for (const auto& child : object.Children()) Add(*child);
  }
};

// The second field of statm is the resident size in pages, hence the multiplication by the page
// size. If the file cannot be read the result is 0.
std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

// The listener holds this object's address, which is why the class cannot be copied and the
// destructor has to take the listener away.
MonkeyInvariants::MonkeyInvariants(std::uint32_t seed) : seed_(seed) {
  AppEventManager::SetListener([this](std::string_view name, const AppEventParameters& parameters) {
    if (name == AppEventManager::kJewelEarnedEvent) {
      const std::int64_t n = HowMany(parameters);
      eventDelta_ += n;
      earned_ += n;
      eventSeen_ = true;
    } else if (name == AppEventManager::kJewelConsumedEvent) {
      const std::int64_t n = HowMany(parameters);
      eventDelta_ -= n;
      spent_ += n;
      eventSeen_ = true;
    }
  });
}

MonkeyInvariants::~MonkeyInvariants() { AppEventManager::SetListener(nullptr); }

const char* MonkeyInvariants::Name(Kind kind) {
  switch (kind) {
    case NoCrash: return "no crash and no sanitizer report";
    case Jewels: return "jewel balance never negative, each change matched by its jewel event";
    case StoredJewels: return "stored jewel balance equals the one in memory";
    case InputWatchdog: return "input never blocked longer than its effect";
    case RoundEnds: return "every round ends in the result or the lobby";
    case MemoryFlat: return "memory flat over the run";
    case KindCount: break;
  }
  return "";
}

bool MonkeyInvariants::AnyFailed() const {
  return std::any_of(std::begin(tallies_), std::end(tallies_), [](const Tally& t) { return t.failures > 0; });
}

// Prints frame_ and seconds_ as they stand, so AfterFrame and Finish set them before their first
// check. Failures past the printing limit are still counted.
void MonkeyInvariants::Check(Kind kind, bool holds, const std::string& what) {
  Tally& tally = tallies_[kind];
  ++tally.checks;
  if (holds) return;
  if (++tally.failures <= kPrintedFailures) {
    std::fprintf(stderr, "monkey: seed %u frame %lld (%.2f s): %s: %s [%s]\n", seed_, static_cast<long long>(frame_),
                 seconds_, Name(kind), what.c_str(), ScreenNow().c_str());
  }
}

void MonkeyInvariants::AfterFrame(std::int64_t frame, double seconds, engine::Engine& engine,
                                  const std::vector<TapTarget>& targets, bool targetsFresh,
                                  const std::string* escaped) {
  frame_ = frame;
  seconds_ = seconds;
  Check(NoCrash, !escaped, escaped ? "the frame threw " + *escaped : "");
  CheckJewels();
  if (targetsFresh) CheckInput(targets, BoardMovesEmpty());
  CheckRound(targets, targetsFresh);
  sampleDue_ = sampleDue_ || frame % kMemorySampleFrames == 0;
  if (sampleDue_ && AtRest()) {
    SampleMemory(engine);
    sampleDue_ = false;
  }
}

void MonkeyInvariants::ProgressErased() {
  erasing_ = true;
  if (PlayerDataManager::Exists()) erasedRun_ = PlayerDataManager::Inst();
  if (!roundOpen_) return;
  // The game starts over at the title: that ends the round, which is then no round ending outside the lobby.
  // No dialog that erases the progress belongs over a round, shown or on its way in, so one confirmed
  // there is named for what it is; on the round's way out to the lobby it is no fault.
  roundOpen_ = false;
  const auto* scenes = SceneControlManager::Inst();
  const bool onTheBoard = scenes->CurrentSceneType == SceneType::Game && !scenes->IsLoadingScene;
  const bool comingIn = scenes->CurrentSceneType != SceneType::Game && scenes->IsLoadingScene;
  Check(RoundEnds, !(GameManager::Exists() && (onTheBoard || comingIn)),
        "the progress was erased in the middle of a round");
}

void MonkeyInvariants::CheckJewels() {
  if (!PlayerDataManager::Exists()) return;
  const std::int64_t jewels = static_cast<std::int32_t>(PlayerDataManager::Inst()->JewelCount);
  if (erasing_) {
    // The old run's balance, then the new run's before it has read its store, are no change a player made.
    if (erasedRun_ || PrefKeys::JewelCount.Get() != jewels) return;
    erasing_ = false;
    jewelsKnown_ = false;
  }
  // The first reading, and the first after an erase, only sets the starting point: earlier events
  // are dropped from the comparison, though they stay in the earned and spent totals.
  if (!jewelsKnown_) {
    jewelsKnown_ = true;
    lastJewels_ = jewels;
    eventDelta_ = 0;
  }
  // With 100 jewels last frame and 30 spent since, the balance reads 70, moved is -30 and the
  // events must also sum to -30. A change without an event fails, and so does an event without a
  // change.
  const std::int64_t moved = jewels - lastJewels_;
  Check(Jewels, jewels >= 0 && moved == eventDelta_,
        "balance " + std::to_string(lastJewels_) + " -> " + std::to_string(jewels) + ", its jewel events say " +
            (eventDelta_ >= 0 ? "+" : "") + std::to_string(eventDelta_));
  // The stored value is read when something happened to the jewels, and otherwise once in 60
  // frames, which also catches a store that drifts by itself.
  if (moved != 0 || eventSeen_ || frame_ % 60 == 0) {
    const std::int64_t stored = PrefKeys::JewelCount.Get();
    Check(StoredJewels, stored == jewels,
          "stored " + std::to_string(stored) + ", in memory " + std::to_string(jewels));
  }
  lastJewels_ = jewels;
  eventDelta_ = 0;
  eventSeen_ = false;
}

// A round's board that scrolls with no row on it (the empty slots that end bonus time, long on a
// slow song) shows its effect while a tap has nothing to reach.
bool MonkeyInvariants::BoardMovesEmpty() {
  const engine::GameObject* board = GameManager::Exists() ? GameManager::Inst()->tileRowContainer.Get() : nullptr;
  if (!board) {
    boardY_.reset();
    return false;
  }
  const float y = board->transform().localPosition.y;
  const bool moved = boardY_ && *boardY_ != y;
  boardY_ = y;
  const bool empty = std::none_of(board->Children().begin(), board->Children().end(),
                                  [](const auto& row) { return row->activeSelf(); });
  return moved && empty;
}

void MonkeyInvariants::CheckInput(const std::vector<TapTarget>& targets, bool boardMovesEmpty) {
  if (!targets.empty() || boardMovesEmpty) {
    lastResponsive_ = seconds_;
    inputReported_ = false;
  }
  const bool stuck = seconds_ - lastResponsive_ > kStuckSeconds;
  Check(InputWatchdog, !stuck || inputReported_,
        "no tap has done anything for " + std::to_string(static_cast<int>(seconds_ - lastResponsive_)) + " s");
  inputReported_ = inputReported_ || stuck;
}

void MonkeyInvariants::CheckRound(const std::vector<TapTarget>& targets, bool targetsFresh) {
  GameManager* game = GameManager::Exists() ? GameManager::Inst() : nullptr;
  if (game && game != round_.Get()) {
    const engine::Scene* scene = game->gameObject()->scene();
    Check(RoundEnds, scene && scene->name() == SceneNames::Game, "a round's manager outside the game scene");
    round_ = game;
    roundOpen_ = true;
    ++roundsEntered_;
    roundStarted_ = false;
    roundIdleSince_ = -1;
    roundReported_ = false;
    return;
  }
  if (!game) {
    if (roundOpen_) {
      // The round's scene has gone: the game must be on its way to the lobby.
      const bool inLobby =
          SceneControlManager::Exists() && SceneControlManager::Inst()->CurrentSceneType == SceneType::Lobby;
      Check(RoundEnds, inLobby, "a round ended outside the lobby");
      roundOpen_ = false;
    }
    return;
  }
  const auto* scenes = SceneControlManager::Inst();
  if (game->isPlaying && !roundStarted_) {
    roundStarted_ = true;
    ++roundsPlayed_;
  }
  if (!targetsFresh || scenes->IsLoadingScene || scenes->CurrentSceneType != SceneType::Game) return;
  const engine::Scene* roundScene = game->gameObject()->scene();
  const bool buttonShown = std::any_of(targets.begin(), targets.end(), [roundScene](const TapTarget& t) {
    return t.control && t.object && t.object->scene() == roundScene;
  });
  const bool waits = game->isPlaying || game->isBonusPlaying || game->IsFailurePending() || buttonShown ||
                     PopupManager::Inst()->CurrentPopupType != PopupType::None || !PanelsShown().empty();
  if (waits) {
    roundIdleSince_ = -1;
    roundReported_ = false;
    return;
  }
  if (roundIdleSince_ < 0) roundIdleSince_ = seconds_;
  const bool stuck = seconds_ - roundIdleSince_ > kStuckSeconds;
  Check(RoundEnds, !stuck || roundReported_,
        "the round stands with no button, popup or play for " +
            std::to_string(static_cast<int>(seconds_ - roundIdleSince_)) + " s");
  roundReported_ = roundReported_ || stuck;
}

// The lobby alone, nothing over it: the state whose memory is compared along the run.
bool MonkeyInvariants::AtRest() {
  if (!SceneControlManager::Exists() || !PopupManager::Exists()) return false;
  const auto* scenes = SceneControlManager::Inst();
  return scenes->CurrentSceneType == SceneType::Lobby && !scenes->IsLoadingScene && !GameManager::Exists() &&
         PopupManager::Inst()->listOpenedPopupObject.empty() && PanelsShown().empty();
}

void MonkeyInvariants::SampleMemory(engine::Engine& engine) {
  // The song lists' rows mirror the catalogue and the liked songs as they were when the
  // liked tab was last shown: they are bounded by a row per song in each tab instead.
  ObjectCount count;
  for (const auto& scene : engine.world().Scenes()) count.Add(*scene->root());
  // Two rows for each song: a catalogue of 100 songs allows 200 rows.
  const auto bound = static_cast<std::int64_t>(2 * SongData::Inst()->dicMusic.size());
  Check(MemoryFlat, count.songRows <= bound,
        std::to_string(count.songRows) + " song list rows, more than two for each song");
  memory_.push_back({seconds_, count.objects, ResidentBytes()});
}

void MonkeyInvariants::Finish(std::int64_t frame, double seconds) {
  frame_ = frame;
  seconds_ = seconds;
  if (seconds < kShortestJudgedSeconds) return;
  std::vector<MemorySample> judged;
  // Of a 400 s run, only samples taken from 100 s on are judged.
  std::copy_if(memory_.begin(), memory_.end(), std::back_inserter(judged),
               [seconds](const MemorySample& s) { return s.seconds >= seconds / 4; });
  // Leaves at least four samples in each half, which lowest relies on, as it reads the first one
  // before looping. With nine samples the halves hold four and five.
  if (judged.size() < 8) return;
  const auto middle = judged.begin() + static_cast<std::ptrdiff_t>(judged.size() / 2);
  // The lowest level of each half: what stays when nothing extra is open.
  auto lowest = [](auto from, auto to, auto field) {
    std::int64_t low = field(*from);
    for (auto it = from; it != to; ++it) low = std::min(low, field(*it));
    return low;
  };
  auto objects = [](const MemorySample& s) { return s.objects; };
  auto resident = [](const MemorySample& s) { return s.residentBytes; };
  const std::int64_t objectsBefore = lowest(judged.begin(), middle, objects);
  const std::int64_t objectsAfter = lowest(middle, judged.end(), objects);
  // The allowance is 50 objects or a tenth, whichever is more: 300 may become 350, and 2000 may
  // become 2200.
  Check(MemoryFlat, objectsAfter <= objectsBefore + std::max(kObjectSlack, objectsBefore / 10),
        "live objects grew from at least " + std::to_string(objectsBefore) + " to at least " +
            std::to_string(objectsAfter));
  const std::int64_t residentBefore = lowest(judged.begin(), middle, resident);
  const std::int64_t residentAfter = lowest(middle, judged.end(), resident);
  Check(MemoryFlat, residentAfter <= residentBefore + kResidentSlackBytes,
        "resident memory grew from at least " + std::to_string(residentBefore >> 20) + " MiB to at least " +
            std::to_string(residentAfter >> 20) + " MiB");
}
