/*
 * Makes up input from a seeded generator and injects it into the engine by way of SDL events. Play
 * may begin a gesture, which queues its events with the frame each is due on; SendDue then
 * converts and injects those due and moves frame_ on, so either Play or Rest should run once per
 * frame. Gestures may overlap on the queue, and mouseFreeAt_ keeps the one mouse from being
 * pressed while it is still down. What gets played depends on the seed, but also on the targets
 * passed in and the window size.
 */
#include "app/monkey_player.h"

#include <algorithm>
#include <string>

#include "engine/base/settings.h"
#include "engine/platform/sdl_event_converter.h"
#include "engine/render/render_backend.h"
#include "engine/runtime/engine.h"
#include "engine/ui/canvas_space.h"

namespace {

// About five gestures a second at 60 frames a second.
constexpr double kBeginChance = 1.0 / 12;
// Of the taps, this share goes to a control or tile on screen when there is one.
constexpr double kTargetedShare = 0.75;
// Keys that are not lanes: space, a letter and a digit the game does not bind.
constexpr std::array<SDL_Keycode, 3> kOtherKeys{SDLK_SPACE, SDLK_a, SDLK_1};

// Begin casts the index drawn from kWeights straight to this type, so both must keep the same
// order and length. The weights are relative and add up to 98, so a Tap comes up 46 times in 98,
// about 47 percent.
enum class Gesture { Tap, FingerTap, Drag, Hold, LaneKey, OtherKey, Back, FocusLoss, CloseRequest };
// Weights of the gestures, in the order above.
constexpr std::array<double, 9> kWeights{46, 5, 10, 6, 20, 3, 4, 3, 1};

// The setting counts only if it names exactly four keys; otherwise all four defaults are used. A
// single name SDL does not know falls back for its own lane alone.
std::array<SDL_Keycode, 4> BoundLaneKeys() {
  const std::array<const char*, 4> fallback{"D", "F", "J", "K"};
  std::vector<std::string> names = engine::Settings::GetStrings("keys.lanes");
  std::array<SDL_Keycode, 4> keys{};
  for (std::size_t lane = 0; lane < keys.size(); ++lane) {
    const std::string name = names.size() == keys.size() ? names[lane] : fallback[lane];
    keys[lane] = SDL_GetKeyFromName(name.c_str());
    if (keys[lane] == SDLK_UNKNOWN) keys[lane] = SDL_GetKeyFromName(fallback[lane]);
  }
  return keys;
}

}  // namespace

// The lane keys are read once here, so the settings must be loaded before, and a later change to
// them goes unnoticed.
MonkeyPlayer::MonkeyPlayer(std::uint32_t seed, int windowWidth, int windowHeight)
    : random_(seed), window_(engine::Letterbox::Fit(windowWidth, windowHeight)), laneKeys_(BoundLaneKeys()) {}

void MonkeyPlayer::Play(engine::Engine& engine, const std::vector<TapTarget>& targets) {
  if (Chance(kBeginChance)) Begin(targets);
  SendDue(engine);
}

// Starts nothing new but still sends what is queued, so a button or key already pressed gets its
// release.
void MonkeyPlayer::Rest(engine::Engine& engine) { SendDue(engine); }

void MonkeyPlayer::SendDue(engine::Engine& engine) {
  // Due events leave the queue in the order they were planned.
  auto due = std::stable_partition(queue_.begin(), queue_.end(), [this](const Timed& t) { return t.frame <= frame_; });
  for (auto it = queue_.begin(); it != due; ++it) {
    if (std::optional<engine::InputEvent> event = engine::ConvertSdlEvent(it->event, window_)) engine.Inject(*event);
  }
  queue_.erase(queue_.begin(), due);
  // Moved on last, so an event planned with a delay of 0 goes out in the same call and one with a
  // delay of 1 in the next.
  ++frame_;
}

void MonkeyPlayer::Begin(const std::vector<TapTarget>& targets) {
  std::discrete_distribution<int> pick(kWeights.begin(), kWeights.end());
  auto gesture = static_cast<Gesture>(pick(random_));
  const bool mouseFree = frame_ >= mouseFreeAt_;
  // While an earlier press or drag still holds the mouse, a second mouse gesture becomes a finger
  // tap instead of a second button press.
  if (!mouseFree && (gesture == Gesture::Tap || gesture == Gesture::Drag || gesture == Gesture::Hold)) {
    gesture = Gesture::FingerTap;
  }
  bool targeted = false;
  switch (gesture) {
    case Gesture::Tap:
      Press(PointOn(targets, targeted), Frames(1, 6));
      ++counts_.taps;
      counts_.targetedTaps += targeted;
      break;
    case Gesture::FingerTap: {
      // A finger of its own, so it may come down while the mouse is held.
      const auto finger = static_cast<SDL_FingerID>(Frames(0, 2));
      const engine::Vec2 at = PointOn(targets, targeted);
      const int hold = Frames(1, 8);
      At(0, Finger(SDL_FINGERDOWN, finger, at));
      At(hold, Finger(SDL_FINGERUP, finger, at));
      ++counts_.taps;
      ++counts_.fingerTaps;
      counts_.targetedTaps += targeted;
      break;
    }
    case Gesture::Drag: {
      // Half the drags start where a tap would, and that is on a target three times in four, so
      // about 37 percent of drags start on one when there are any.
      const engine::Vec2 from = Chance(0.5) ? PointOn(targets, targeted) : AnyPoint();
      Drag(from, AnyPoint(), Frames(3, 40));
      ++counts_.drags;
      break;
    }
    case Gesture::Hold:
      Press(PointOn(targets, targeted), Frames(30, 180));
      ++counts_.holds;
      break;
    case Gesture::LaneKey:
      PressKey(laneKeys_[static_cast<std::size_t>(Frames(0, 3))], Frames(1, 40));
      ++counts_.laneKeys;
      break;
    case Gesture::OtherKey:
      PressKey(kOtherKeys[static_cast<std::size_t>(Frames(0, kOtherKeys.size() - 1))], Frames(1, 10));
      ++counts_.otherKeys;
      break;
    case Gesture::Back:
      PressKey(SDLK_ESCAPE, Frames(1, 6));
      ++counts_.backs;
      break;
    case Gesture::FocusLoss:
      At(0, Window(SDL_WINDOWEVENT_FOCUS_LOST));
      At(Frames(1, 120), Window(SDL_WINDOWEVENT_FOCUS_GAINED));
      ++counts_.focusLosses;
      break;
    case Gesture::CloseRequest:
      At(0, Window(SDL_WINDOWEVENT_CLOSE));
      ++counts_.closeRequests;
      break;
  }
}

