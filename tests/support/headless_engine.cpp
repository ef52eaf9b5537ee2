/*
 * Runs the engine without a real screen, records its sound and feeds it input for tests. Input
 * takes one of two ways. Press, Key, Type and their like inject an engine event and step at once,
 * so its effect can be checked on return. The Push methods instead queue SDL events for the dummy
 * window and do not step, so the caller must run a frame before they are seen. World positions are
 * turned into canvas positions on both ways, and into window positions as well for SDL.
 */
#include "support/headless_engine.h"

#include <stdexcept>
#include <string>
#include <unistd.h>

#include <SDL.h>

#include "engine/ui/canvas_space.h"

namespace testing_support {
namespace {

// The process id keeps test programs running side by side apart, and the counter does the same for
// engines within one process.
std::filesystem::path FreshFolder() {
  static int count = 0;
  auto folder = std::filesystem::temp_directory_path() /
                ("lumo-harness-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

HeadlessEngine::HeadlessEngine(Screen screen) : saveFolder_(FreshFolder()) {
  engine::EngineConfig config;
  config.display = engine::EngineConfig::Display::None;
  // SDL picks its video driver when video starts, so the variable has to be set before
  // Engine::Start.
  if (screen == Screen::DummyWindow) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    config.display = engine::EngineConfig::Display::Window;
    config.window.width = 360;
    config.window.height = 640;
  }
  auto recording = std::make_unique<engine::RecordingBackend>();
  // Taken before the move, which hands the backend over and leaves `recording` null. audio_ is
  // therefore a plain pointer that owns nothing.
  audio_ = recording.get();
  config.audioBackend = std::move(recording);
  std::string error;
  engine_ = engine::Engine::Start(std::move(config), error);
  if (!engine_) throw std::runtime_error("headless engine did not start: " + error);
}

HeadlessEngine::~HeadlessEngine() {
  // The engine is gone before its save folder is deleted. The error_code form keeps a failed
  // removal from throwing out of the destructor.
  engine_.reset();
  std::error_code ec;
  std::filesystem::remove_all(saveFolder_, ec);
}

void HeadlessEngine::Step(int frames, float seconds) {
  for (int i = 0; i < frames; ++i) engine_->Frame(seconds);
}

void HeadlessEngine::StepSeconds(float seconds, float step) {
  // The margin keeps rounding from costing an extra frame: four steps of 0.25 may add up to a hair
  // under 1 second, and would otherwise be followed by a fifth. A span that is no multiple of the
  // step runs over, so 1 second in steps of 0.4 takes three frames.
  double until = world().time().unscaledTime + seconds - 1e-6;
  while (world().time().unscaledTime < until) engine_->Frame(step);
}

void HeadlessEngine::Send(engine::InputEvent::Type type, engine::Vec2 world, std::int64_t pointer, std::int32_t key) {
  engine::InputEvent event;
  event.type = type;
  event.position = engine::WorldToCanvas(world);
  event.pointerId = pointer;
  event.key = key;
  engine_->Inject(event);
  Step();
}

void HeadlessEngine::Press(engine::Vec2 world, std::int64_t pointer) {
  Send(engine::InputEvent::Type::PointerDown, world, pointer);
}
void HeadlessEngine::Move(engine::Vec2 world, std::int64_t pointer) {
  Send(engine::InputEvent::Type::PointerMove, world, pointer);
}
void HeadlessEngine::Release(engine::Vec2 world, std::int64_t pointer) {
  Send(engine::InputEvent::Type::PointerUp, world, pointer);
}
// Down and up are stepped separately, so the press is handled before its release arrives.
void HeadlessEngine::Tap(engine::Vec2 world, std::int64_t pointer) {
  Press(world, pointer);
  Release(world, pointer);
}
void HeadlessEngine::Back() { Send(engine::InputEvent::Type::Back); }
void HeadlessEngine::Pause() { Send(engine::InputEvent::Type::Pause); }
void HeadlessEngine::Resume() { Send(engine::InputEvent::Type::Resume); }
// Sends only the key going down; no release follows.
void HeadlessEngine::Key(std::int32_t keycode, bool shift) {
  engine::InputEvent event;
  event.type = engine::InputEvent::Type::KeyDown;
  event.key = keycode;
  event.shift = shift;
  engine_->Inject(event);
  Step();
}
void HeadlessEngine::Type(const std::string& text) { SendText(engine::InputEvent::Type::Text, text); }
void HeadlessEngine::Compose(const std::string& text) { SendText(engine::InputEvent::Type::TextEditing, text); }
void HeadlessEngine::Drop(const std::string& path) { SendText(engine::InputEvent::Type::Drop, path); }
void HeadlessEngine::SendText(engine::InputEvent::Type type, const std::string& text) {
  engine::InputEvent event;
  event.type = type;
  event.text = text;
  engine_->Inject(event);
  Step();
}
void HeadlessEngine::Wheel(engine::Vec2 world, engine::Vec2 notches) {
  engine::InputEvent event;
  event.type = engine::InputEvent::Type::Wheel;
  event.position = engine::WorldToCanvas(world);
  event.scroll = notches;
  engine_->Inject(event);
  Step();
}

void HeadlessEngine::PushPress(engine::Vec2 world, std::int64_t pointer) { Push(true, world, pointer); }
void HeadlessEngine::PushRelease(engine::Vec2 world, std::int64_t pointer) { Push(false, world, pointer); }

void HeadlessEngine::PushKey(std::int32_t keycode, bool shift, bool repeat) {
  if (!engine_->window()) throw std::logic_error("pushed keys need the dummy window");
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
  event.key.keysym.mod = shift ? KMOD_LSHIFT : KMOD_NONE;
  PushEvent(event);
}

void HeadlessEngine::PushText(const std::string& text) {
  if (!engine_->window()) throw std::logic_error("pushed text needs the dummy window");
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // SDL's text field has a fixed size and ends with a zero byte, so text that fills it completely
  // is refused too: a field of 32 bytes takes 31.
  if (text.size() >= sizeof event.text.text) throw std::logic_error("more text than SDL sends at once");
  text.copy(event.text.text, text.size());
  PushEvent(event);
}

namespace {

engine::SdlWindow& DummyWindow(engine::Engine& engine) {
  if (!engine.window()) throw std::logic_error("pushed input needs the dummy window");
  return *engine.window();
}

}  // namespace

void HeadlessEngine::PushHover(engine::Vec2 world) {
  const engine::Vec2 at = DummyWindow(*engine_).CurrentLetterbox().ToTarget(engine::WorldToCanvas(world));
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = static_cast<int>(at.x);
  event.motion.y = static_cast<int>(at.y);
  PushEvent(event);
}

void HeadlessEngine::PushKeyUp(std::int32_t keycode) {
  // Called only for its check, which throws when there is no window.
  DummyWindow(*engine_);
  SDL_Event event{};
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(keycode);
  PushEvent(event);
}

void HeadlessEngine::ResizeWindow(int width, int height) {
  SDL_SetWindowSize(DummyWindow(*engine_).Handle(), width, height);
  // Lets the engine take in the new size before the caller goes on, since pushed positions depend
  // on the letterbox.
  Step();
}

// Throws when the renderer cannot read frames back or has no frame to give, so a test never
// compares an empty picture.
engine::FrameRenderBackend::Pixels HeadlessEngine::LastFrame() {
  DummyWindow(*engine_);
  return dynamic_cast<engine::FrameRenderBackend&>(engine_->renderer()).ReadFrame().value();
}

// Pointer 0 is the left mouse button, and the others are fingers numbered from 0, so pointer 1
// becomes finger 0. SDL gives mouse positions in window units but finger positions as a share of
// the window: on a target 360 wide, x = 90 is sent as 0.25.
void HeadlessEngine::Push(bool down, engine::Vec2 world, std::int64_t pointer) {
  const engine::Letterbox& letterbox = DummyWindow(*engine_).CurrentLetterbox();
  const engine::Vec2 at = letterbox.ToTarget(engine::WorldToCanvas(world));
  SDL_Event event{};
  if (pointer == 0) {
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
  } else {
    event.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.fingerId = pointer - 1;
    event.tfinger.x = at.x / letterbox.target.x;
    event.tfinger.y = at.y / letterbox.target.y;
  }
  PushEvent(event);
}

void HeadlessEngine::PushEvent(SDL_Event event) {
  // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a negative value
  // is an error. Both throw, as a lost event would otherwise look like input the game ignored.
  if (SDL_PushEvent(&event) != 1) throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
}

}  // namespace testing_support
