#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/platform/input_event.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/key_receiver.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class GameObject;
class World;

// Sends pointer and key input to the UI: finds the topmost graphic that catches touches
// under each pointer and routes down, up, click and drag to the handlers there
// or on their nearest ancestors, and the mouse wheel to the scroll view under
// it. Each pointer is followed on its own, so two
// fingers can hold two controls. A plain object owned by the runtime, next to
// the world; the one made last is Current().
//
// Topmost follows draw order: later scenes over earlier ones, later siblings
// and children over what came before. Only active objects count; a graphic
// under a group that does not block raycasts, or outside a RectMask above it,
// is passed over. A graphic that catches touches swallows them even without a
// handler, which is how touch blockers work.
//
// Keys go to the receiver holding the key focus first, then to the receivers in
// their order, highest first (the keyboard's focus navigation among them at
// FocusNavigator::kOrder); the first that takes a key stops it there.
class EventSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The live event system made last, or null.
  static EventSystem* Current();

  bool enabled() const { return enabled_; }
  // Disabled, it ignores all pointer input; disabling releases every pointer
  // held (up without a click, and the end of any drag).
  void SetEnabled(bool enabled);
  // Moves closer than this (world units) from the press are not yet a drag.
  float dragThreshold = 10;
  // A press held this long (unscaled seconds) within dragThreshold of where it went down is a long press.
  float longPressSeconds = 0.5f;

  // The platform's events as it sends them: positions in backend canvas units
  // (y down, origin top-left); they are turned to world units here. A press, the
  // wheel or the mouse beside the canvas (a wide window's sides) reaches nothing,
  // whatever lies there. Other kinds of event are not the UI's and are ignored.
  void HandleInput(const InputEvent& event);
  // Pointer input in world units (y up, origin at the canvas centre).
  void PointerDown(std::int64_t pointerId, Vec2 position);
  void PointerMove(std::int64_t pointerId, Vec2 position);
  void PointerUp(std::int64_t pointerId, Vec2 position);
  // The wheel over a world point: the nearest scroll handler there receives the notches.
  void Scroll(Vec2 position, Vec2 notches);
  // The mouse over a world point with no button held: the nearest hover handler there
  // hears it enter, and the one it left hears it leave.
  void Hover(Vec2 position);
  // The mouse left the window, or the canvas.
  void EndHover();

  // Registers a receiver, or moves it to `order`; it must be removed before it dies.
  void AddKeyReceiver(KeyReceiver& receiver, int order);
  void RemoveKeyReceiver(KeyReceiver& receiver);
  // The receiver that hears every key first (a text box while it has the cursor); null for none.
  void SetKeyFocus(KeyReceiver* receiver) { keyFocus_ = receiver; }
  KeyReceiver* keyFocus() const { return keyFocus_; }
  // A key down or up, or typed text, through the receivers; true when one took it.
  bool HandleKey(const InputEvent& event);
  FocusNavigator& navigation() { return navigation_; }
  const FocusNavigator& navigation() const { return navigation_; }
  // The keyboard's tap on a control: down, up and click, as a finger pressing it in its middle.
  void Press(GameObject& control);
  // The secondary button over a world point: a long press there at once, on no pointer.
  void SecondaryPress(Vec2 position);
  // Once a frame, after the input: presses held long enough become long presses.
  void Update();

  // The object of the topmost graphic catching touches at a world point, or null.
  GameObject* Raycast(Vec2 position) const;
  // The same among `root` and its descendants alone, as if nothing lay over them nor masked them.
  GameObject* RaycastWithin(GameObject& root, Vec2 position) const;
  std::size_t PressedPointerCount() const { return pointers_.size(); }

 private:
  struct Pointer {
    std::int64_t id = 0;
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    Ref<GameObject> press;  // receives up, and the click
    Ref<GameObject> drag;   // receives the drag events
    Ref<GameObject> hold;   // receives the long press, once
    double pressedAt = 0;   // unscaled world time
    bool dragging = false;
    PointerEventData Data() const { return {id, position, delta, pressPosition}; }
  };

  Pointer* Find(std::int64_t pointerId);
  // The press lets go without a click, and the long press is heard.
  void LongPress(std::int64_t pointerId);
  void Release(const Pointer& pointer, bool allowClick);
  GameObject* HitIn(GameObject* object, const Affine& parentToWorld, const CanvasGroup::State& outer,
                    Vec2 position) const;

  struct Receiver {
    KeyReceiver* receiver;
    int order;
  };

  World& world_;
  bool enabled_ = true;
  std::vector<Pointer> pointers_;
  std::vector<Receiver> receivers_;  // highest order first; equal orders in registration order
  KeyReceiver* keyFocus_ = nullptr;
  FocusNavigator navigation_;
  Ref<GameObject> hovered_;  // the hover handler the mouse is over
};

}  // namespace engine
