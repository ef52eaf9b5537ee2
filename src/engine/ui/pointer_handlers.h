#pragma once
#include <cstdint>

#include "engine/base/math.h"

namespace engine {

// One pointer's event, in world units (y up, origin at the canvas centre).
struct PointerEventData {
  std::int64_t pointerId = 0;
  Vec2 position;
  Vec2 delta;          // since the pointer's previous event
  Vec2 pressPosition;  // where the pointer went down
};

// Interfaces a component implements to receive pointer events. An event goes to
// the nearest object, from the one under the pointer up through its parents,
// with an active and enabled component implementing the interface.

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  // The pointer went down over the object.
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // The pointer that went down on the object was lifted (wherever it is now),
  // or was taken over by a drag, or the event system was disabled.
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Down and up on the same object, without a drag in between.
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // A pointer went down over the object: a drag may follow.
  virtual void OnInitializePotentialDrag(const PointerEventData&) {}
  // The pointer moved past the drag threshold.
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  // Every move after the drag began.
  virtual void OnDrag(const PointerEventData& data) = 0;
  // The pointer was lifted, or the event system was disabled.
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

class PointerHoverHandler {
 public:
  virtual ~PointerHoverHandler() = default;
  // The mouse came over the object with no button held.
  virtual void OnPointerEnter() = 0;
  // The mouse left it: moved off, left the window or the canvas, or the event system was disabled.
  virtual void OnPointerExit() = 0;
};

// A press held still (no drag) for the event system's longPressSeconds, or the
// mouse's secondary button: the press then no longer clicks.
class LongPressHandler {
 public:
  virtual ~LongPressHandler() = default;
  // The press over the object became a long press.
  virtual void OnLongPress(const PointerEventData& data) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  // A mouse wheel turned over the object: notches, y > 0 away from the user, x > 0 to the right.
  virtual void OnScroll(Vec2 notches) = 0;
};

}  // namespace engine
