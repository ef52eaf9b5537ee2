#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace engine {

class Component;

// What a routine can wait for, read like the text: co_await Seconds{0.5f}.
struct NextFrame {};
struct Seconds { float value; };          // game (scaled) time
struct SecondsRealtime { float value; };  // unscaled time
// Name it before awaiting (Until ready{...}; co_await ready;): GCC 12 destroys an
// aggregate temporary in a co_await twice, which frees the predicate's captures twice.
struct Until { std::function<bool()> predicate; };

// A cooperative task: a C++20 coroutine resumed once per frame by the world.
// Move-only; destroying it destroys the coroutine frame (and any routine it awaits).
// Write routines as member functions: a lambda's captures die before its body runs.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  // Runs until the first wait; used when a routine is started.
  void Begin(const Time& time);
  // Resumes when the awaited condition holds; true once the routine has finished.
  bool Step(const Time& time);
  // Real seconds until it resumes by itself: 0 for the next frame, infinite while it
  // waits on a condition (which only looking at it tells) or has finished.
  float SecondsToResume(const Time& time) const;

  // Awaiting another routine starts it at once and resumes when it finishes.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle outer);
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

struct Routine::promise_type {
  enum class Wait { None, NextFrame, Seconds, SecondsRealtime, Until, Child };
  Wait wait = Wait::None;
  float remaining = 0;
  std::int64_t suspendedFrame = 0;
  std::function<bool()> until;
  Routine child;
  const Time* time = nullptr;  // the world's time, set when started

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept;

  struct Suspend {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Suspend await_transform(NextFrame);
  Suspend await_transform(Seconds seconds);
  Suspend await_transform(SecondsRealtime seconds);
  Suspend await_transform(Until& until);
  Suspend await_transform(Until&& until) = delete;  // see Until
  Routine&& await_transform(Routine&& routine) { return std::move(routine); }
  Routine& await_transform(Routine& routine) = delete;  // await a fresh routine: co_await Name()

 private:
  Suspend SuspendFor(Wait kind);
};

// A weak handle to a started routine; it reads as finished once the routine ends or stops.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop();

 private:
  friend class RoutineScheduler;
  struct Entry;
  explicit RoutineHandle(std::weak_ptr<Entry> entry) : entry_(std::move(entry)) {}
  std::weak_ptr<Entry> entry_;
};

// Owns the running routines of a world and resumes them once per frame.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineHandle Start(Routine routine, Component* owner);
  void StopOwnedBy(const Component* owner);
  void StopAll();
  void RunFrame();
  std::size_t Count() const;
  // Real seconds until the first routine resumes by itself (see Routine::SecondsToResume).
  float SecondsToNextResume() const;

 private:
  const Time& time_;
  std::vector<std::shared_ptr<RoutineHandle::Entry>> entries_;
};

struct RoutineHandle::Entry {
  Routine routine;
  const Component* owner = nullptr;
  bool running = false;  // inside a resume: destruction waits until it suspends
  bool stopped = false;
};

}  // namespace engine
