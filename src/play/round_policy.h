#pragma once
#include "play/game_mode.h"

// The chart's tempo figures, as the rules of a mode read them.
struct ChartTempo {
  int bpm = 120;
  int bpmIncrementPerLoop = 0;
  int rushBPM = 120;
  int rushBPMIncrementPerLoop = 0;
};

// What makes one mode of play differ from another: its tempo rule, how its
// round ends, which start buttons its start row shows and what it pays.
class RoundPolicy {
 public:
  virtual ~RoundPolicy() = default;
  virtual GameMode Mode() const = 0;
  // The tempo once the start button is pressed, before any tier point.
  virtual float StartTempo(const ChartTempo& chart) const = 0;
  // The tempo after the tier-up numbered subTier (0 the first).
  virtual float TempoAfterTierUp(const ChartTempo& chart, int subTier) const = 0;
  // Whether tier points raise the tier (and with it the tempo and the jewels).
  virtual bool RaisesTiers() const { return true; }
  // Whether the first pass of the song is followed by bonus time.
  virtual bool HasBonusTime() const { return true; }
  // Whether the round ends once the first pass (and its bonus time) is over; else the song repeats.
  virtual bool EndsAfterFirstPass() const = 0;
  // Whether a wrong or missed tile fails the round; else it is counted and play goes on.
  virtual bool CanFail() const { return true; }
  // Whether the start row offers the choice of normal and endless play.
  virtual bool OffersModeChoice() const { return true; }
  // Whether the round pays: jewels, quests, the song's best score, the result.
  virtual bool Pays() const { return true; }
};

// One pass of the song at rising tempo, bonus time, then the result.
class NormalPolicy final : public RoundPolicy {
 public:
  GameMode Mode() const override { return GameMode::Normal; }
  float StartTempo(const ChartTempo& chart) const override { return chart.bpm; }
  float TempoAfterTierUp(const ChartTempo& chart, int subTier) const override;
  bool EndsAfterFirstPass() const override { return true; }
};

// The song repeats from the rush tempo, rising at every tier point, until the player fails.
class EndlessPolicy final : public RoundPolicy {
 public:
  GameMode Mode() const override { return GameMode::Endless; }
  float StartTempo(const ChartTempo& chart) const override { return chart.rushBPM; }
  float TempoAfterTierUp(const ChartTempo& chart, int subTier) const override;
  bool EndsAfterFirstPass() const override { return false; }
};

// One pass at a steady tempo of the player's choice: wrong and missed tiles are
// counted and play goes on; no bonus time, no tiers, nothing paid.
class PracticePolicy final : public RoundPolicy {
 public:
  static constexpr int kMinTempo = 50;  // per cent of the song's own tempo
  static constexpr int kMaxTempo = 100;
  static constexpr int kTempoStep = 10;

  // A tempo within kMinTempo to kMaxTempo.
  static int ClampTempo(int percent);
  int TempoPercent() const { return percent_; }
  void SetTempoPercent(int percent) { percent_ = ClampTempo(percent); }

  GameMode Mode() const override { return GameMode::Practice; }
  float StartTempo(const ChartTempo& chart) const override;
  float TempoAfterTierUp(const ChartTempo& chart, int) const override { return StartTempo(chart); }
  bool RaisesTiers() const override { return false; }
  bool HasBonusTime() const override { return false; }
  bool EndsAfterFirstPass() const override { return true; }
  bool CanFail() const override { return false; }
  bool OffersModeChoice() const override { return false; }
  bool Pays() const override { return false; }

 private:
  int percent_ = kMaxTempo;
};

// The policy of normal or endless play; one shared instance each.
const RoundPolicy& PolicyFor(GameMode mode);
