#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/mixer_backend.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/world.h"
#include "engine/platform/input_event.h"
#include "engine/platform/sdl_window.h"
#include "engine/render/render_backend.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/web/web_client.h"

namespace engine {

struct EngineConfig {
  enum class Display {
    Window,     // a desktop window
    Offscreen,  // no window, drawn in software (headless screenshots)
    None,       // no window, nothing drawn
  };
  Display display = Display::Window;
  WindowOptions window;
  // Offscreen frames' pixels: the canvas's own size unless a test or benchmark asks for a screen's.
  int offscreenWidth = 720, offscreenHeight = 1280;
  // Silent: no audio device is opened (headless runs, tests).
  bool silent = false;
  MixerSettings mixer;
  // Used instead of the device when set (a recording backend in tests).
  std::unique_ptr<AudioBackend> audioBackend;
  // Piano notes: the first SoundFont that exists; rendered notes are cached in noteCache.
  std::vector<std::string> soundFonts;
  std::filesystem::path noteCache;
  float notesVolume = 1;
  float effectsVolume = 1;
  Color clearColor = Color::Black();
};

// The engine running the game: the world and everything that turns once per
// frame around it. Frame order: input, updates, routines, tweens, deferred
// destruction, sounds, render. The facilities are published in Services while
// it lives.
class Engine {
 public:
  // Null, with `error` telling the player what to do, when it cannot start.
  static std::unique_ptr<Engine> Start(EngineConfig config, std::string& error);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  EventSystem& events() { return *events_; }
  SoundManager& sound() { return *sound_; }
  ClipLibrary& clips() { return clips_; }
  WebClient& web() { return web_; }
  RenderBackend& renderer() { return *renderer_; }
  SdlWindow* window() { return window_.get(); }  // null without a window

  // Everything that is not a pointer or the wheel (keys, back, pause, resume, quit) goes
  // here; without a handler, back and quit end the run.
  using AppEventHandler = std::function<void(const InputEvent&)>;
  void SetAppEventHandler(AppEventHandler handler) { appEvents_ = std::move(handler); }
  // Queued for the next frame, as if the platform had sent it.
  void Inject(const InputEvent& event) { pending_.push_back(event); }

  // One frame of `seconds` real time: Update, then its picture.
  void Frame(float seconds);
  // The frame's work without its picture: input, updates, routines, tweens, sounds.
  void Update(float seconds);
  // Frames until quit, or until `frames` have run; a run of counted frames
  // without a window steps 1/60 s each as fast as it can. A window's frames come
  // at the display's rate, and between them input is handled the moment it comes,
  // so a touch's note starts in the next audio period, not the next frame. A frame
  // that would look like the last one is not drawn; while the picture stays still
  // the window's loop sleeps until input comes, looking at the game a few times a second.
  void Run(std::optional<std::int64_t> frames);
  // Pictures drawn so far (Frame always draws one; Run skips still ones).
  std::int64_t FramesDrawn() const { return framesDrawn_; }
  void RequestQuit() { quit_ = true; }
  // Withdraws a quit request, as when the player cancels closing the window.
  void CancelQuit() { quit_ = false; }
  bool QuitRequested() const { return quit_; }
  bool SaveScreenshot(const std::filesystem::path& path);
  // The window's fullscreen state; without a window there is nothing to change (false).
  void SetFullscreen(bool on) {
    if (window_) window_->SetFullscreen(on);
  }
  bool IsFullscreen() const { return window_ && window_->IsFullscreen(); }

 private:
  Engine() = default;
  void DispatchInput();
  // The browser's frames, one a display refresh, from browser_engine_loop.cpp.
  void RunInBrowser();
  void Dispatch(const std::vector<InputEvent>& events);
  // Keys, focus and quitting: the app's, else quitting on Quit or Back.
  void DispatchAppEvent(const InputEvent& event);
  // Dispatches input as it comes until `due`; true when it stopped early at the first
  // event, which `untilFirstEvent` asks for.
  bool HandleInputUntil(std::chrono::steady_clock::time_point due, bool untilFirstEvent);
  std::chrono::steady_clock::duration FrameInterval() const;
  // Real seconds until a routine, tween or delayed sound is due by itself.
  float SecondsToNextTimedChange();
  void Draw();
  // Draws unless the picture would be the last one drawn, and the window still shows it.
  bool DrawIfChanged();
  // The frame's picture recorded, not yet drawn; its signature.
  std::uint64_t Record();
  // Draws the recorded picture.
  void Show(std::uint64_t signature);

  EngineConfig::Display display_ = EngineConfig::Display::None;
  std::unique_ptr<World> world_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<RenderBackend> ownRenderer_;  // when there is no window
  RenderBackend* renderer_ = nullptr;
  std::unique_ptr<CanvasRenderer> canvas_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<AudioBackend> audio_;
  ClipLibrary clips_;
  std::unique_ptr<SoundManager> sound_;
  WebClient web_;
  AppEventHandler appEvents_;
  std::vector<InputEvent> pending_;
  std::vector<InputEvent> polled_;
  Color clearColor_;
  bool quit_ = false;
  std::int64_t framesDrawn_ = 0;
  std::optional<std::uint64_t> drawnSignature_;  // of the picture on screen
};

}  // namespace engine
