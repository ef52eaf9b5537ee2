#pragma once
#include "play/game_mode.h"
#include "play/round_policy.h"

// The round's figures. Only RoundModel writes them; everyone else reads.
struct RoundState {
  float lastTileGeneratedPosition = 1200;  // board height of the newest row
  float IntervalOfCreatingTime = 0;        // real seconds per row
  float curBPM = 0;
  float currentTime = 0;  // play clock, rebased at every tempo change
  float singleKeyDuration = 0.25f;  // chart seconds per row
  int createdNoteRow = 0;
  int clearRow = 0;  // the row to clear: the board cursor
  int tier = -1;
  int subTier = -1;
  GameMode gameMode = GameMode::Normal;
  bool isPausing = false;
  bool isPlaying = false;
  bool isBonusPlaying = false;
  bool failurePending = false;
  bool loopStarted = false;
  // Set once the round is over here: played out, failed with no continue to offer, or
  // left from the pause card. A round given up at the continue offer stays false.
  bool isRoundOver = false;
  int retryCount = 0;
  int savedJewel = 0;
  int curScore = 0;
  int orgScore = 0;  // chart score of the tiles touched, long tiles at full value
  int tilesHit = 0;
  int tilesMissed = 0;  // targets that left the board untouched, and wrong touches
};

// What the round's rules tell the parts that show them; each is heard as it happens.
class RoundEvents {
 public:
  virtual ~RoundEvents() = default;
  // The tier rose to `tier` (0 to 5), its jewels already counted.
  virtual void OnTierUp(int reached) = 0;
  // The first of a pending failure.
  virtual void OnFailed() = 0;
};

// The round's state and rules, with no engine objects: the clock and the tempo,
// row making, the clear-row cursor, tiers, score, jewels, bonus time, failure and
// continue. The mode's policy decides what differs between modes.
class RoundModel {
 public:
  // Where row making stood when bonus time began; it goes back there after.
  struct RowMaking {
    float currentTime = 0;
    float lastTileGeneratedPosition = 0;
    int createdNoteRow = 0;
  };

  explicit RoundModel(RoundEvents* events = nullptr) : events_(events) {}

  const RoundState& state() const { return state_; }
  const RoundPolicy& policy() const { return *policy_; }

  // A fresh board at the chart's own tempo; rows are placed from firstRowPosition up.
  void Reset(const ChartTempo& chart, float singleKeyDuration, float firstRowPosition);
  // The play clock as it stands when `rows` rows have been made.
  void SetClockAtRow(int rows);
  // Sets the mode before the first start; the start button then confirms it.
  void ChooseMode(const RoundPolicy& policy);

  float GetDurationOfSingleNote(float bpm) const;
  // Chart seconds to real seconds at the current tempo.
  double ChangeIntervalForCurBPM(double time) const;
  bool IsClearRow(int row) const { return row == state_.clearRow; }

  // The start or resume button was pressed: the first start fixes the mode; true when the
  // main loop is to start now. The loop starts before Play(), so it first stands still.
  bool Start(const RoundPolicy& policy);
  // The board moves from now on.
  void Play();
  // Whether the start gives the start button's sound (not when resuming from a pause).
  bool StartSounds() const { return !state_.isPausing; }
  // The main loop begins: the mode's starting tempo, on a round's first start.
  void BeginPlay(const ChartTempo& chart);
  // Before the start: the board takes the chosen mode's starting tempo now, the clock with it.
  void ApplyStartTempo(const ChartTempo& chart);
  // The clock runs on by dt; true when the next row is due.
  bool RunClock(float dt);
  // How far the board moves in dt at the current tempo, rows being rowHeight tall.
  float BoardStep(float dt, float rowHeight) const;
  // A row was placed rowHeight above the newest one; its board height.
  float PlaceRow(float rowHeight);
  // Row making carries on above a row placed at this height.
  void SetLastRowPosition(float position);
  void RowMade();
  void MakeRowsFrom(int row);

  // A row group of `rows` rows was cleared; tierPoint: the cursor stood on a tier point.
  void ClearRows(int rows, bool tierPoint, const ChartTempo& chart);
  void AddScore(int points);
  void CountChartPoints(int points);
  void SaveJewel(int jewels);
  static int GetJewelCountAboutTier(int tier);
  void CountHit();
  void CountMissed(int tiles);

  // Bonus time: row making is kept aside while bonus rows are made, then put back.
  void BeginBonus();
  // One empty slot of bonus time, rowHeight tall.
  void SkipSlot(float rowHeight);
  void EndBonus(const RowMaking& before);
  // Back to the mode's tempo once bonus time is over.
  void ResumeAfterBonus();

  // A wrong touch on `row`: the rows between the cursor and it are given up.
  void GiveUpTo(int row);
  // The round fails; only the first of a pending failure is told.
  void Fail();
  void Stop();
  void Pause();
  void Continue();
  void EndRound();

 private:
  RoundEvents* events_;
  const RoundPolicy* policy_ = &PolicyFor(GameMode::Normal);
  RoundState state_;
};
