/*
 * Starts a press's notes as it arrives and keeps their voices until a frame claims them. Arm sets
 * the areas, Arrive spends one and records the voices it started, Claim hands that record over,
 * and Disarm clears the areas and drops stale records. One mutex guards the lists, while voices
 * given up are stopped after it is released.
 */
#include "engine/audio/press_notes.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Far longer than a frame: a press still unclaimed by then was lost on its way.
constexpr std::chrono::milliseconds kUnclaimed(250);

bool Reaches(const PressNotes::Press& press, const PressNotes::Area& area) {
  // A key press matches by key alone, so its position is ignored; an area with key 0 never matches
  // one.
  if (press.key != 0) return press.key == area.key;
  const Vec2 point = press.position;
  return point.x >= area.min.x && point.x <= area.max.x && point.y >= area.min.y && point.y <= area.max.y;
}

}  // namespace

void PressNotes::Arm(std::vector<Area> areas, float volume) {
  std::lock_guard hold(lock_);
  armed_.clear();
  for (Area& area : areas) armed_.push_back({std::move(area), false});
  volume_ = volume;
}

void PressNotes::Disarm() {
  std::vector<Sounding> lost;
  {
    std::lock_guard hold(lock_);
    armed_.clear();
    const Clock::time_point oldest = Clock::now() - kUnclaimed;
    // Records are in arrival order, so the first recent one ends the stale run: of ages 300, 260
    // and 40 ms, the first two are stopped.
    auto firstKept = std::find_if(sounding_.begin(), sounding_.end(),
                                  [&](const Sounding& sounding) { return sounding.arrived >= oldest; });
    lost.assign(std::make_move_iterator(sounding_.begin()), std::make_move_iterator(firstKept));
    sounding_.erase(sounding_.begin(), firstKept);
  }
  StopAll(lost);
}

void PressNotes::Arrive(const Press& press) {
  std::lock_guard hold(lock_);
  auto armed = std::find_if(armed_.begin(), armed_.end(),
                            [&](const Armed& a) { return !a.spent && Reaches(press, a.area); });
  if (armed == armed_.end()) return;
  // Spent even if no clip starts; a second press at the same point can only reach another unspent
  // area that overlaps it.
  armed->spent = true;
  Sounding sounding{press, Clock::now(), {}};
  for (const std::string& clip : armed->area.clips) {
    if (VoiceId voice = backend_.Start(clip, volume_, 1, false)) sounding.started.push_back({clip, voice});
  }
  if (!sounding.started.empty()) sounding_.push_back(std::move(sounding));
}

std::vector<PressNotes::Started> PressNotes::Claim(const Press& press) {
  std::vector<Sounding> lost;
  std::vector<Started> claimed;
  {
    std::lock_guard hold(lock_);
    auto found = std::find_if(sounding_.begin(), sounding_.end(),
                              [&](const Sounding& sounding) { return sounding.press.SameAs(press); });
    if (found == sounding_.end()) return {};
    claimed = std::move(found->started);
    // With A, B and C recorded, claiming B stops A, returns B's voices and leaves C waiting.
    lost.assign(std::make_move_iterator(sounding_.begin()), std::make_move_iterator(found));
    sounding_.erase(sounding_.begin(), found + 1);
  }
  StopAll(lost);
  return claimed;
}

void PressNotes::StopAll(const std::vector<Sounding>& presses) {
  for (const Sounding& sounding : presses) {
    for (const Started& started : sounding.started) backend_.Stop(started.voice);
  }
}

}  // namespace engine
