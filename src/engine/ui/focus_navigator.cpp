#include "engine/ui/focus_navigator.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/clip_rect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// A slider's step on Left and Right.
constexpr float kSliderStep = 0.1f;
// Clear of the control's own edge, so that the ring never hides it.
constexpr float kRingGap = 6;

// A rectangle's bounds, in world units.
using Box = ClipRect;

Vec2 Centre(const Box& box) { return (box.min + box.max) * 0.5f; }
float Height(const Box& box) { return box.max.y - box.min.y; }

Box WorldBox(const GameObject& object) {
  const Transform& t = object.transform();
  const Affine m = t.LocalToWorld();
  const Vec2 lo = t.RectMin(), hi = lo + t.size;
  const Vec2 corners[] = {m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y})};
  return ClipRect::Around(corners);
}

bool Within(const GameObject* hit, const GameObject& object) {
  return hit && (hit == &object || hit->IsDescendantOf(&object));
}

// The scroll view whose content holds the object, the nearest one up.
ScrollRect* ListAround(const GameObject& object) {
  for (GameObject* o = object.Parent(); o; o = o->Parent()) {
    auto* list = o->GetComponent<ScrollRect>();
    if (list && list->IsActiveAndEnabled() && list->content && object.IsDescendantOf(list->content.Get())) {
      return list;
    }
  }
  return nullptr;
}

// Somewhere on it a finger would land on it rather than on what lies over it.
template <class Raycast>
bool Uncovered(const GameObject& object, Raycast raycast) {
  const Transform& t = object.transform();
  const Affine m = t.LocalToWorld();
  constexpr Vec2 kSpots[] = {{0.5f, 0.5f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}, {0.8f, 0.8f}};
  return std::any_of(std::begin(kSpots), std::end(kSpots), [&](Vec2 spot) {
    return Within(raycast(m.Apply(t.RectMin() + Vec2{t.size.x * spot.x, t.size.y * spot.y})), object);
  });
}

// A finger could press it now. A list's row scrolled out of sight counts while a
// finger could reach the list, which scrolls to it, and nothing of the list covers it.
bool InReach(const Selectable& control, const EventSystem& events) {
  const GameObject& object = *control.gameObject();
  if (!object.activeInHierarchy() || !control.IsInteractable()) return false;
  if (Uncovered(object, [&](Vec2 p) { return events.Raycast(p); })) return true;
  const ScrollRect* list = ListAround(object);
  if (!list || !Within(events.Raycast(Centre(WorldBox(*list->gameObject()))), *list->gameObject())) return false;
  return Uncovered(object, [&](Vec2 p) { return events.RaycastWithin(*list->content.Get(), p); });
}

void Collect(GameObject& object, const EventSystem& events, std::vector<Selectable*>& out) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.Components()) {
    auto* control = dynamic_cast<Selectable*>(c.get());
    if (control && InReach(*control, events)) out.push_back(control);
  }
  for (const auto& child : object.Children()) Collect(*child, events, out);
}

// Top to bottom by lines, a line left to right; boxes whose middles lie within half
// the smaller one's height of the line's first share its line.
template <class T, class BoxOf>
void SortInReadingOrder(std::vector<T>& items, BoxOf boxOf) {
  std::stable_sort(items.begin(), items.end(),
                   [&](const T& a, const T& b) { return Centre(boxOf(a)).y > Centre(boxOf(b)).y; });
  for (auto line = items.begin(); line != items.end();) {
    const Box first = boxOf(*line);
    auto end = std::find_if(line + 1, items.end(), [&](const T& item) {
      const Box box = boxOf(item);
      return Centre(first).y - Centre(box).y > std::min(Height(first), Height(box)) / 2;
    });
    std::stable_sort(line, end, [&](const T& a, const T& b) { return Centre(boxOf(a)).x < Centre(boxOf(b)).x; });
    line = end;
  }
}

