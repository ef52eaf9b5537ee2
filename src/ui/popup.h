#pragma once
#include <functional>

#include "engine/core/component.h"
#include "ui/popup_type.h"

// The base of every popup: its type and the three callbacks it was opened with.
class Popup : public engine::Component {
 public:
  using Action = std::function<void()>;

  PopupType popupType = PopupType::None;
  Action eventClose;
  Action eventNegative;
  Action eventOK;
  // Takes the top popup off the stack that opened this one (set by the stack).
  Action closeTop;

  virtual void Open(PopupType type, Action actionEvent, Action actionNegativeEvent, Action actionCloseEvent);
  // Plays the click and runs the OK action; the popup stays open.
  virtual void OnEventOK();
  virtual void OnEventNegative();
  // Closes the top popup, then runs the close action (which may open the next popup).
  virtual void OnEventClose();
  // What the back key does to the top popup: close it, unless the popup says otherwise.
  virtual void OnBackKey() { OnEventClose(); }
};
