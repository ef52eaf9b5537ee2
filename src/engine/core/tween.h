#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ease.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;

enum class LoopType { Restart, Yoyo };

// One running tween: time in, eased value out. A tween dies with its target.
class TweenState {
 public:
  virtual ~TweenState() = default;
  // delay + duration × loops; infinite for endless loops.
  float TotalTime() const;
  // Places the tween at `t` seconds from its start (delay included).
  void GotoTime(float t);

  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  float overshoot = kBackOvershoot;
  int loops = 1;  // -1 = for ever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  std::function<void()> onComplete;

  TrackedSlot targetSlot;
  bool hasTarget = false;
  GameObject* targetObject = nullptr;  // for killing the tweens of a subtree
  float elapsed = 0;
  bool begun = false;
  bool killed = false;
  bool owned = false;  // driven by a sequence, not by the runner

  bool TargetAlive() const { return !hasTarget || targetSlot.Alive(); }

 protected:
  // When the tween first leaves its delay: capture start values here.
  virtual void OnBegin() {}
  // Progress 0..1 after easing (may overshoot).
  virtual void Apply(float progress) = 0;
  virtual void OnLoop() {}
  // Raw time within one loop, for sequences that drive children by time.
  virtual void ApplyTime(float local);

 private:
  int lastLoop_ = 0;
};

// A weak handle to a running tween: its setters chain (each returns the handle), so a tween is
// made and given its ease, delay, loops and end in one expression. It does not keep the tween
// alive: once the runner has let the tween go (finished or killed), every call on it does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}
  TweenHandle& SetEase(Ease ease, float overshoot = kBackOvershoot);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& OnComplete(std::function<void()> callback);
  // Stops the tween; with complete, jumps to the end and runs the callback.
  void Kill(bool complete = false);
  bool IsActive() const;
  std::shared_ptr<TweenState> Lock() const { return state_.lock(); }

 private:
  std::weak_ptr<TweenState> state_;
};

// Steps the world's tweens once per frame.
class TweenRunner {
 public:
  explicit TweenRunner(const Time& time) : time_(time) {}
  TweenHandle Add(std::shared_ptr<TweenState> tween);
  void RunFrame();
  // Kills every tween whose target lives in the subtree of `object`.
  void KillTweensIn(const GameObject* object);
  std::size_t Count() const { return tweens_.size(); }
  // Real seconds until a tween changes what shows: 0 while one runs, the rest of the
  // shortest delay while all wait in theirs; a hidden object's tween counts only
  // when it ends; infinite without tweens.
  float SecondsToNextChange() const;

 private:
  const Time& time_;
  std::vector<std::shared_ptr<TweenState>> tweens_;
};

// A timeline of tweens and callbacks, itself a tween.
class Sequence {
 public:
  Sequence& Append(TweenHandle tween);
  Sequence& Join(TweenHandle tween);  // starts with the previously appended tween
  Sequence& Insert(float at, TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  TweenHandle handle() const { return handle_; }

 private:
  friend Sequence NewSequence(Tracked* target, GameObject* owner);
  struct State;
  std::shared_ptr<State> state_;
  TweenHandle handle_;
};

// Factories; each tween starts in the current world.
TweenHandle TweenFloat(Tracked* target, GameObject* owner, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration);
TweenHandle TweenVec2(Tracked* target, GameObject* owner, std::function<Vec2()> get,
                      std::function<void(Vec2)> set, Vec2 to, float duration);
TweenHandle ScaleTo(GameObject* object, Vec2 to, float duration);
TweenHandle MoveTo(GameObject* object, Vec2 localTo, float duration);
TweenHandle RotateTo(GameObject* object, float degrees, float duration);
// Calls back after a delay, unless the target is gone by then.
TweenHandle DelayedCall(Tracked* target, GameObject* owner, float delay, std::function<void()> callback);
Sequence NewSequence(Tracked* target, GameObject* owner);

}  // namespace engine