// A list's controls are read where the list stands, all together: rows scrolled out
// of sight do not mix with the controls around the list.
void SortControls(std::vector<Selectable*>& controls) {
  struct Block {
    const ScrollRect* list;  // null for a control of its own
    std::vector<Selectable*> members;
    Box box;
  };
  std::vector<Block> blocks;
  for (Selectable* control : controls) {
    const ScrollRect* list = ListAround(*control->gameObject());
    auto in = std::find_if(blocks.begin(), blocks.end(), [&](const Block& b) { return list && b.list == list; });
    if (in != blocks.end()) {
      in->members.push_back(control);
      continue;
    }
    blocks.push_back({list, {control}, WorldBox(list ? *list->gameObject() : *control->gameObject())});
  }
  const auto boxOf = [](const Selectable* s) { return WorldBox(*s->gameObject()); };
  for (Block& block : blocks) SortInReadingOrder(block.members, boxOf);
  SortInReadingOrder(blocks, [](const Block& b) { return b.box; });
  controls.clear();
  for (const Block& block : blocks) controls.insert(controls.end(), block.members.begin(), block.members.end());
}

}  // namespace

bool FocusNavigator::IsNavigationKey(std::int32_t keycode) {
  InputEvent event;
  event.key = keycode;
  return MoveOf(event) != Move::None;
}

FocusNavigator::Move FocusNavigator::MoveOf(const InputEvent& event) {
  switch (event.key) {
    case SDLK_TAB: return event.shift ? Move::Previous : Move::Next;
    case SDLK_LEFT: return Move::Left;
    case SDLK_RIGHT: return Move::Right;
    case SDLK_UP: return Move::Up;
    case SDLK_DOWN: return Move::Down;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return Move::Press;
    default: return Move::None;
  }
}

Selectable* FocusNavigator::focused() const { return focus_.Get(); }

void FocusNavigator::Focus(Selectable* control) { focus_ = control; }

void FocusNavigator::OnPointer(GameObject* pressed) {
  ringShown_ = false;
  for (GameObject* o = pressed; o; o = o->Parent()) {
    if (auto* control = o->GetComponent<Selectable>(); control && control->IsInteractable()) {
      focus_ = control;
      return;
    }
  }
}

std::vector<Selectable*> FocusNavigator::Reachable() const {
  std::vector<Selectable*> order;
  for (const auto& scene : world_.Scenes()) {
    if (!scene->unloading()) Collect(*scene->root(), events_, order);
  }
  SortControls(order);
  return order;
}

Selectable* FocusNavigator::Opening(const std::vector<Selectable*>& order) {
  auto marked = std::find_if(order.begin(), order.end(), [](const Selectable* s) { return s->focusFirst; });
  return marked != order.end() ? *marked : order.front();
}

Selectable* FocusNavigator::Beside(const std::vector<Selectable*>& order, const Selectable& from, bool up) {
  const Box origin = WorldBox(*from.gameObject());
  Selectable* best = nullptr;
  float bestRise = 0, bestSide = 0;
  for (Selectable* s : order) {
    const Box box = WorldBox(*s->gameObject());
    const float rise = (Centre(box).y - Centre(origin).y) * (up ? 1.0f : -1.0f);
    if (s == &from || rise <= std::min(Height(origin), Height(box)) / 2) continue;
    const float side = std::fabs(Centre(box).x - Centre(origin).x);
    // The closest line first, then the nearest along it.
    const bool closerLine = !best || rise < bestRise - std::min(Height(origin), Height(box)) / 2;
    const bool sameLine = best && std::fabs(rise - bestRise) <= std::min(Height(origin), Height(box)) / 2;
    if (closerLine || (sameLine && side < bestSide)) {
      best = s;
      bestRise = rise;
      bestSide = side;
    }
  }
  return best;
}

