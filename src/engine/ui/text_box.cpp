/*
 * Edits one line of text at a caret and shows it through a separate label. OnKey receives the
 * events, passes text and compositions to OnText and handles the editing keys itself; Insert,
 * EraseBefore and EraseAfter change value_ and finish in Changed, which refreshes the label before
 * telling listeners. The caret is a byte offset into value_ that must stay on a character
 * boundary. One shared reference names the box with the cursor, so taking it makes the previous
 * holder leave.
 */
#include "engine/ui/text_box.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/text_input.h"
#include "engine/base/utf8.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {

Ref<TextBox> withCursor;

constexpr float kCaretWidth = 3;
constexpr float kUnderlineHeight = 2;

// The character boundaries of `text` (its marks kept with their character), 0 first.
std::vector<std::size_t> Boundaries(std::string_view text) {
  std::vector<std::size_t> at = CharacterEnds(text);
  // For a one-byte letter followed by a two-byte one the ends are 1 and 3, so the caret may stand
  // at 0, 1 or 3.
  at.insert(at.begin(), 0);
  return at;
}

// Control characters never come from a keyboard's text; a pasted line break ends the line here.
std::string Printable(std::string_view typed) {
  std::string kept;
  // Unsigned, so the bytes of multi-byte UTF-8 characters compare as 0x80 and above and are kept.
  // Only control bytes drop out: a, line feed, b becomes ab.
  for (unsigned char c : typed) {
    if (c >= 0x20 && c != 0x7f) kept.push_back(static_cast<char>(c));
  }
  return kept;
}

std::size_t CountCharacters(std::string_view text) { return text.empty() ? 0 : CharacterEnds(text).size(); }

// Keys whose text arrives as a Text event: their presses are the box's too.
bool TypesText(std::int32_t key) { return key >= SDLK_SPACE && key < SDLK_DELETE; }

void Quad(CanvasRenderer& renderer, const Affine& toCanvas, Vec2 min, Vec2 max, Color color) {
  auto at = [&](float x, float y) { return Vertex{toCanvas.Apply({x, y}), color, {0, 0}}; };
  renderer.AddQuad(0, {at(min.x, max.y), at(max.x, max.y), at(max.x, min.y), at(min.x, min.y)});
}

}  // namespace

TextBox* TextBox::WithCursor() {
  TextBox* box = withCursor.Get();
  return box && box->IsActiveAndEnabled() ? box : nullptr;
}

void TextBox::Attach(Text* label, GameObject* placeholder) {
  label_ = Ref<Text>(label);
  placeholder_ = Ref<GameObject>(placeholder);
  Show();
}

void TextBox::OnDisable() { LeaveCursor(); }

void TextBox::TakeCursor() {
  if (HasCursor() || !IsActiveAndEnabled()) return;
  // The other box must leave first: LeaveCursor does nothing once withCursor names another box,
  // and its Set(false) would undo the Set(true) below.
  if (TextBox* other = WithCursor()) other->LeaveCursor();
  withCursor = Ref<TextBox>(this);
  if (EventSystem* events = EventSystem::Current()) events->SetKeyFocus(this);
  text_input::Set(true);
}

void TextBox::LeaveCursor() {
  // Without this, disabling a box that lacks the cursor would switch text input off for the one
  // that has it.
  if (withCursor.Get() != this) return;
  withCursor = {};
  if (EventSystem* events = EventSystem::Current(); events && events->keyFocus() == this) events->SetKeyFocus(nullptr);
  text_input::Set(false);
  // An unfinished composition is dropped, as it never became part of value_.
  composition_.clear();
  Show();
}

void TextBox::SetValueWithoutNotify(std::string value) {
  value_ = std::move(value);
  // The old offset could lie past the new text or inside a character. maxCharacters is not applied
  // here.
  caret_ = value_.size();
  Show();
}

bool TextBox::OnText(const InputEvent& event) {
  if (!HasCursor()) return false;
  if (event.type == InputEvent::Type::Text) {
    composition_.clear();
    Insert(Printable(event.text));
  } else if (event.type == InputEvent::Type::TextEditing) {
    composition_ = Printable(event.text);
    Show();
  } else {
    return false;
  }
  return true;
}

