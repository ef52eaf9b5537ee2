/*
 * Scrolls a content rectangle inside a viewport by drag, wheel, keys or direct position. Each move
 * follows one path: both rectangles are boxed in the content's parent space, a candidate position
 * is tested against the view, and SetContentPosition writes what is allowed. Drag handlers place
 * the content from the point of the press, while Update measures the drag's speed, then glides or
 * springs once the pointer is lifted. Update also compares positions between frames, so
 * onValueChanged hears of a move whatever caused it. The geometry helpers call Content()
 * unchecked, so callers must test it first.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

// A glide slower than this (units per second) stops; a spring this close to its bound lands on it.
constexpr float kRestSpeed = 1;
constexpr float kSettleDistance = 0.01f;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

bool Invertible(const Affine& m) { return m.a * m.d - m.b * m.c != 0; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// How far past its bound the content shows when pulled `overStretch` beyond it:
// less and less the further it is pulled.
float RubberDelta(float overStretch, float viewSize) {
  // With a view of 400, a pull of 100 shows as about 48: 1 - 1 / 1.1375 is 0.121, times 400.
  // However far the pull goes, the result stays below the view's size.
  if (viewSize <= 0) return 0;
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, settling in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps an elasticity of 0 from dividing by zero; the spring then lands almost at
  // once.
  smoothTime = std::max(smoothTime, 0.0001f);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates e to the power -x: with smoothTime 0.1 and dt 0.016, x is 0.32 and decay about
  // 0.726.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  if ((target - current > 0) == (output > target)) {  // overshot: settle
    output = target;
    velocity = 0;
  }
  return output;
}

}  // namespace

ScrollRect::Bounds ScrollRect::Bounds::Around(const Affine& m, Vec2 min, Vec2 size) {
  Vec2 max = min + size;
  // All four corners are mapped, because under a rotation or a mirroring scale any of them may
  // become the extreme one.
  const Vec2 corners[] = {m.Apply(min), m.Apply({max.x, min.y}), m.Apply(max), m.Apply({min.x, max.y})};
  Bounds box{corners[0], corners[0]};
  for (Vec2 c : corners) {
    box.min = {std::min(box.min.x, c.x), std::min(box.min.y, c.y)};
    box.max = {std::max(box.max.x, c.x), std::max(box.max.y, c.y)};
  }
  return box;
}

GameObject* ScrollRect::Content() const {
  GameObject* c = content.Get();
  // A content without a parent counts as none, since the bounds and the pointer are worked out in
  // the parent's space.
  return c && c->Parent() ? c : nullptr;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Transform& own = transform();
  GameObject* parent = Content()->Parent();
  Affine viewToParent;  // identity when the content is the viewport's own child
  if (parent != gameObject()) {
    viewToParent = parent->transform().LocalToWorld().Inverse() * own.LocalToWorld();
  }
  return Bounds::Around(viewToParent, own.RectMin(), own.size);
}

ScrollRect::Bounds ScrollRect::ContentBounds(Vec2 contentPosition, const Bounds& view) const {
  // A copy is placed, so a candidate position can be tested without moving the real content.
  Transform placed = Content()->transform();
  placed.localPosition = contentPosition;
  Bounds box = Bounds::Around(placed.LocalMatrix(), placed.RectMin(), placed.size);
  // A content smaller than the view counts as view-sized, grown away from its pivot.
  Vec2 viewSize = view.Size();
  for (int axis = 0; axis < 2; ++axis) {
    float missing = At(viewSize, axis) - At(box.Size(), axis);
    if (missing <= 0) continue;
    // View height 400, content 300, pivot y 1: the bottom drops by 100 and the top stays, so the
    // content rests against the viewport's top. With pivot y 0 it grows upwards and rests at the
    // bottom.
    At(box.min, axis) -= missing * At(placed.pivot, axis);
    At(box.max, axis) = At(box.min, axis) + At(viewSize, axis);
  }
  return box;
}

Vec2 ScrollRect::OffsetToBounds(const Bounds& view, const Bounds& box) const {
  Vec2 offset;
  if (horizontal) {
    // The box is at least view-sized, so a gap opens at one end at a time. A left edge at 30 with
    // the view's at 0 gives -30.
    if (box.min.x > view.min.x) {
      offset.x = view.min.x - box.min.x;
    } else if (box.max.x < view.max.x) {
      offset.x = view.max.x - box.max.x;
    }
  }
  if (vertical) {
    if (box.max.y < view.max.y) {
      offset.y = view.max.y - box.max.y;
    } else if (box.min.y > view.min.y) {
      offset.y = view.min.y - box.min.y;
    }
  }
  return offset;
}

Vec2 ScrollRect::PointerInParent(Vec2 world) const {
  Affine parentToWorld = Content()->Parent()->transform().LocalToWorld();
  // A parent scaled to zero has no inverse. Every point then reads as zero, so a drag sees no
  // movement.
  return Invertible(parentToWorld) ? parentToWorld.Inverse().Apply(world) : Vec2{};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  Vec2& current = Content()->transform().localPosition;
  if (!Finite(position)) return;
  if (horizontal) current.x = position.x;
  if (vertical) current.y = position.y;
}

Vec2 ScrollRect::normalizedPosition() const {
  GameObject* c = Content();
  if (!c) return {};
  Bounds view = ViewBounds(), box = ContentBounds(c->transform().localPosition, view);
  Vec2 result;
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = At(box.Size(), axis) - At(view.Size(), axis);
    float fromMin = At(view.min, axis) - At(box.min, axis);
    // A box of 1000 in a view of 400 hides 600; with its lower edge 150 below the view's, this
    // reads 0.25. The ratio is not clamped, so an elastic pull can read outside 0..1.
    At(result, axis) = hidden > 1e-3f ? fromMin / hidden : (fromMin > 1e-3f ? 1.0f : 0.0f);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vec2 target) {
  GameObject* c = Content();
  if (!c || !Finite(target)) return;
  Vec2 position = c->transform().localPosition;
  Bounds view = ViewBounds(), box = ContentBounds(position, view);
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    float hidden = std::max(At(box.Size(), axis) - At(view.Size(), axis), 0.0f);
    // The same relation solved for the edge: with 600 hidden, a target of 0.25 puts the content's
    // lower edge 150 below the view's.
    float wantedMin = At(view.min, axis) - std::clamp(At(target, axis), 0.0f, 1.0f) * hidden;
    At(position, axis) += wantedMin - At(box.min, axis);
    At(velocity_, axis) = 0;
  }
  SetContentPosition(position);
}

void ScrollRect::ScrollBy(Vec2 delta) {
  GameObject* c = Content();
  // Refused during a drag, because the next OnDrag places the content from contentStart_ and would
  // discard the step.
  if (!c || dragging_ || !Finite(delta)) return;
  Vec2 position = c->transform().localPosition + delta;
  const Bounds view = ViewBounds();
  position += OffsetToBounds(view, ContentBounds(position, view));
  velocity_ = {};
  SetContentPosition(position);
}

void ScrollRect::OnScroll(Vec2 notches) {
  // A list that only scrolls sideways takes the usual wheel as its own.
  if (horizontal && !vertical && notches.x == 0) notches = {-notches.y, 0};
  // Content moves against the notch: one notch away from the user lowers it by scrollSensitivity
  // and reveals what lies above.
  ScrollBy(Vec2{-notches.x, -notches.y} * scrollSensitivity);
}

void ScrollRect::ScrollSteps(float steps) { OnScroll(Vec2{0, -steps}); }

void ScrollRect::ScrollPages(int pages) {
  if (!Content()) return;
  // A view 600 high with a step of 120 pages by 480. A view of 200 would leave 80, so the max
  // below raises it to one full step.
  const Vec2 page = ViewBounds().Size() - Vec2{scrollSensitivity, scrollSensitivity};
  const auto n = static_cast<float>(pages);
  if (vertical) {
    ScrollBy({0, std::max(page.y, scrollSensitivity) * n});
  } else if (horizontal) {
    ScrollBy({-std::max(page.x, scrollSensitivity) * n, 0});
  }
}

void ScrollRect::ShowWhole(const GameObject& item) {
  GameObject* c = Content();
  if (!c) return;
  const Affine itemToParent = c->Parent()->transform().LocalToWorld().Inverse() * item.transform().LocalToWorld();
  const Bounds box = Bounds::Around(itemToParent, item.transform().RectMin(), item.transform().size);
  const Bounds view = ViewBounds();
  Vec2 delta;
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    // With the view at 0..400, an item at 380..450 gives -50. If the item overhangs both ends, the
    // second test wins and the lower or left edges are lined up.
    if (At(box.max, axis) > At(view.max, axis)) At(delta, axis) = At(view.max, axis) - At(box.max, axis);
    if (At(box.min, axis) < At(view.min, axis)) At(delta, axis) = At(view.min, axis) - At(box.min, axis);
  }
  ScrollBy(delta);
}

namespace {

void CollectOnScreen(GameObject& object, const EventSystem& events, ScrollRect*& found) {
  if (!object.activeSelf()) return;
  if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled() && scroll->content) {
    const Transform& t = object.transform();
    const Vec2 middle = t.LocalToWorld().Apply(t.RectMin() + t.size * 0.5f);
    // The raycast tells whether something else covers the list: the hit must be the list's own
    // object or lie below it.
    const GameObject* hit = events.Raycast(middle);
    if (hit && (hit == &object || hit->IsDescendantOf(&object))) found = scroll;  // later ones lie above
  }
  for (const auto& child : object.Children()) CollectOnScreen(*child, events, found);
}

}  // namespace

ScrollRect* ScrollRect::OnScreen(const World& world, const EventSystem& events) {
  ScrollRect* found = nullptr;
  for (const auto& scene : world.Scenes()) {
    for (const auto& root : scene->root()->Children()) CollectOnScreen(*root, events, found);
  }
  return found;
}

// A press catches a gliding list, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  // The first pointer owns the drag; a second finger is ignored until OnEndDrag comes for the
  // first.
  if (dragging_ || !Content()) return;
  dragging_ = true;
  dragPointer_ = data.pointerId;
  // From the press, so the content stays under the finger.
  pointerStart_ = PointerInParent(data.pressPosition);
  contentStart_ = Content()->transform().localPosition;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_ || data.pointerId != dragPointer_ || !Content()) return;
  // Worked out from the start and not added up move by move, so a pointer that returns retraces
  // its path even after the content was held at an edge.
  Vec2 position = contentStart_ + (PointerInParent(data.position) - pointerStart_);
  Bounds view = ViewBounds();
  Vec2 offset = OffsetToBounds(view, ContentBounds(position, view));
  // The position is first put fully back on the bound, then Elastic gives part of the pull back:
  // 100 too far in a view of 400 ends about 48 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(view.Size(), axis));
    }
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
  if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::Update() {
  GameObject* c = Content();
  if (!c) return;
  float dt = World::Current().time().unscaledDeltaTime;
  Vec2 position = c->transform().localPosition;
  Bounds view = ViewBounds();
  Vec2 offset = OffsetToBounds(view, ContentBounds(position, view));
  if (!dragging_ && dt > 0 && (offset != Vec2{} || velocity_ != Vec2{})) {
    for (int axis = 0; axis < 2; ++axis) {
      float& speed = At(velocity_, axis);
      float& place = At(position, axis);
      if (!Scrolls(axis)) {
        speed = 0;
      } else if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        // The glide's speed feeds the spring, so content that runs past the edge slows down, turns
        // and comes back without a jump. This works with inertia off too.
        float bound = place + At(offset, axis);
        place = SmoothDamp(place, bound, speed, elasticity, dt);
        if (std::fabs(bound - place) < kSettleDistance) {
          place = bound;
          speed = 0;
        }
      } else if (inertia) {
        // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls
        // to about 367 after half a second and 135 after a whole one.
        speed *= std::pow(decelerationRate, dt);
        place += speed * dt;
        if (std::fabs(speed) < kRestSpeed) speed = 0;
      } else {
        speed = 0;
      }
    }
    if (movementType == MovementType::Clamped) {
      // Tested again after the glide step, which may have crossed the edge within this frame.
      Vec2 back = OffsetToBounds(view, ContentBounds(position, view));
      for (int axis = 0; axis < 2; ++axis) {
        if (At(back, axis) == 0) continue;
        At(position, axis) += At(back, axis);
        At(velocity_, axis) = 0;  // stopped by the edge
      }
    }
    SetContentPosition(position);
  }
  Vec2 now = c->transform().localPosition;
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    // Eased towards the latest frame's speed, so a pause before letting go slows the glide.
    Vec2 latest = (now - previousPosition_) * (1 / dt);
    // At 60 frames a second each frame closes a sixth of the gap to the latest speed; from 0.1
    // seconds a frame it takes that speed whole.
    float blend = std::min(dt * 10, 1.0f);
    velocity_ = velocity_ + (latest - velocity_) * blend;
  }
  // The first Update only records the position and reports nothing. The record is stored before
  // the listeners run, so a move they make is reported in the next frame.
  bool moved = hasPrevious_ && now != previousPosition_;
  previousPosition_ = now;
  hasPrevious_ = true;
  if (moved) onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
