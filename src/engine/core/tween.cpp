/*
 * Animates values over time: factory functions build a tween, hand it to the current world's
 * runner and return a weak handle for setting ease, delay and loops. Each frame the runner adds
 * the delta to a tween's elapsed time and calls GotoTime, which strips the delay, finds the loop
 * and passes the time within it to ApplyTime. A plain tween eases that into a value; a sequence
 * feeds it to its children, which the runner no longer steps. Killing only sets a flag, and the
 * runner drops flagged tweens after its pass.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
// Frame times summed in float miss a round total by a few ulps.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

float TweenState::TotalTime() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return delay + duration * static_cast<float>(std::max(loops, 1));
}

void TweenState::GotoTime(float t) {
  if (t < delay) return;
  // Begins only once the delay is over, so the start value is the one current then, and later
  // loops reuse it.
  if (!begun) {
    begun = true;
    OnBegin();
  }
  float u = t - delay;
  if (duration <= 0) {
    ApplyTime(0);
    return;
  }
  // With duration 0.5, two loops and no delay, t = 1.0 gives loop 2, past the last index 1, so it
  // becomes loop 1 at local 0.5: the end of the last loop instead of the start of a third.
  int loop = static_cast<int>(std::floor(u / duration));
  float local = u - static_cast<float>(loop) * duration;
  int lastIndex = std::max(loops, 1) - 1;
  if (loops >= 0 && loop > lastIndex) {
    loop = lastIndex;
    local = duration;
  }
  if (loop != lastLoop_) {
    lastLoop_ = loop;
    OnLoop();
  }
  // Odd loops run backwards, so a yoyo with two loops ends on its start value.
  if (loopType == LoopType::Yoyo && loop % 2 == 1) local = duration - local;
  ApplyTime(local);
}

void TweenState::ApplyTime(float local) {
  float p = duration <= 0 ? 1.0f : std::clamp(local / duration, 0.0f, 1.0f);
  Apply(Evaluate(ease, p, overshoot));
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
  if (auto s = state_.lock()) {
    s->ease = ease;
    s->overshoot = overshoot;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto s = state_.lock()) s->delay = std::max(seconds, 0.0f);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (auto s = state_.lock()) {
    s->loops = loops;
    s->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto s = state_.lock()) s->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto s = state_.lock()) s->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  auto s = state_.lock();
  if (!s || s->killed) return;
  // Set before the callback runs, so a Kill from inside it returns at once.
  s->killed = true;
  if (complete && s->TargetAlive() && std::isfinite(s->TotalTime())) {
    s->GotoTime(s->TotalTime());
    if (s->onComplete) s->onComplete();
  }
}

bool TweenHandle::IsActive() const {
  auto s = state_.lock();
  return s && !s->killed && s->TargetAlive();
}

TweenHandle TweenRunner::Add(std::shared_ptr<TweenState> tween) {
  TweenHandle handle(tween);
  tweens_.push_back(std::move(tween));
  return handle;
}

void TweenRunner::RunFrame() {
  // Callbacks may add tweens; those start next frame.
  std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy of the pointer, since a callback that adds a tween may reallocate the list.
    auto tween = tweens_[i];
    if (tween->killed || tween->owned) continue;
    if (!tween->TargetAlive()) {
      tween->killed = true;
      continue;
    }
    tween->elapsed += tween->unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
    tween->GotoTime(tween->elapsed);
    if (tween->elapsed >= tween->TotalTime() - kTimeEpsilon) {
      // Marked first, so the handle already reads as inactive in the callback; the target is
      // checked again because the setter may have ended it.
      tween->killed = true;
      if (tween->onComplete && tween->TargetAlive()) tween->onComplete();
    }
  }
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->owned; });
}

float TweenRunner::SecondsToNextChange() const {
  float soonest = std::numeric_limits<float>::infinity();
  for (const auto& tween : tweens_) {
    if (tween->killed || tween->owned || !tween->TargetAlive()) continue;
    // One moving a hidden object changes nothing on screen until it ends and calls back.
    const bool hidden = tween->targetObject && !tween->targetObject->activeInHierarchy();
    // Past its delay a tween gives a negative rest, which RealSecondsFor raises to 0; with delay 2
    // and elapsed 0.5 the rest is 1.5.
    const float next = hidden ? tween->TotalTime() : tween->delay;
    soonest = std::min(soonest, time_.RealSecondsFor(next - tween->elapsed, tween->unscaled));
  }
  return soonest;
}

void TweenRunner::KillTweensIn(const GameObject* object) {
  for (auto& tween : tweens_) {
    // A tween stays listed until the next frame after its target goes: its object is not to be read then.
    if (!tween->TargetAlive() || !tween->targetObject) continue;
    if (tween->targetObject->IsDescendantOf(object)) tween->killed = true;
  }
}

namespace {

// The target decides how long the tween lives; the owner is what the subtree kill and the hidden
// check look at.
void SetTarget(TweenState& state, Tracked* target, GameObject* owner) {
  if (target) {
    state.targetSlot = target->Slot();
    state.hasTarget = true;
  }
  state.targetObject = owner;
}

template <class V>
class ValueTween : public TweenState {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set, V to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}

 protected:
  void OnBegin() override { from_ = get_(); }
  void Apply(float p) override { set_(from_ + (to_ - from_) * p); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V from_{}, to_{};
};

// Changes nothing itself: with its duration left at 0, its total time is just the delay, after
// which the runner calls onComplete.
class CallbackTween : public TweenState {
 protected:
  void Apply(float) override {}
};

template <class V>
TweenHandle StartValueTween(Tracked* target, GameObject* owner, std::function<V()> get,
                            std::function<void(V)> set, V to, float duration) {
  auto tween = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), to);
  tween->duration = std::max(duration, 0.0f);
  SetTarget(*tween, target, owner);
  return World::Current().tweens().Add(std::move(tween));
}

}  // namespace

TweenHandle TweenFloat(Tracked* target, GameObject* owner, std::function<float()> get,
                       std::function<void(float)> set, float to, float duration) {
  return StartValueTween<float>(target, owner, std::move(get), std::move(set), to, duration);
}

TweenHandle TweenVec2(Tracked* target, GameObject* owner, std::function<Vec2()> get,
                      std::function<void(Vec2)> set, Vec2 to, float duration) {
  return StartValueTween<Vec2>(target, owner, std::move(get), std::move(set), to, duration);
}

// The lambdas below run only while the object lives: the tween dies with it.
TweenHandle ScaleTo(GameObject* o, Vec2 to, float duration) {
  return TweenVec2(o, o, [o] { return o->transform().localScale; },
                   [o](Vec2 v) { o->transform().localScale = v; }, to, duration);
}

TweenHandle MoveTo(GameObject* o, Vec2 to, float duration) {
  return TweenVec2(o, o, [o] { return o->transform().localPosition; },
                   [o](Vec2 v) { o->transform().localPosition = v; }, to, duration);
}

// Turns through the plain numbers, not the shorter way round: 350 to 10 passes 180.
TweenHandle RotateTo(GameObject* o, float degrees, float duration) {
  return TweenFloat(o, o, [o] { return o->transform().localRotation; },
                    [o](float v) { o->transform().localRotation = v; }, degrees, duration);
}

TweenHandle DelayedCall(Tracked* target, GameObject* owner, float delay, std::function<void()> callback) {
  auto tween = std::make_shared<CallbackTween>();
  tween->delay = std::max(delay, 0.0f);
  tween->onComplete = std::move(callback);
  SetTarget(*tween, target, owner);
  return World::Current().tweens().Add(std::move(tween));
}

struct Sequence::State : TweenState {
  struct Item {
    float start = 0;
    std::shared_ptr<TweenState> tween;  // or a callback
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items;
  float lastStart = 0;

  // Reads the total time now, so delay and loops must be set before the tween is placed. Appending
  // 0.5 s, joining 0.3 s and appending 0.2 s gives starts 0, 0 and 0.5 and a duration of 0.7.
  void Place(float at, std::shared_ptr<TweenState> tween) {
    if (!tween) return;
    tween->owned = true;
    duration = std::max(duration, at + tween->TotalTime());
    lastStart = at;
    items.push_back({at, std::move(tween), nullptr, false});
  }

 protected:
  // Children follow raw time with their own eases, so the sequence's ease has no effect.
  void Apply(float) override {}
  void OnLoop() override {
    for (auto& item : items) item.fired = false;
  }
  void ApplyTime(float local) override {
    for (auto& item : items) {
      if (local < item.start) continue;
      if (item.callback) {
        if (!item.fired) {
          item.fired = true;
          item.callback();
        }
        continue;
      }
      if (item.tween->killed || !item.tween->TargetAlive()) continue;
      float t = local - item.start;
      // Clamped so the child lands on its end; later frames set it there again, so of two children
      // on one value the later in the list wins.
      item.tween->GotoTime(std::min(t, item.tween->TotalTime()));
      if (!item.fired && t >= item.tween->TotalTime()) {
        item.fired = true;
        if (item.tween->onComplete) item.tween->onComplete();
      }
    }
  }
};

// Registered while still empty, so fill it before the next RunFrame: with a total time of 0 it
// would end on its first step.
Sequence NewSequence(Tracked* target, GameObject* owner) {
  Sequence sequence;
  sequence.state_ = std::make_shared<Sequence::State>();
  SetTarget(*sequence.state_, target, owner);
  sequence.handle_ = World::Current().tweens().Add(sequence.state_);
  return sequence;
}

Sequence& Sequence::Append(TweenHandle tween) {
  state_->Place(state_->duration, tween.Lock());
  return *this;
}

Sequence& Sequence::Join(TweenHandle tween) {
  state_->Place(state_->lastStart, tween.Lock());
  return *this;
}

// Puts lastStart back, so a following Join still lines up with the tween appended before; the
// duration may grow, which moves the next Append.
Sequence& Sequence::Insert(float at, TweenHandle tween) {
  float keep = state_->lastStart;
  state_->Place(at, tween.Lock());
  state_->lastStart = keep;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  state_->duration += std::max(seconds, 0.0f);
  return *this;
}

// Fires at the present end and adds no length, so a following Append starts at the same moment.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  state_->items.push_back({state_->duration, nullptr, std::move(callback), false});
  return *this;
}

}  // namespace engine