bool TextBox::OnKey(const InputEvent& event) {
  if (OnText(event)) return true;
  if (!HasCursor()) return false;
  if (event.type == InputEvent::Type::Back) {
    LeaveCursor();
    return true;
  }
  if (event.type != InputEvent::Type::KeyDown && event.type != InputEvent::Type::KeyUp) return false;
  // Releases of the box's keys are claimed as well, but only presses act.
  const bool down = event.type == InputEvent::Type::KeyDown;
  // While an input method composes, its own keys edit the composition.
  const bool composing = !composition_.empty();
  const std::vector<std::size_t> at = Boundaries(value_);
  const auto before = std::lower_bound(at.begin(), at.end(), caret_);
  switch (event.key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (down && !composing) LeaveCursor();
      return true;
    case SDLK_BACKSPACE:
      if (down && !composing) EraseBefore();
      return true;
    case SDLK_DELETE:
      if (down && !composing) EraseAfter();
      return true;
    case SDLK_LEFT:
      if (down && !composing && before != at.begin()) caret_ = *(before - 1);
      break;
    case SDLK_RIGHT:
      if (down && !composing && before + 1 < at.end()) caret_ = *(before + 1);
      break;
    case SDLK_HOME:
      if (down && !composing) caret_ = 0;
      break;
    case SDLK_END:
      if (down && !composing) caret_ = value_.size();
      break;
    default:
      // The press is claimed though nothing is inserted yet; the character follows in its own Text
      // event.
      return TypesText(event.key);
  }
  Show();
  return true;
}

void TextBox::OnPointerDownWhileFocused(const GameObject* pressed) {
  if (pressed != gameObject()) LeaveCursor();
}

void TextBox::OnPointerClick(const PointerEventData&) { TakeCursor(); }

void TextBox::Insert(std::string_view typed) {
  // The min keeps the unsigned subtraction from wrapping when value_ is already over the limit: 12
  // characters with a limit of 10 leave room 0.
  const std::size_t room = maxCharacters - std::min(maxCharacters, CountCharacters(value_));
  std::string_view kept = typed;
  if (CountCharacters(typed) > room) {
    // Cuts at a character's end, not at a byte count: with room for 2, "abcde" keeps "ab".
    kept = typed.substr(0, room == 0 ? 0 : CharacterEnds(typed)[room - 1]);
  }
  // Still refreshes the label, since OnText may just have cleared a composition it was showing.
  if (kept.empty()) return Show();
  value_.insert(caret_, kept);
  caret_ += kept.size();
  Changed();
}

void TextBox::EraseBefore() {
  const std::vector<std::size_t> at = Boundaries(value_);
  const auto before = std::lower_bound(at.begin(), at.end(), caret_);
  if (before == at.begin()) return;
  const std::size_t from = *(before - 1);
  value_.erase(from, caret_ - from);
  caret_ = from;
  Changed();
}

void TextBox::EraseAfter() {
  const std::vector<std::size_t> at = Boundaries(value_);
  // The first boundary strictly after the caret ends the character to erase. The caret stays, as
  // the text behind it moves up.
  const auto after = std::upper_bound(at.begin(), at.end(), caret_);
  if (after == at.end()) return;
  value_.erase(caret_, *after - caret_);
  Changed();
}

void TextBox::Changed() {
  Show();
  onValueChanged.Invoke(value_);
}

void TextBox::Show() {
  const bool empty = value_.empty() && composition_.empty();
  if (GameObject* shown = placeholder_.Get()) shown->SetActive(empty);
  // The composition appears at the caret without being in value_, so listeners don't hear of it
  // until it is committed.
  if (Text* shown = label_.Get()) shown->text = value_.substr(0, caret_) + composition_ + value_.substr(caret_);
}

void TextBox::Draw(CanvasRenderer& renderer, const Affine& toCanvas, float alpha) const {
  const Text* shown = label_.Get();
  const Color drawn = DrawColor(alpha);
  if (!HasCursor() || !shown || drawn.a <= 0) return;
  RenderBackend& measure = renderer.backend();
  // The fitted size, not the label's own fontSize, so the caret follows text that was shrunk to
  // fit.
  const float fontSize = shown->Shown(measure).fontSize;
  const Transform& t = transform();
  const Vec2 min = t.RectMin();
  const float middle = min.y + t.size.y / 2;
  const std::string_view text = shown->text;
  auto xAfter = [&](std::size_t bytes) {
    // Measured from this box's left edge, so the label's text must start there too. Text wider
    // than the box holds the caret at the right edge.
    return min.x + std::min(t.size.x, measure.MeasureText(text.substr(0, bytes), fontSize).x);
  };
  const float composed = xAfter(caret_ + composition_.size());
  if (!composition_.empty()) {
    const float below = middle - 0.6f * fontSize;
    Quad(renderer, toCanvas, {xAfter(caret_), below - kUnderlineHeight}, {composed, below}, drawn);
  }
  // At size 32 the caret reaches 17.6 either side of the middle, and the underline starts 19.2
  // below it, clear of the caret.
  Quad(renderer, toCanvas, {composed, middle - 0.55f * fontSize}, {composed + kCaretWidth, middle + 0.55f * fontSize},
       drawn);
}

}  // namespace engine
