#include "engine/runtime/engine.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/audio_backend_factory.h"
#include "engine/audio/locked_backend.h"
#include "engine/audio/null_backend.h"
#include "engine/base/log.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/software_render_backend.h"
#include "engine/runtime/services.h"

namespace engine {
namespace {

constexpr float kFixedStep = 1.0f / 60.0f;
constexpr int kDefaultRefreshRate = 60;
// After this many frames in a row that looked like the last, the window's loop
// stops keeping to the display's rate and waits for input or the next timed
// change (a routine's or tween's wait, a delayed sound), looking at the game at
// least every kStillSeconds for what nothing announces (a clock, a finished load).
constexpr int kStillFramesBeforeWaiting = 6;
constexpr float kStillSeconds = 0.05f;

// Said once at start-up, so that the silent notes need no word each.
std::string NoSoundFontMessage(const std::vector<std::string>& soundFonts) {
  std::string tried;
  for (const std::string& path : soundFonts) tried += (tried.empty() ? "" : ", ") + path;
  return "no usable SoundFont (audio.soundFonts in settings.json names " + (tried.empty() ? "none" : tried) +
         "); piano notes are silent. Install the Debian package timgm6mb-soundfont, or name a .sf2 file there";
}

PressNotes::Press PressOf(const InputEvent& event) {
  return {event.position, event.pointerId, event.timeMs, event.type == InputEvent::Type::KeyDown ? event.key : 0};
}

}  // namespace

std::unique_ptr<Engine> Engine::Start(EngineConfig config, std::string& error) {
  std::unique_ptr<Engine> engine(new Engine());
  Engine& e = *engine;
  e.display_ = config.display;
  e.clearColor_ = config.clearColor;
  e.world_ = std::make_unique<World>();

  switch (config.display) {
    case EngineConfig::Display::Window:
      e.window_ = SdlWindow::Open(config.window, error);
      if (!e.window_) return nullptr;
      e.renderer_ = &e.window_->Renderer();
      break;
    case EngineConfig::Display::Offscreen:
      e.ownRenderer_ = SoftwareRenderBackend::Offscreen(config.offscreenWidth, config.offscreenHeight, config.window.render);
      if (!e.ownRenderer_) {
        error = "cannot draw offscreen: " + std::string(SDL_GetError());
        return nullptr;
      }
      e.renderer_ = e.ownRenderer_.get();
      break;
    case EngineConfig::Display::None:
      e.ownRenderer_ = std::make_unique<NullRenderBackend>();
      e.renderer_ = e.ownRenderer_.get();
      break;
  }
  e.canvas_ = std::make_unique<CanvasRenderer>(*e.renderer_);
  e.events_ = std::make_unique<EventSystem>(*e.world_);
  e.canvas_->overlay = [events = e.events_.get()](CanvasRenderer& canvas) { events->navigation().DrawRing(canvas); };

  if (config.audioBackend) {
    e.audio_ = std::move(config.audioBackend);
    e.audio_->Open();
  } else if (config.silent) {
    e.audio_ = std::make_unique<NullBackend>();
    e.audio_->Open();
  } else {
    e.audio_ = OpenAudioBackend(config.mixer);
  }
  // Presses may start notes from the thread that delivers them.
  e.audio_ = std::make_unique<LockedBackend>(std::move(e.audio_));
  // Named once, here, when no SoundFont is there at all; the notes are read or
  // rendered behind the title (nothing plays before the lobby).
  const bool anySoundFont = std::any_of(config.soundFonts.begin(), config.soundFonts.end(), [](const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
  });
  if (!anySoundFont) Debug::LogError(NoSoundFontMessage(config.soundFonts));
  e.clips_.AddInBackground([soundFonts = config.soundFonts, cache = config.noteCache] {
    std::vector<ClipLibrary::Made> notes;
    for (const std::string& soundFont : soundFonts) {
      std::error_code ec;
      if (!std::filesystem::exists(soundFont, ec)) continue;
      if (auto clips = ClipLibrary::PianoNotes(soundFont, cache)) {
        for (AudioClip& clip : *clips) notes.push_back({std::move(clip), std::string(ClipLibrary::kNotesGroup)});
        break;
      }
    }
    return notes;
  });
  e.sound_ = std::make_unique<SoundManager>(*e.audio_, e.clips_);
  e.sound_->SetNotesVolume(config.notesVolume);
  e.sound_->SetEffectsVolume(config.effectsVolume);
  if (e.window_) {
    e.window_->WatchPresses([&presses = e.sound_->Presses()](const InputEvent& press) { presses.Arrive(PressOf(press)); });
  }

  Services::sound = e.sound_.get();
  Services::web = &e.web_;
  Services::renderer = e.renderer_;
  return engine;
}

// After this body the members go in reverse order of declaration: the sound manager before the
// clips and the audio backend it refers to, the canvas before the renderer.
Engine::~Engine() {
  if (window_) window_->WatchPresses(nullptr);
  // The world goes first: its components may still talk to the facilities.
  world_.reset();
  Services::sound = nullptr;
  Services::web = nullptr;
  Services::renderer = nullptr;
}

void Engine::Frame(float seconds) {
  Update(seconds);
  Draw();
}

void Engine::Update(float seconds) {
  world_->BeginFrame(seconds);
  sound_->Presses().Disarm();  // the game arms again for the board this frame moves to
  DispatchInput();
  events_->Update();
  web_.Poll();
  world_->RunFrame();
  sound_->Update(world_->time().deltaTime);
}

// Injected events follow the window's own. `pending_` is emptied before the dispatch, so an event
// injected by a handler waits for the next frame and does not disturb the list being walked.
void Engine::DispatchInput() {
  polled_.clear();
  if (window_) window_->PollEvents(polled_);
  polled_.insert(polled_.end(), pending_.begin(), pending_.end());
  pending_.clear();
  Dispatch(polled_);
}

void Engine::Dispatch(const std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) {
    switch (event.type) {
      case InputEvent::Type::PointerDown:
        sound_->HandlePress(PressOf(event), [&] { events_->HandleInput(event); });
        break;
      case InputEvent::Type::PointerMove:
      case InputEvent::Type::PointerUp:
      case InputEvent::Type::Wheel:
      case InputEvent::Type::PointerHover:
      case InputEvent::Type::PointerLeave:
      case InputEvent::Type::SecondaryPress:
        events_->HandleInput(event);
        break;
      case InputEvent::Type::KeyDown:  // a lane key may have started its notes as a touch does
        sound_->HandlePress(PressOf(event), [&] { DispatchAppEvent(event); });
        break;
      default:
        DispatchAppEvent(event);
        break;
    }
  }
}

