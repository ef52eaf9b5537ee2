#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/recording_backend.h"
#include "engine/base/math.h"
#include "engine/render/frame_render_backend.h"
#include "engine/runtime/engine.h"

namespace testing_support {

// Where the engine draws: nowhere, or a window on SDL's dummy driver, whose input goes
// through SDL's queue and its event watch as a player's does.
enum class Screen { None, DummyWindow };

// The engine booted for a test: no window (or a dummy one), a temporary save folder
// (removed afterwards), fixed frame steps and a recording audio backend. Pointer
// positions are world units (y up, origin at the canvas centre).
class HeadlessEngine {
 public:
  explicit HeadlessEngine(Screen screen = Screen::None);
  ~HeadlessEngine();

  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  engine::RecordingBackend& audio() { return *audio_; }
  const std::filesystem::path& saveFolder() const { return saveFolder_; }

  // Runs frames of `seconds` each.
  void Step(int frames = 1, float seconds = 1.0f / 60.0f);
  // Runs whole frames until at least `seconds` have passed.
  void StepSeconds(float seconds, float step = 1.0f / 60.0f);

  // Each input arrives in the next frame, which these run.
  void Press(engine::Vec2 world, std::int64_t pointer = 0);
  void Move(engine::Vec2 world, std::int64_t pointer = 0);
  void Release(engine::Vec2 world, std::int64_t pointer = 0);
  void Tap(engine::Vec2 world, std::int64_t pointer = 0);
  void Back();
  void Pause();
  void Resume();
  // A key going down, with Shift held or not.
  void Key(std::int32_t keycode, bool shift = false);
  // Text as the platform sends it while text input is on: committed, or an input method's composition.
  void Type(const std::string& text);
  void Compose(const std::string& text);
  // A file dropped on the window.
  void Drop(const std::string& path);
  // The mouse wheel over a point: notches, y > 0 away from the user.
  void Wheel(engine::Vec2 world, engine::Vec2 notches);
  // With a dummy window: a press (the mouse for pointer 0, else finger pointer - 1) or
  // its release pushed into SDL's queue as the platform does, without running a frame.
  void PushPress(engine::Vec2 world, std::int64_t pointer = 0);
  void PushRelease(engine::Vec2 world, std::int64_t pointer = 0);
  // With a dummy window: a key going down (Shift held or not; or its repeat while held), or
  // committed text, into SDL's queue.
  void PushKey(std::int32_t keycode, bool shift = false, bool repeat = false);
  void PushText(const std::string& text);
  // With a dummy window: the mouse moved there with no button held, or a key went up,
  // pushed into SDL's queue without running a frame.
  void PushHover(engine::Vec2 world);
  void PushKeyUp(std::int32_t keycode);
  // With a dummy window: the window resized to that many points, and a frame run.
  void ResizeWindow(int width, int height);
  // With a dummy window: the last frame's pixels.
  engine::FrameRenderBackend::Pixels LastFrame();

 private:
  void Push(bool down, engine::Vec2 world, std::int64_t pointer);
  void PushEvent(SDL_Event event);
  void Send(engine::InputEvent::Type type, engine::Vec2 world = {}, std::int64_t pointer = 0, std::int32_t key = 0);
  void SendText(engine::InputEvent::Type type, const std::string& text);

  std::filesystem::path saveFolder_;
  engine::RecordingBackend* audio_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
