#pragma once
#include <vector>

#include "engine/base/math.h"
#include "engine/core/ref.h"
#include "engine/ui/key_receiver.h"

namespace engine {

class CanvasRenderer;
class EventSystem;
class GameObject;
class Selectable;
class World;

// The keyboard's way through the controls: a focus that moves among the controls a
// finger could reach now (so those of the top-most dialog, or of the screen when none
// is open), drawn as a ring. Tab and Shift+Tab go round them in reading order, Left
// and Right step along it, Up and Down go to the nearest control on the line above or
// below; Enter or Space press the focused control as a tap does. A list brings the
// focused row into view. A press of the mouse hides the ring until the next key;
// that key shows the ring where the focus is before it moves it.
class FocusNavigator final : public KeyReceiver {
 public:
  // Where the event system puts it among the receivers: the round's keys come before it.
  static constexpr int kOrder = 0;

  FocusNavigator(World& world, EventSystem& events) : world_(world), events_(events) {}

  Color ringColor{1, 1, 1, 1};
  float ringWidth = 6;  // canvas units, drawn just outside the control

  bool OnKey(const InputEvent& event) override;
  // Tab, Shift+Tab, the arrows, Enter and Space.
  static bool IsNavigationKey(std::int32_t keycode);

  // The focused control, in reach or not; null for none.
  Selectable* focused() const;
  bool ringShown() const { return ringShown_; }
  // Moves the focus, the ring shown or hidden as it was; null clears it.
  void Focus(Selectable* control);
  void ShowRing() { ringShown_ = true; }
  // The mouse, a finger or the wheel was used, pressing `pressed` or nothing: the ring
  // hides, and a pressed control takes the focus.
  void OnPointer(GameObject* pressed);
  // The controls in reach, in reading order.
  std::vector<Selectable*> Reachable() const;
  // The ring round the focused control, while shown and in reach.
  void DrawRing(CanvasRenderer& renderer) const;

 private:
  enum class Move { None, Next, Previous, Left, Right, Up, Down, Press };
  static Move MoveOf(const InputEvent& event);
  // The control the focus goes to on a dialog it is not yet in: its first, unless one is marked.
  static Selectable* Opening(const std::vector<Selectable*>& order);
  // The nearest control on the closest line above (up) or below, or null.
  static Selectable* Beside(const std::vector<Selectable*>& order, const Selectable& from, bool up);
  // order[next], or when the focus comes into a list from outside it, the list's first
  // control in sight the way the focus goes, so that it does not jump the list back.
  Selectable* IntoList(const std::vector<Selectable*>& order, std::size_t next, bool forward,
                       const Selectable& from) const;
  void Press(Selectable& control);
  void Show(Selectable& control);

  World& world_;
  EventSystem& events_;
  Ref<Selectable> focus_;
  bool ringShown_ = false;
};

}  // namespace engine
