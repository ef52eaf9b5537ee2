#pragma once
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/player_data_manager.h"
#include "engine/audio/clip_library.h"
#include "engine/ui/canvas_space.h"
#include "play/auto_player.h"
#include "play/board_rebuild.h"
#include "play/round_fixture.h"
#include "ui/sound_sfx.h"

// A chart of one tile per row on rows 0 to rows - 1, tier points on three of
// them, and long tiles (row -> size) whose covered rows stay empty.
struct TestChart {
  int rows = 16;
  std::set<int> tierRows = {1, 2, 3};
  std::map<int, int> longTiles;

  nlohmann::json Json() const {
    std::vector<std::tuple<std::string, double, double>> notes;
    for (int row = 0; row < rows;) {
      const auto found = longTiles.find(row);
      const int size = found == longTiles.end() ? 1 : found->second;
      notes.emplace_back("C0", 0.25 * row, 0.25 * size);
      if (tierRows.count(row)) notes.emplace_back("C-1", 0.25 * row, 0.25);
      notes.emplace_back("C4", 0.25 * row, 0.25 * size);
      row += size;
    }
    return MakeChart(notes, 0.25 * rows);
  }
};

// Rounds for bonus time, the effects, failure, continue and pause: every
// effect and note as a short clip the recording backend hears, and a perfect
// player to bring the round where a test needs it.
class RoundPartsTest : public RoundTest {
 protected:
  RoundPartsTest() {
    engine::ClipLibrary& library = h().engine().clips();
    const auto clip = [](const std::string& name) {
      return engine::AudioClip{name, std::vector<std::int16_t>(2400 * engine::AudioClip::kChannels, 500)};
    };
    for (const auto& [index, name] : SoundSFX::dicString()) library.Add(clip(name), "effects");
    for (const char* note : {"C1", "C4"}) library.Add(clip(note), std::string(engine::ClipLibrary::kNotesGroup));
  }

  // The lobby's popups (daily bonus, quests) are closed, so that nothing covers the board.
  // The endless button shows too, as on every round after the first launch.
  void StartRound(const TestChart& chart) { StartRound(chart, chartSong); }
  void StartRound(const TestChart& chart, const Music& song) {
    PlayerDataManager::Inst()->IsFirstPlayBySession = false;
    EnterRound(chart.Json(), song);
    while (popups().CurrentPopupType != PopupType::None) popups().Close();
    h().Step();
  }

  // Off until a test enables it; it lives on a scene of its own.
  AutoPlayer& Player() {
    if (!player_) {
      player_ = world().CreateScene("Player").CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
      player_->SetEnabled(false);
    }
    return *player_;
  }

  // A normal round played perfectly until `row` is the row to clear, then left alone.
  void PlayUntilRowToClear(const TestChart& chart, int row) {
    StartRound(chart);
    Player().SetEnabled(true);
    ASSERT_TRUE(StepUntil([&] { return game().clearRow == row && game().isPlaying; }))
        << "playing " << game().isPlaying << " cursor " << game().clearRow << " popup "
        << static_cast<int>(popups().CurrentPopupType) << " rows " << game().createdNoteRow;
    Player().SetEnabled(false);
  }

  // The active rows of the board, by row number.
  std::vector<TileRow*> Rows() {
    std::vector<TileRow*> rows;
    for (const auto& child : game().tileRowContainer->Children()) {
      TileRow* row = child->GetComponent<TileRow>();
      if (row && child->activeSelf()) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](TileRow* a, TileRow* b) { return a->currentRow < b->currentRow; });
    return rows;
  }

  TileRow* RowWithResumeButton() {
    for (TileRow* row : Rows()) {
      if (row->HasStartButton()) return row;
    }
    return nullptr;
  }

  // Presses the resume button, which must stand where the player sees it.
  void PressResume() {
    TileRow* resume = RowWithResumeButton();
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(board_rebuild::StandsOnScreen(game(), *resume));
    resume->OnPressButtonGameStart();
    h().Step();
  }

  // The round plays on perfectly to its bonus time, without another failure.
  void ExpectPlayableToBonusTime() {
    const int failures = Played("C1");
    Player().SetEnabled(true);
    EXPECT_TRUE(StepUntil([this] { return game().isBonusPlaying; }, 30));
    EXPECT_EQ(Played("C1"), failures);
  }

  std::vector<int> EmptyLanes(int rowNumber) {
    std::vector<int> lanes;
    for (int lane = 0; lane < 4; ++lane) {
      if (!TileAt(rowNumber, lane).isTargetTile) lanes.push_back(lane);
    }
    return lanes;
  }

  // Fingers down on these lanes of the row, all in the same frame.
  void TouchInOneFrame(int rowNumber, std::initializer_list<int> lanes) {
    std::int64_t pointer = 10;
    for (int lane : lanes) {
      engine::InputEvent event;
      event.type = engine::InputEvent::Type::PointerDown;
      event.position = engine::WorldToCanvas(PointOn(TileAt(rowNumber, lane)));
      event.pointerId = pointer++;
      h().engine().Inject(event);
    }
    h().Step();
  }

  int Played(const std::string& clip) {
    const auto names = h().audio().ClipNames();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
  }
  // Companion voices heard: a round's start and each resume after a continue.
  int VoicesPlayed() {
    int count = 0;
    for (const std::string& name : h().audio().ClipNames()) count += name.rfind("lumo_ingame_start_", 0) == 0;
    return count;
  }

 private:
  engine::Ref<AutoPlayer> player_;
};
