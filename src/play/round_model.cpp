/*
 * Keeps the round's clock, tempo and figures as plain arithmetic on one RoundState. A row lasts
 * IntervalOfCreatingTime, derived from curBPM, and the next is due when currentTime passes that
 * interval times createdNoteRow. A tier-up, ApplyStartTempo and the end of bonus time therefore
 * recompute the interval first and then set the clock from the row count; otherwise rows would
 * bunch up or leave a gap.
 */
#include "play/round_model.h"

namespace {

constexpr int kTopTier = 5;

}  // namespace

void RoundModel::Reset(const ChartTempo& chart, float singleKeyDuration, float firstRowPosition) {
  // Set before the interval below, which is computed from it. Flags, mode, retry count, jewels,
  // orgScore and tile counts are not touched by a reset.
  state_.singleKeyDuration = singleKeyDuration;
  state_.currentTime = 0;
  state_.createdNoteRow = 0;
  state_.curBPM = static_cast<float>(chart.bpm);
  state_.IntervalOfCreatingTime = GetDurationOfSingleNote(state_.curBPM);
  state_.lastTileGeneratedPosition = firstRowPosition;
  state_.tier = -1;
  state_.subTier = -1;
  state_.curScore = 0;
  state_.clearRow = 0;
}

void RoundModel::SetClockAtRow(int rows) { state_.currentTime = state_.IntervalOfCreatingTime * static_cast<float>(rows); }

void RoundModel::ChooseMode(const RoundPolicy& policy) {
  // Only the address is kept, so the policy must outlive its use here.
  policy_ = &policy;
  state_.gameMode = policy.Mode();
}

// The chart's row length holds at 120 BPM: 0.25 s there becomes 0.2 s at 150. The tempo must not
// be zero.
float RoundModel::GetDurationOfSingleNote(float bpm) const { return state_.singleKeyDuration / (bpm / 120.0f); }

double RoundModel::ChangeIntervalForCurBPM(double time) const {
  return time / state_.singleKeyDuration * GetDurationOfSingleNote(state_.curBPM);
}

bool RoundModel::Start(const RoundPolicy& policy) {
  bool startLoop = false;
  // A continue or a resume keeps the mode the round began in.
  if (state_.retryCount == 0 && !state_.isPausing) {
    ChooseMode(policy);
    // Nothing in the model clears loopStarted, so the caller is told to start the loop at most
    // once.
    startLoop = !state_.loopStarted;
    state_.loopStarted = true;
  }
  return startLoop;
}

void RoundModel::Play() {
  state_.isPausing = false;
  state_.isPlaying = true;
  // Lets Fail report again after a continue.
  state_.failurePending = false;
}

void RoundModel::BeginPlay(const ChartTempo& chart) {
  // A continue keeps the tempo the round had reached.
  if (state_.retryCount != 0) return;
  state_.curBPM = policy_->StartTempo(chart);
  state_.IntervalOfCreatingTime = GetDurationOfSingleNote(state_.curBPM);
}

void RoundModel::ApplyStartTempo(const ChartTempo& chart) {
  state_.curBPM = policy_->StartTempo(chart);
  state_.IntervalOfCreatingTime = GetDurationOfSingleNote(state_.curBPM);
  SetClockAtRow(state_.createdNoteRow);
}

bool RoundModel::RunClock(float dt) {
  state_.currentTime += dt;
  // With 0.25 s a row and 4 rows made, the fifth is due just after 1.0 s. It stays due until
  // RowMade counts it.
  return state_.currentTime > state_.IntervalOfCreatingTime * static_cast<float>(state_.createdNoteRow);
}

// One row height per interval, so scrolling keeps pace with row making. The interval starts at
// zero, so Reset must come first.
float RoundModel::BoardStep(float dt, float rowHeight) const { return dt * rowHeight / state_.IntervalOfCreatingTime; }

float RoundModel::PlaceRow(float rowHeight) {
  state_.lastTileGeneratedPosition += rowHeight;
  return state_.lastTileGeneratedPosition;
}

void RoundModel::ClearRows(int rows, bool tierPoint, const ChartTempo& chart) {
  if (tierPoint && policy_->RaisesTiers()) {
    ++state_.tier;
    ++state_.subTier;
    // Past tier 5 no jewels are paid and no event is sent, but the tempo goes on changing. The
    // listener hears the tier before the new tempo and clearRow are set.
    if (state_.tier <= kTopTier) {
      state_.savedJewel += GetJewelCountAboutTier(state_.tier);
      if (events_) events_->OnTierUp(state_.tier);
    }
    state_.curBPM = policy_->TempoAfterTierUp(chart, state_.subTier);
    state_.IntervalOfCreatingTime = GetDurationOfSingleNote(state_.curBPM);
    SetClockAtRow(state_.createdNoteRow);
  }
  state_.clearRow += rows;
}

int RoundModel::GetJewelCountAboutTier(int tier) {
  switch (tier) {
    case 0: return 3;
    case 1: return 4;
    case 2:
    case 3:
    case 4:
    case 5: return 5;
    default: return 0;
  }
}

void RoundModel::SkipSlot(float rowHeight) {
  state_.lastTileGeneratedPosition += rowHeight;
  ++state_.createdNoteRow;
}

void RoundModel::EndBonus(const RowMaking& before) {
  state_.currentTime = before.currentTime;
  state_.lastTileGeneratedPosition = before.lastTileGeneratedPosition;
  state_.createdNoteRow = before.createdNoteRow;
}

void RoundModel::ResumeAfterBonus() {
  state_.isBonusPlaying = false;
  state_.IntervalOfCreatingTime = GetDurationOfSingleNote(state_.curBPM);
  // Uses the row count EndBonus puts back, so that call belongs before this one.
  SetClockAtRow(state_.createdNoteRow);
}

void RoundModel::Fail() {
  if (state_.failurePending) return;  // two wrong touches in a frame, or a miss seen again: one failure
  state_.failurePending = true;
  if (events_) events_->OnFailed();
}

void RoundModel::Pause() {
  // Stays set until Play, which is how Start and StartSounds recognise a resume.
  state_.isPausing = true;
  state_.isPlaying = false;
}

void RoundModel::SetLastRowPosition(float position) { state_.lastTileGeneratedPosition = position; }

void RoundModel::MakeRowsFrom(int row) { state_.createdNoteRow = row; }

void RoundModel::AddScore(int points) { state_.curScore += points; }

void RoundModel::CountChartPoints(int points) { state_.orgScore += points; }

void RoundModel::SaveJewel(int jewels) { state_.savedJewel += jewels; }

void RoundModel::CountMissed(int tiles) { state_.tilesMissed += tiles; }

void RoundModel::BeginBonus() { state_.isBonusPlaying = true; }

void RoundModel::GiveUpTo(int row) { state_.clearRow = row; }

void RoundModel::Stop() { state_.isPlaying = false; }

void RoundModel::EndRound() { state_.isRoundOver = true; }

void RoundModel::RowMade() { ++state_.createdNoteRow; }

void RoundModel::CountHit() { ++state_.tilesHit; }

void RoundModel::Continue() { ++state_.retryCount; }
