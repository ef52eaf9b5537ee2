/*
 * Runs coroutines frame by frame on the main loop's time. The scheduler runs a new routine up to
 * its first wait, and RunFrame then steps each live entry once. A co_await records the kind of
 * wait in the promise, and Step resumes the coroutine when that wait is over. An awaited routine
 * becomes its parent's child, so a step goes down the chain before the parent moves. Stopped
 * entries stay listed until the end of RunFrame.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {
// Frame times summed in float miss a round total by a few ulps.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::Begin(const Time& time) {
  if (!handle_ || handle_.done()) return;
  // The promise keeps this pointer for later waits and for child routines, so the Time object must
  // outlive the routine.
  handle_.promise().time = &time;
  handle_.resume();
}

bool Routine::Step(const Time& time) {
  if (Done()) return true;
  auto& p = handle_.promise();
  using Wait = promise_type::Wait;
  // A wait begun in frame 10 cannot end in a step of frame 10, even when its time is zero.
  bool sameFrame = time.frameCount <= p.suspendedFrame;
  switch (p.wait) {
    case Wait::Child:
      if (!p.child.Step(time)) return false;
      // The finished child is dropped before the parent resumes, in this same step, and may await
      // another.
      p.child = Routine();
      break;
    case Wait::NextFrame:
      if (sameFrame) return false;
      break;
    case Wait::Seconds:
      if (sameFrame) return false;
      // A wait of 0.05 s at 0.02 s a frame leaves 0.03, 0.01, then -0.01, so it ends on the third
      // frame. The overshoot is not carried into the next wait.
      p.remaining -= time.deltaTime;
      if (p.remaining > kTimeEpsilon) return false;
      break;
    case Wait::SecondsRealtime:
      if (sameFrame) return false;
      p.remaining -= time.unscaledDeltaTime;
      if (p.remaining > kTimeEpsilon) return false;
      break;
    case Wait::Until:
      if (sameFrame || !p.until()) return false;
      break;
    case Wait::None:
      break;
  }
  // Cleared before resuming, because the coroutine sets its next wait while it runs; clearing
  // afterwards would erase that.
  p.wait = Wait::None;
  p.until = nullptr;
  handle_.resume();
  return handle_.done();
}

float Routine::SecondsToResume(const Time& time) const {
  if (Done()) return std::numeric_limits<float>::infinity();
  const auto& p = handle_.promise();
  using Wait = promise_type::Wait;
  switch (p.wait) {
    case Wait::Child:
      return p.child.SecondsToResume(time);
    case Wait::Seconds:
      return time.RealSecondsFor(p.remaining);
    case Wait::SecondsRealtime:
      return time.RealSecondsFor(p.remaining, true);
    case Wait::Until:
      // A predicate gives no time to predict, so it reads as infinity, like a finished routine.
      return std::numeric_limits<float>::infinity();
    case Wait::NextFrame:
    case Wait::None:
      break;
  }
  return 0;
}

// Runs the awaited routine at once on the parent's clock. If it finishes without waiting, false
// lets the parent carry on without suspending; otherwise the parent takes ownership of it and Step
// drives it from there.
bool Routine::await_suspend(Handle outer) {
  auto& parent = outer.promise();
  Begin(*parent.time);
  if (Done()) return false;
  parent.child = std::move(*this);
  parent.wait = promise_type::Wait::Child;
  return true;
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrown only to learn its type. It ends here, so an awaiting parent carries on as if the
    // child had finished.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("routine stopped by an unknown exception");
  }
}

Routine::promise_type::Suspend Routine::promise_type::SuspendFor(Wait kind) {
  wait = kind;
  suspendedFrame = time ? time->frameCount : 0;
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
  return SuspendFor(Wait::NextFrame);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Seconds seconds) {
  remaining = seconds.value;
  return SuspendFor(Wait::Seconds);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(SecondsRealtime seconds) {
  remaining = seconds.value;
  return SuspendFor(Wait::SecondsRealtime);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Until& condition) {
  until = std::move(condition.predicate);
  return SuspendFor(Wait::Until);
}

bool RoutineHandle::IsRunning() const {
  // The handle holds a weak pointer, so it reads as not running once the scheduler has erased the
  // entry.
  auto entry = entry_.lock();
  return entry && !entry->stopped && !entry->routine.Done();
}

void RoutineHandle::Stop() {
  auto entry = entry_.lock();
  if (!entry || entry->stopped) return;
  entry->stopped = true;
  // A coroutine that is executing must not have its frame destroyed, so a routine stopping itself
  // is only marked; Start or RunFrame drops it once control returns to them.
  if (!entry->running) entry->routine = Routine();
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
  auto entry = std::make_shared<RoutineHandle::Entry>();
  entry->routine = std::move(routine);
  entry->owner = owner;
  entries_.push_back(entry);  // listed before it runs, so it can stop itself
  entry->running = true;
  entry->routine.Begin(time_);
  entry->running = false;
  if (entry->stopped || entry->routine.Done()) {
    entry->stopped = true;
    entry->routine = Routine();
    // A routine that is already over gives an empty handle; its entry waits for the next RunFrame
    // to be erased.
    return RoutineHandle();
  }
  return RoutineHandle(entry);
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
  for (auto& entry : entries_) {
    if (entry->owner == owner) RoutineHandle(entry).Stop();
  }
}

void RoutineScheduler::StopAll() {
  for (auto& entry : entries_) RoutineHandle(entry).Stop();
}

void RoutineScheduler::RunFrame() {
  // Routines started during this pass were already run up to their first wait.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the shared pointer, not a reference: the step may start routines, and the growing
    // vector would leave a reference dangling.
    auto entry = entries_[i];
    if (entry->stopped) continue;
    entry->running = true;
    bool finished = entry->routine.Step(time_);
    entry->running = false;
    if (finished || entry->stopped) {
      entry->stopped = true;
      entry->routine = Routine();
    }
  }
  // Erased after the pass, so the indexes above stay valid.
  std::erase_if(entries_, [](const auto& entry) { return entry->stopped; });
}

float RoutineScheduler::SecondsToNextResume() const {
  // Stays infinite when no live routine has a wait that can be timed.
  float soonest = std::numeric_limits<float>::infinity();
  for (const auto& entry : entries_) {
    if (!entry->stopped) soonest = std::min(soonest, entry->routine.SecondsToResume(time_));
  }
  return soonest;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace engine
