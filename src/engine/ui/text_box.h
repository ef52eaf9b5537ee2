#pragma once
#include <cstddef>
#include <string>

#include "engine/core/ref.h"
#include "engine/platform/input_event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_receiver.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A one-line text field. A tap gives it the cursor (one box at a time) and with it
// the event system's key focus; while it has it, the platform sends text, which goes
// in at the caret, and the box takes the keys it edits with. Enter, Escape (Back) and a press anywhere else (the
// event system's) leave it. It shows its value in a label, a left-aligned Text on
// the same object drawn before the box, or a placeholder object while empty, and
// draws the caret and an input method's composition, underlined, over the label
// in `color`.
class TextBox : public Graphic, public PointerClickHandler, public KeyReceiver {
 public:
  std::size_t maxCharacters = 40;
  // Told the value after each change the player makes.
  UiEvent<const std::string&> onValueChanged;

  // The label and the placeholder it shows (either may be null).
  void Attach(Text* label, GameObject* placeholder);

  // The box with the cursor, or null.
  static TextBox* WithCursor();
  bool HasCursor() const { return WithCursor() == this; }
  void TakeCursor();
  void LeaveCursor();

  const std::string& value() const { return value_; }
  // Sets the value, the caret at its end, without telling anyone.
  void SetValueWithoutNotify(std::string value);
  std::size_t caret() const { return caret_; }  // a byte offset into value()
  const std::string& composition() const { return composition_; }

  // Typed text (Text) and composition (TextEditing); true when taken.
  bool OnText(const InputEvent& event);
  // Text and composition, KeyDown and KeyUp of the keys it edits with and of
  // printable keys, and Back; true when taken, so that nothing else acts on them.
  bool OnKey(const InputEvent& event) override;
  // A press anywhere but on the box takes the cursor away, as on a desktop.
  void OnPointerDownWhileFocused(const GameObject* pressed) override;

  void OnPointerClick(const PointerEventData& data) override;
  void Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const override;

 protected:
  void OnDisable() override;

 private:
  void Insert(std::string_view typed);
  void EraseBefore();
  void EraseAfter();
  void Changed();
  void Show();

  Ref<Text> label_;
  Ref<GameObject> placeholder_;
  std::string value_;
  std::size_t caret_ = 0;
  std::string composition_;
};

}  // namespace engine
