#include <emscripten.h>
#include <emscripten/html5.h>

#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/autoplay_round.h"
#include "app/tap_targets.h"
#include "data/player_data_manager.h"
#include "engine/core/world.h"
#include "engine/render/letterbox.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/event_system.h"
#include "play/auto_player.h"

// What the page's test asks the running game: where its controls are, and where a perfect
// player would touch now, in the page's pixels. The test touches there through the page, as a
// finger does; nothing here touches the game itself.
namespace {

using engine::InputEvent;

AutoPlayer* guide = nullptr;
nlohmann::json touches = nlohmann::json::array();
struct Down {
  int row = 0;
  double atMs = 0;
};
constexpr double kRetryAfterMs = 500;
std::map<std::int64_t, Down> lastDown;  // when and on which row each pointer last went down
std::map<std::int64_t, bool> isDown;
std::string reply;  // read by the caller before the next call

engine::Vec2 ToPage(engine::Vec2 canvas) {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  return engine::Letterbox::Fit(static_cast<int>(width), static_cast<int>(height)).ToTarget(canvas);
}

const char* Reply(const nlohmann::json& json) {
  reply = json.dump();
  return reply.c_str();
}

// A lane's touch is aimed this far below the tile's middle (canvas units, of a tile about 270
// tall): the board keeps moving down while the touch travels through the page to the game.
constexpr float kLaneLead = 90;
constexpr std::int64_t kStartPointer = 0;  // the guide's start press; each lane has a finger of its own

void Push(bool down, std::int64_t pointer, engine::Vec2 canvas) {
  if (pointer != kStartPointer) canvas.y += kLaneLead;
  const engine::Vec2 at = ToPage(canvas);
  touches.push_back({{"down", down}, {"pointer", pointer}, {"x", at.x}, {"y", at.y}});
  isDown[pointer] = down;
}

// The guide repeats its touches of a row every frame until a real touch clears it: each finger
// goes down once a row and up once after, and again only when the row is still there a while later
// (the touch came before its target could take it, as a start button's during the loading fade).
// A finger still down when it is wanted elsewhere (its long tile went) is lifted first.
void Record(const InputEvent& event) {
  const std::int64_t pointer = event.pointerId;
  if (event.type == InputEvent::Type::PointerUp) {
    if (isDown[pointer]) Push(false, pointer, event.position);
    return;
  }
  if (event.type != InputEvent::Type::PointerDown) return;
  const int row = guide->summary().rows;
  const auto last = lastDown.find(pointer);
  if (last != lastDown.end() && last->second.row == row && emscripten_get_now() - last->second.atMs < kRetryAfterMs) {
    return;
  }
  if (isDown[pointer]) Push(false, pointer, event.position);
  lastDown[pointer] = {row, emscripten_get_now()};
  Push(true, pointer, event.position);
}

}  // namespace

extern "C" {

// [{name, x, y}] of every control a tap reaches now.
EMSCRIPTEN_KEEPALIVE const char* lumo_probe_controls() {
  nlohmann::json list = nlohmann::json::array();
  if (engine::EventSystem* events = engine::EventSystem::Current()) {
    for (const TapTarget& target : FindTapTargets(engine::World::Current(), *events)) {
      if (!target.control) continue;
      const engine::Vec2 at = ToPage(engine::WorldToCanvas(target.center));
      list.push_back({{"name", target.name}, {"x", at.x}, {"y", at.y}});
    }
  }
  return Reply(list);
}

// From now on a perfect player follows every round, and says where it would touch.
EMSCRIPTEN_KEEPALIVE void lumo_probe_follow_rounds() {
  if (guide) return;
  engine::GameObject* holder = engine::World::Current().CreateScene("PageProbe").CreateObject("Guide");
  guide = holder->AddComponent<AutoPlayer>();
  guide->deliver = Record;
}

// [{down, pointer, x, y}]: the touches the guide made since the last call.
EMSCRIPTEN_KEEPALIVE const char* lumo_probe_touches() { return Reply(std::exchange(touches, nlohmann::json::array())); }

// The last round's figures, as `lumo --autoplay` prints them; null before the guide follows.
EMSCRIPTEN_KEEPALIVE const char* lumo_probe_round() {
  reply = guide ? SummaryJson(guide->summary()) : "null";
  return reply.c_str();
}

// The player's jewels, as the store keeps them.
EMSCRIPTEN_KEEPALIVE int lumo_probe_jewels() { return PlayerDataManager::Inst()->JewelCount.Get(); }
}
