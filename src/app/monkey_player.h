#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "app/tap_targets.h"
#include "engine/render/letterbox.h"

namespace engine {
class Engine;
}

// A random player: each frame it may begin a gesture (a tap, a drag, a long
// hold, a two-finger tap, a lane key, Back, the window losing focus and getting
// it back, a request to close the window) and sends the SDL events of the
// gestures under way through the platform's converter into the engine's
// input queue, as a window would. Taps favour the controls on screen now, so
// it reaches the deeper screens, and land anywhere the rest of the time.
// Everything it does follows from its random engine.
class MonkeyPlayer {
 public:
  struct Counts {
    std::int64_t taps = 0, targetedTaps = 0, drags = 0, holds = 0, fingerTaps = 0;
    std::int64_t laneKeys = 0, otherKeys = 0, backs = 0, focusLosses = 0, closeRequests = 0;
  };

  // `windowWidth` × `windowHeight`: the window the events pretend to come from.
  MonkeyPlayer(std::uint32_t seed, int windowWidth, int windowHeight);

  // Begins at most one gesture, then queues the events due this frame; `targets`
  // are what a tap reaches now.
  void Play(engine::Engine& engine, const std::vector<TapTarget>& targets);
  // Begins nothing; the gestures under way go on.
  void Rest(engine::Engine& engine);
  const Counts& counts() const { return counts_; }

 private:
  struct Timed {
    std::int64_t frame;
    SDL_Event event;
  };

  void Begin(const std::vector<TapTarget>& targets);
  void SendDue(engine::Engine& engine);
  engine::Vec2 PointOn(const std::vector<TapTarget>& targets, bool& targeted);
  engine::Vec2 AnyPoint();
  // Window pixels of a world point.
  engine::Vec2 ToWindow(engine::Vec2 world) const;
  void At(std::int64_t after, const SDL_Event& event);
  SDL_Event Mouse(Uint32 type, engine::Vec2 world) const;
  SDL_Event Finger(Uint32 type, SDL_FingerID finger, engine::Vec2 world) const;
  SDL_Event Key(Uint32 type, SDL_Keycode key) const;
  SDL_Event Window(Uint8 what) const;
  void Press(engine::Vec2 at, int holdFrames);
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
  void PressKey(SDL_Keycode key, int holdFrames);
  int Frames(int min, int max);
  bool Chance(double p);

  std::mt19937 random_;
  engine::Letterbox window_;
  std::array<SDL_Keycode, 4> laneKeys_{};
  std::vector<Timed> queue_;
  std::int64_t frame_ = 0;
  std::int64_t mouseFreeAt_ = 0;  // one mouse: a gesture waits for the last one's release
  Counts counts_;
};
