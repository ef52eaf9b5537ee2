#include "play/round_policy.h"

#include <algorithm>

namespace {

// Tier-ups 0 to 2 light the stars at the song's own tempo; the crowns after them go at the rush tempo.
constexpr int kLastStarSubTier = 2;

const NormalPolicy kNormal;
const EndlessPolicy kEndless;

}  // namespace

float NormalPolicy::TempoAfterTierUp(const ChartTempo& chart, int subTier) const {
  if (subTier <= kLastStarSubTier) return static_cast<float>(chart.bpm + chart.bpmIncrementPerLoop * (subTier + 1));
  return static_cast<float>(chart.rushBPM + chart.rushBPMIncrementPerLoop * (subTier - kLastStarSubTier));
}

float EndlessPolicy::TempoAfterTierUp(const ChartTempo& chart, int subTier) const {
  return static_cast<float>(chart.rushBPM + chart.rushBPMIncrementPerLoop * (subTier + 1));
}

int PracticePolicy::ClampTempo(int percent) { return std::clamp(percent, kMinTempo, kMaxTempo); }

float PracticePolicy::StartTempo(const ChartTempo& chart) const {
  return static_cast<float>(chart.bpm) * static_cast<float>(percent_) / 100.0f;
}

const RoundPolicy& PolicyFor(GameMode mode) {
  if (mode == GameMode::Endless) return kEndless;
  return kNormal;
}
