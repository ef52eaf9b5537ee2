/*
 * Turns input events into calls on the handlers of the objects they hit. A press raycasts once and
 * keeps a Pointer record of the objects that took the press, the drag and the hold; later moves,
 * the release and the long press timed by Update act on that record. Keys go another way, through
 * HandleKey to the focused receiver and then to the others in order. A handler may destroy objects
 * or change pointers_, so targets are held as Ref, and records are copied or looked up again
 * around such calls.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_role.h"
#include "engine/ui/canvas_space.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

// Fingers beyond this many at once are ignored.
constexpr std::size_t kMaxPointers = 10;

// The system constructed last. Destroying an older one leaves it in place; destroying the current
// one leaves null, even if an older one still lives.
EventSystem* current = nullptr;

// The keyboard presses controls as this pointer: never a finger's nor the mouse's.
constexpr std::int64_t kKeyboardPointer = -1;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Takes the point into the object's own space, so turned and scaled rectangles are tested exactly.
// Edges count as inside: with a minimum of (-50, -20) and a size of (100, 40), the point (50, 20)
// is a hit.
bool Inside(const Transform& t, const Affine& toWorld, Vec2 world) {
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;  // squashed flat: nothing to touch
  Vec2 local = toWorld.Inverse().Apply(world);
  Vec2 min = t.RectMin();
  return local.x >= min.x && local.y >= min.y && local.x <= min.x + t.size.x && local.y <= min.y + t.size.y;
}

template <class Handler>
bool Handles(const GameObject* object) {
  for (const auto& c : object->Components()) {
    if (dynamic_cast<const Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
  }
  return false;
}

// The object itself or its nearest ancestor with an active handler.
template <class Handler>
GameObject* HandlerOf(GameObject* object) {
  // A null object gives null, so the result of a raycast that hit nothing can be passed straight
  // in.
  for (GameObject* o = object; o; o = o->Parent()) {
    if (Handles<Handler>(o)) return o;
  }
  return nullptr;
}

// Calls every active handler on the object; a handler may destroy it.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, Call call) {
  // The size is read anew each round, as a handler may add or remove components, and the target is
  // resolved again after each one, which ends the loop once the object is gone.
  GameObject* object = target.Get();
  for (std::size_t i = 0; object && i < object->Components().size(); ++i) {
    Component* c = object->Components()[i].get();
    auto* handler = dynamic_cast<Handler*>(c);
    if (handler && c->IsActiveAndEnabled()) call(*handler);
    object = target.Get();
  }
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(world), navigation_(world, *this) {
  current = this;
  AddKeyReceiver(navigation_, FocusNavigator::kOrder);
}

EventSystem::~EventSystem() {
  if (current == this) current = nullptr;
}

EventSystem* EventSystem::Current() { return current; }

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) return;
  EndHover();
  // Controls still held get their up and the end of their drag, but no click. The list is emptied
  // first, so a handler that calls back in finds no pointer held.
  std::vector<Pointer> held;
  held.swap(pointers_);
  for (const Pointer& pointer : held) Release(pointer, false);
}

void EventSystem::AddKeyReceiver(KeyReceiver& receiver, int order) {
  RemoveKeyReceiver(receiver);
  // Keeps the highest order first and equal orders in the sequence they were added: a new 5 among
  // 10, 5 and 0 goes just before the 0. Adding a receiver again moves it.
  auto at = std::find_if(receivers_.begin(), receivers_.end(), [order](const Receiver& r) { return r.order < order; });
  receivers_.insert(at, Receiver{&receiver, order});
}

void EventSystem::RemoveKeyReceiver(KeyReceiver& receiver) {
  std::erase_if(receivers_, [&](const Receiver& r) { return r.receiver == &receiver; });
  // Keeps keyFocus_ from pointing at a receiver that may be about to go away.
  if (keyFocus_ == &receiver) keyFocus_ = nullptr;
}

bool EventSystem::HandleKey(const InputEvent& event) {
  using Type = InputEvent::Type;
  if (event.type != Type::KeyDown && event.type != Type::KeyUp && event.type != Type::Text &&
      event.type != Type::TextEditing)
    return false;
  // The focused receiver hears the key first; the others follow from the highest order down until
  // one returns true.
  if (keyFocus_ && keyFocus_->OnKey(event)) return true;
  // A receiver may add or remove receivers: each one still registered hears the key once.
  const std::vector<Receiver> listening = receivers_;
  for (const Receiver& r : listening) {
    const bool registered = std::any_of(receivers_.begin(), receivers_.end(),
                                        [&](const Receiver& now) { return now.receiver == r.receiver; });
    if (registered && r.receiver != keyFocus_ && r.receiver->OnKey(event)) return true;
  }
  return false;
}

void EventSystem::Press(GameObject& control) {
  const Transform& t = control.transform();
  const Vec2 middle = t.LocalToWorld().Apply(t.RectMin() + t.size * 0.5f);
  const PointerEventData data{kKeyboardPointer, middle, {}, middle};
  // One Ref serves all three calls, so a control destroyed by its down handler gets neither the up
  // nor the click.
  const Ref<GameObject> target(&control);
  Send<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  Send<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  Send<PointerClickHandler>(target, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
}

void EventSystem::HandleInput(const InputEvent& event) {
  // Beside the canvas lie a wide window's sides; above and below it, rows still to come.
  const bool onCanvas = event.position.x >= 0 && event.position.x <= kCanvasWidth;
  switch (event.type) {
    case InputEvent::Type::PointerDown:
      if (onCanvas) PointerDown(event.pointerId, CanvasToWorld(event.position));
      break;
    case InputEvent::Type::PointerMove:
      // Moves and releases count beside the canvas too, so a drag begun on it can go on and end
      // out there.
      PointerMove(event.pointerId, CanvasToWorld(event.position));
      break;
    case InputEvent::Type::PointerUp:
      PointerUp(event.pointerId, CanvasToWorld(event.position));
      break;
    case InputEvent::Type::Wheel:
      if (onCanvas) Scroll(CanvasToWorld(event.position), event.scroll);
      break;
    case InputEvent::Type::PointerHover:
      if (onCanvas) {
        Hover(CanvasToWorld(event.position));
      } else {
        EndHover();
      }
      break;
    case InputEvent::Type::PointerLeave:
      EndHover();
      break;
    case InputEvent::Type::SecondaryPress:
      SecondaryPress(CanvasToWorld(event.position));
      break;
    default:
      break;
  }
}

// The result points into pointers_, so it must not be used after a handler has run or the list has
// changed.
EventSystem::Pointer* EventSystem::Find(std::int64_t pointerId) {
  auto it = std::find_if(pointers_.begin(), pointers_.end(),
                         [pointerId](const Pointer& p) { return p.id == pointerId; });
  return it == pointers_.end() ? nullptr : &*it;
}

void EventSystem::PointerDown(std::int64_t pointerId, Vec2 position) {
  if (!enabled_ || !Finite(position)) return;
  if (Find(pointerId)) PointerUp(pointerId, position);  // its release was lost
  // The release above runs handlers, which may have switched the system off. A finger over the
  // limit gets no record, so its later moves and release do nothing.
  if (!enabled_ || pointers_.size() >= kMaxPointers) return;
  GameObject* hit = Raycast(position);
  if (keyFocus_) keyFocus_->OnPointerDownWhileFocused(hit);
  navigation_.OnPointer(hit);
  Pointer pointer;
  pointer.id = pointerId;
  pointer.position = pointer.pressPosition = position;
  Ref<GameObject> down = HandlerOf<PointerDownHandler>(hit);
  // A control that handles only clicks still takes the press; without one, Release would not look
  // for a click.
  pointer.press = down ? down : Ref<GameObject>(HandlerOf<PointerClickHandler>(hit));
  pointer.drag = HandlerOf<DragHandler>(hit);
  pointer.hold = HandlerOf<LongPressHandler>(hit);
  pointer.pressedAt = world_.time().unscaledTime;
  // Stored before the handlers run, so they find the pointer already held. The sends below use the
  // local copy, as a handler may change the list.
  pointers_.push_back(pointer);
  PointerEventData data = pointer.Data();
  Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  Send<DragHandler>(pointer.drag, [&](DragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(std::int64_t pointerId, Vec2 position) {
  Pointer* pointer = Find(pointerId);
  if (!enabled_ || !pointer || !Finite(position)) return;
  pointer->delta = position - pointer->position;
  pointer->position = position;
  // A finger that wandered off is no long press, whether or not something drags.
  if ((position - pointer->pressPosition).Length() >= dragThreshold) pointer->hold.Reset();
  Ref<GameObject> drag = pointer->drag;
  if (!drag) return;
  if (!pointer->dragging) {
    // Measured from where the press began, not from the last move: with a threshold of 10, three
    // moves of 4 in one direction start the drag on the third, at 12.
    if ((position - pointer->pressPosition).Length() < dragThreshold) return;
    // The drag takes the pointer over: the pressed control lets go and will not click.
    pointer->dragging = true;
    Ref<GameObject> press = pointer->press;
    // An object that takes both the press and the drag keeps its press: its up comes with the
    // release, and it can still click.
    bool pressIsDrag = press.Get() == drag.Get();
    if (!pressIsDrag) pointer->press.Reset();
    PointerEventData data = pointer->Data();
    Send<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(data); });
    if (!pressIsDrag) Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The handlers may have changed pointers_, so the record is looked up again by id.
    pointer = Find(pointerId);
    if (!pointer || !pointer->dragging) return;  // released by a handler
  }
  // The move that begins a drag also comes through here, so it sends both OnBeginDrag and OnDrag.
  PointerEventData data = pointer->Data();
  Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(std::int64_t pointerId, Vec2 position) {
  Pointer* pointer = Find(pointerId);
  if (!enabled_ || !pointer) return;
  // A release at an unusable position still counts; it then happens at the last known one.
  if (Finite(position)) {
    pointer->delta = position - pointer->position;
    pointer->position = position;
  }
  // Copied and erased before any handler runs, so a handler that calls back in cannot release the
  // same pointer twice.
  Pointer released = *pointer;
  pointers_.erase(pointers_.begin() + (pointer - pointers_.data()));
  Release(released, true);
}

void EventSystem::Release(const Pointer& pointer, bool allowClick) {
  PointerEventData data = pointer.Data();
  Ref<GameObject> clickTarget;
  // The click target is looked up before the up is sent, because the up handler may move or hide
  // the control. A press already taken over by a drag or a long press is empty here and cannot
  // click.
  if (allowClick && pointer.press) {
    clickTarget = HandlerOf<PointerClickHandler>(Raycast(pointer.position));
  }
  Send<PointerUpHandler>(pointer.press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  // The release has to land on the object that was pressed: sliding off a button before letting go
  // sends the up but no click.
  if (clickTarget && clickTarget.Get() == pointer.press.Get()) {
    Send<PointerClickHandler>(pointer.press, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (pointer.dragging) Send<DragHandler>(pointer.drag, [&](DragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::SecondaryPress(Vec2 position) {
  if (!enabled_) return;
  // Acts as a long press at once, with no wait and no Pointer record, so neither a down nor an up
  // is sent.
  Ref<GameObject> target = HandlerOf<LongPressHandler>(Raycast(position));
  const PointerEventData data{-1, position, {}, position};
  Send<LongPressHandler>(target, [&](LongPressHandler& h) { h.OnLongPress(data); });
}

void EventSystem::Update() {
  if (!enabled_) return;
  const double now = world_.time().unscaledTime;
  // The ids are gathered first, since LongPress runs handlers that may change pointers_ during the
  // loop.
  std::vector<std::int64_t> due;
  for (const Pointer& pointer : pointers_) {
    if (pointer.hold && !pointer.dragging && now - pointer.pressedAt >= longPressSeconds) due.push_back(pointer.id);
  }
  for (std::int64_t id : due) LongPress(id);
}

void EventSystem::LongPress(std::int64_t pointerId) {
  Pointer* pointer = Find(pointerId);
  if (!pointer) return;
  Ref<GameObject> hold = pointer->hold;
  const Ref<GameObject> press = pointer->press;
  // Cleared before the check below, so one press gets one try at a long press.
  pointer->hold.Reset();
  // Something came over the pressed object meanwhile (a popup): the press stays an ordinary one.
  if (HandlerOf<LongPressHandler>(Raycast(pointer->position)) != hold.Get()) return;
  pointer->press.Reset();  // no click when it is let go
  // The record is not used after this, since the handlers below may change the list. Its drag
  // target stays, so moving past the threshold can still begin a drag.
  const PointerEventData data = pointer->Data();
  Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  Send<LongPressHandler>(hold, [&](LongPressHandler& h) { h.OnLongPress(data); });
}

void EventSystem::Scroll(Vec2 position, Vec2 notches) {
  if (!enabled_) return;
  navigation_.OnPointer(nullptr);
  Ref<GameObject> target = HandlerOf<ScrollHandler>(Raycast(position));
  Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(notches); });
}

void EventSystem::Hover(Vec2 position) {
  if (!enabled_) return;
  GameObject* under = HandlerOf<PointerHoverHandler>(Raycast(position));
  // Moving between children that share a handler higher up sends nothing.
  if (under == hovered_.Get()) return;
  EndHover();
  hovered_ = under;
  Send<PointerHoverHandler>(hovered_, [](PointerHoverHandler& h) { h.OnPointerEnter(); });
}

void EventSystem::EndHover() {
  // hovered_ is cleared before the call, so a handler that ends the hover again does not get a
  // second exit.
  Ref<GameObject> left = hovered_;
  hovered_.Reset();
  Send<PointerHoverHandler>(left, [](PointerHoverHandler& h) { h.OnPointerExit(); });
}

GameObject* EventSystem::Raycast(Vec2 position) const {
  if (!Finite(position)) return nullptr;
  const auto& scenes = world_.Scenes();
  // Later scenes are drawn on top, so they are asked first.
  for (std::size_t i = scenes.size(); i-- > 0;) {
    if (scenes[i]->unloading()) continue;
    if (GameObject* hit = HitIn(scenes[i]->root(), Affine{}, {}, position)) return hit;
  }
  return nullptr;
}

GameObject* EventSystem::RaycastWithin(GameObject& root, Vec2 position) const {
  if (!Finite(position)) return nullptr;
  const GameObject* parent = root.Parent();
  // The parent's transform is applied, but groups and masks above the root are not.
  return HitIn(&root, parent ? parent->transform().LocalToWorld() : Affine{}, {}, position);
}

// Children before their parent and later siblings first: the reverse of draw order.
GameObject* EventSystem::HitIn(GameObject* object, const Affine& parentToWorld, const CanvasGroup::State& outer,
                               Vec2 position) const {
  if (!object->activeInHierarchy()) return nullptr;
  const Transform& t = object->transform();
  Affine toWorld = parentToWorld * t.LocalMatrix();
  CanvasGroup::State group = outer;
  bool masked = false, catches = false;
  // The switches are gathered from all components before anything is tested, so a group also
  // governs a graphic listed before it on the same object.
  for (const auto& c : object->Components()) {
    if (!c->enabled()) continue;
    switch (RoleOf(*c)) {
      case CanvasRole::Group:
        group = static_cast<const CanvasGroup&>(*c).Apply(group);
        break;
      case CanvasRole::Mask:
        masked = true;
        break;
      case CanvasRole::Graphic:
        catches = catches || static_cast<const Graphic&>(*c).raycastTarget;
        break;
      case CanvasRole::Layer:
      case CanvasRole::Span:
      case CanvasRole::Other:
        break;
    }
  }
  // Turns off only this object's own catch. The children are still searched, as a group among them
  // may ignore the groups above.
  catches = catches && group.blocksRaycasts;
  bool inside = (masked || catches) && Inside(t, toWorld, position);
  // Outside a mask the whole subtree is out of reach. Without one, children are searched even when
  // the point misses this object, since they may reach beyond its rectangle.
  if (masked && !inside) return nullptr;
  const auto& children = object->Children();
  for (std::size_t i = children.size(); i-- > 0;) {
    if (GameObject* hit = HitIn(children[i].get(), toWorld, group, position)) return hit;
  }
  return catches && inside ? object : nullptr;
}

}  // namespace engine