void Engine::DispatchAppEvent(const InputEvent& event) {
  if (appEvents_) {
    appEvents_(event);
  } else if (event.type == InputEvent::Type::Quit || event.type == InputEvent::Type::Back) {
    quit_ = true;
  }
}

void Engine::Draw() { Show(Record()); }

bool Engine::DrawIfChanged() {
  const std::uint64_t signature = Record();
  const bool windowLost = window_ && window_->TakeRedraw();
  if (!windowLost && drawnSignature_ == signature) return false;
  Show(signature);
  return true;
}

std::uint64_t Engine::Record() {
  renderer_->FitTarget();  // texts are measured and pictures sized for the target the frame goes to
  return canvas_->Record(*world_);
}

void Engine::Show(std::uint64_t signature) {
  renderer_->BeginFrame(clearColor_);
  canvas_->Replay();
  renderer_->EndFrame();
  ++framesDrawn_;
  drawnSignature_ = signature;
}

void Engine::Run(std::optional<std::int64_t> frames) {
#ifdef __EMSCRIPTEN__
  if (window_) return RunInBrowser();  // the page's frames drive the game, and this never returns
#endif
  using Clock = std::chrono::steady_clock;
  if (frames && !window_) {
    for (std::int64_t n = 0; !quit_ && n < *frames; ++n) {
      Update(kFixedStep);
      DrawIfChanged();
    }
    return;
  }
  const Clock::duration interval = FrameInterval();
  auto last = Clock::now(), due = last;
  int stillFrames = 0;
  for (std::int64_t n = 0; !quit_ && (!frames || n < *frames); ++n) {
    const auto start = Clock::now();
    Update(std::chrono::duration<float>(start - last).count());
    stillFrames = DrawIfChanged() ? 0 : stillFrames + 1;
    last = start;
    // Frames keep to their grid; one that ran late starts the grid anew rather than hurrying the next.
    due += interval;
    if (due < Clock::now()) due = Clock::now();
    // A still picture waits for input or the next timed change; the first event
    // starts the next frame on the display's grid again.
    if (stillFrames >= kStillFramesBeforeWaiting) {
      const auto wake = start + std::chrono::duration_cast<Clock::duration>(
                                    std::chrono::duration<float>(std::min(SecondsToNextTimedChange(), kStillSeconds)));
      if (wake > due && HandleInputUntil(wake, true)) due = std::max(Clock::now(), start + interval);
    }
    HandleInputUntil(due, false);
  }
}

bool Engine::HandleInputUntil(std::chrono::steady_clock::time_point due, bool untilFirstEvent) {
  std::vector<InputEvent> arrived;
  while (!quit_ && std::chrono::steady_clock::now() < due) {
    if (!window_) {
      std::this_thread::sleep_until(due);
      return false;
    }
    arrived.clear();
    window_->WaitEvents(arrived, due);
    Dispatch(arrived);
    if (untilFirstEvent && !arrived.empty()) return true;
  }
  return false;
}

float Engine::SecondsToNextTimedChange() {
  const Time& time = world_->time();
  return std::min({world_->routines().SecondsToNextResume(), world_->tweens().SecondsToNextChange(),
                   time.RealSecondsFor(sound_->SecondsToNextStart())});
}

std::chrono::steady_clock::duration Engine::FrameInterval() const {
  int rate = kDefaultRefreshRate;
  SDL_DisplayMode mode{};
  // SDL reports a rate of 0 when it is unspecified; the default then stands, which also keeps the
  // division below valid.
  if (window_ && SDL_GetWindowDisplayMode(window_->Handle(), &mode) == 0 && mode.refresh_rate > 0) {
    rate = mode.refresh_rate;
  }
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

bool Engine::SaveScreenshot(const std::filesystem::path& path) { return renderer_->SaveScreenshot(path.string()); }

}  // namespace engine