// With thirty targets named alike and one of another name there are two kinds, each picked half
// the time, so each of the thirty gets 1 in 60. The lists hold pointers into targets, which must
// not change meanwhile.
engine::Vec2 MonkeyPlayer::PointOn(const std::vector<TapTarget>& targets, bool& targeted) {
  targeted = !targets.empty() && Chance(kTargetedShare);
  if (!targeted) return AnyPoint();
  // A kind of control first (by name), then one of that kind: the thirty play buttons of
  // the song list weigh no more than the one shop button.
  std::vector<const std::string*> names;
  for (const TapTarget& t : targets) {
    const std::string& name = t.name;
    if (std::none_of(names.begin(), names.end(), [&name](const std::string* n) { return *n == name; })) {
      names.push_back(&name);
    }
  }
  const std::string& kind = *names[static_cast<std::size_t>(Frames(0, static_cast<int>(names.size()) - 1))];
  std::vector<const TapTarget*> ofKind;
  for (const TapTarget& t : targets) {
    if (t.name == kind) ofKind.push_back(&t);
  }
  const TapTarget& target = *ofKind[static_cast<std::size_t>(Frames(0, static_cast<int>(ofKind.size()) - 1))];
  // Somewhere in its inner half, where a finger aiming at it lands.
  std::uniform_real_distribution<float> spread(-0.5f, 0.5f);
  // A half extent of 40 puts the point at most 20 from the center on that axis.
  return target.center + engine::Vec2{spread(random_) * target.halfExtent.x, spread(random_) * target.halfExtent.y};
}

engine::Vec2 MonkeyPlayer::AnyPoint() {
  // The whole window, black bars included.
  std::uniform_real_distribution<float> x(0, window_.target.x), y(0, window_.target.y);
  // Turned into world coordinates because target centers are too; ToWindow takes both kinds of
  // point back to window pixels.
  return engine::CanvasToWorld(window_.ToCanvas({x(random_), y(random_)}));
}

engine::Vec2 MonkeyPlayer::ToWindow(engine::Vec2 world) const {
  return window_.ToTarget(engine::WorldToCanvas(world));
}

void MonkeyPlayer::At(std::int64_t after, const SDL_Event& event) { queue_.push_back({frame_ + after, event}); }

// Motion carries the left button as held, so that it reads as a drag. Positions lose their
// fraction, as SDL mouse events hold whole pixels.
SDL_Event MonkeyPlayer::Mouse(Uint32 type, engine::Vec2 world) const {
  const engine::Vec2 at = ToWindow(world);
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.which = 0;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(at.x);
    event.motion.y = static_cast<Sint32>(at.y);
  } else {
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
  }
  return event;
}

// SDL gives finger positions as a share of the window, not in pixels: x = 640 in a window 1280
// wide becomes 0.5.
SDL_Event MonkeyPlayer::Finger(Uint32 type, SDL_FingerID finger, engine::Vec2 world) const {
  const engine::Vec2 at = ToWindow(world);
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = at.x / window_.target.x;
  event.tfinger.y = at.y / window_.target.y;
  return event;
}

SDL_Event MonkeyPlayer::Key(Uint32 type, SDL_Keycode key) const {
  SDL_Event event{};
  event.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event MonkeyPlayer::Window(Uint8 what) const {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

void MonkeyPlayer::Press(engine::Vec2 at, int holdFrames) {
  At(0, Mouse(SDL_MOUSEBUTTONDOWN, at));
  At(holdFrames, Mouse(SDL_MOUSEBUTTONUP, at));
  // A press at frame 100 held for 6 is released at 106, and the mouse is free again from 107.
  mouseFreeAt_ = frame_ + holdFrames + 1;
}

// With 4 frames the button goes down at once, the moves follow on frames 1 to 4 at a quarter,
// half, three quarters and the full way, the release comes on frame 5, and the mouse is free from
// frame 6.
void MonkeyPlayer::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
  At(0, Mouse(SDL_MOUSEBUTTONDOWN, from));
  for (int step = 1; step <= frames; ++step) {
    const float share = static_cast<float>(step) / static_cast<float>(frames);
    At(step, Mouse(SDL_MOUSEMOTION, from + (to - from) * share));
  }
  At(frames + 1, Mouse(SDL_MOUSEBUTTONUP, to));
  mouseFreeAt_ = frame_ + frames + 2;
}

void MonkeyPlayer::PressKey(SDL_Keycode key, int holdFrames) {
  At(0, Key(SDL_KEYDOWN, key));
  At(holdFrames, Key(SDL_KEYUP, key));
}

// Both ends are included, so callers picking an index pass the size minus one.
int MonkeyPlayer::Frames(int min, int max) { return std::uniform_int_distribution<int>(min, max)(random_); }

bool MonkeyPlayer::Chance(double p) { return std::bernoulli_distribution(p)(random_); }