bool FocusNavigator::OnKey(const InputEvent& event) {
  if (event.type != InputEvent::Type::KeyDown || !events_.enabled()) return false;
  const Move move = MoveOf(event);
  if (move == Move::None) return false;
  const std::vector<Selectable*> order = Reachable();
  if (order.empty()) return false;
  auto at = std::find(order.begin(), order.end(), focus_.Get());
  if (at == order.end()) {
    // A dialog the focus is not in yet: Enter presses its marked control, any key shows where the focus starts.
    Selectable* opening = Opening(order);
    Show(*opening);
    if (move == Move::Press && opening->focusFirst) Press(*opening);
    return true;
  }
  Selectable& current = **at;
  if (!ringShown_) {
    Show(current);
    return true;
  }
  const auto index = static_cast<std::size_t>(at - order.begin());
  Selectable* next = nullptr;
  auto* slider = dynamic_cast<Slider*>(&current);
  switch (move) {
    case Move::Next:
    case Move::Previous: {
      const bool forward = move == Move::Next;
      next = IntoList(order, (index + (forward ? 1 : order.size() - 1)) % order.size(), forward, current);
      break;
    }
    case Move::Left:
    case Move::Right:
      if (slider) {
        slider->SetValue(slider->value() + (move == Move::Right ? kSliderStep : -kSliderStep));
        slider->onValueReleased.Invoke(slider->value());
        return true;
      }
      if (move == Move::Right && index + 1 < order.size()) next = order[index + 1];
      if (move == Move::Left && index > 0) next = order[index - 1];
      break;
    case Move::Up:
    case Move::Down:
      next = Beside(order, current, move == Move::Up);
      break;
    case Move::Press:
      if (!slider) Press(current);
      return true;
    case Move::None: break;
  }
  // Nothing that way: Up and Down still scroll a list, as they do without a focus.
  if (!next) return move != Move::Up && move != Move::Down;
  Show(*next);
  return true;
}

Selectable* FocusNavigator::IntoList(const std::vector<Selectable*>& order, std::size_t next, bool forward,
                                     const Selectable& from) const {
  const ScrollRect* list = ListAround(*order[next]->gameObject());
  if (!list || list == ListAround(*from.gameObject())) return order[next];
  for (std::size_t i = next; i < order.size() && ListAround(*order[i]->gameObject()) == list; i += forward ? 1 : -1) {
    if (Uncovered(*order[i]->gameObject(), [&](Vec2 p) { return events_.Raycast(p); })) return order[i];
    if (!forward && i == 0) break;
  }
  return order[next];
}

void FocusNavigator::Show(Selectable& control) {
  focus_ = &control;
  ringShown_ = true;
  if (ScrollRect* list = ListAround(*control.gameObject())) list->ShowWhole(*control.gameObject());
}

void FocusNavigator::Press(Selectable& control) {
  events_.Press(*control.gameObject());
}

void FocusNavigator::DrawRing(CanvasRenderer& renderer) const {
  const Selectable* control = focus_.Get();
  if (!ringShown_ || !control || !InReach(*control, events_)) return;
  // Only the part of a list's row inside its list: the rest is out of sight.
  Box box = WorldBox(*control->gameObject());
  if (const ScrollRect* list = ListAround(*control->gameObject())) {
    box = box.Intersect(WorldBox(*list->gameObject()));
    if (box.min.x >= box.max.x || box.min.y >= box.max.y) return;
  }
  const Vec2 lo = WorldToCanvas({box.min.x, box.max.y}) - Vec2{kRingGap, kRingGap};
  const Vec2 hi = WorldToCanvas({box.max.x, box.min.y}) + Vec2{kRingGap, kRingGap};
  const float w = ringWidth;
  const auto bar = [&](Vec2 a, Vec2 b) {
    const Vertex corners[4] = {{a, ringColor, {}}, {{b.x, a.y}, ringColor, {}}, {b, ringColor, {}}, {{a.x, b.y}, ringColor, {}}};
    renderer.AddQuad(0, corners);
  };
  bar({lo.x - w, lo.y - w}, {hi.x + w, lo.y});  // top
  bar({lo.x - w, hi.y}, {hi.x + w, hi.y + w});  // bottom
  bar({lo.x - w, lo.y}, {lo.x, hi.y});          // left
  bar({hi.x, lo.y}, {hi.x + w, hi.y});          // right
}

}  // namespace engine
