#pragma once
#include <cstdint>

#include "engine/base/math.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_event.h"

namespace engine {

class EventSystem;
class GameObject;
class World;

// A scroll view: its own rectangle is the viewport and `content`, a child, is
// the rectangle that scrolls inside it. Dragging moves the content; released,
// it glides on and slows down, and it is kept within its bounds. A content
// smaller than the viewport rests where its pivot puts it. Give the viewport a
// RectMask to hide what lies outside it. Reads unscaled time, so it scrolls
// while the game is paused. The mouse wheel and the scroll keys move it in
// steps, never past its bounds.
class ScrollRect : public Component, public DragHandler, public ScrollHandler {
 public:
  enum class MovementType {
    Elastic,  // may be pulled past its bounds, and springs back when let go
    Clamped,  // never leaves its bounds
  };

  Ref<GameObject> content;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after a second of gliding
  float scrollSensitivity = 120;    // content units per wheel notch or arrow key
  // The normalized position, after each frame in which the content moved.
  UiEvent<Vec2> onValueChanged;

  // Per axis 0..1: 0 with the content's left (bottom) edge at the viewport's,
  // 1 with its right (top) edge at the viewport's. A content that fits reads 0 or 1.
  Vec2 normalizedPosition() const;
  // Moves the content at once along the scrolled axes and stops its gliding.
  void SetNormalizedPosition(Vec2 position);
  Vec2 velocity() const { return velocity_; }  // content units per second
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // Forward (down, or right for a list that only scrolls sideways) by `steps` of scrollSensitivity.
  void ScrollSteps(float steps);
  // Forward by whole viewports, less one step so that a line stays in sight.
  void ScrollPages(int pages);
  // Moves the content the least that shows the whole of `item`, one of its descendants, in the viewport.
  virtual void ShowWhole(const GameObject& item);
  // The scroll view that a finger in the middle of its viewport would reach,
  // the topmost if several: the list on screen. Null when none is.
  static ScrollRect* OnScreen(const World& world, const EventSystem& events);

  void OnScroll(Vec2 notches) override;

  void OnInitializePotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 Size() const { return max - min; }
    // The box around a rectangle of `size` from `min`, mapped by `m`.
    static Bounds Around(const Affine& m, Vec2 min, Vec2 size);
  };
  GameObject* Content() const;
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  // Both in the content's parent space.
  Bounds ViewBounds() const;
  Bounds ContentBounds(Vec2 contentPosition, const Bounds& view) const;
  // The move that brings the content back within its bounds: zero when it is.
  Vec2 OffsetToBounds(const Bounds& view, const Bounds& content) const;
  Vec2 PointerInParent(Vec2 world) const;
  void SetContentPosition(Vec2 position);
  // Moves the content by `delta` (its parent's units) along the scrolled axes, kept within its bounds.
  void ScrollBy(Vec2 delta);

  bool dragging_ = false;
  std::int64_t dragPointer_ = 0;
  Vec2 pointerStart_;
  Vec2 contentStart_;
  Vec2 velocity_;
  Vec2 previousPosition_;
  bool hasPrevious_ = false;
};

}  // namespace engine
