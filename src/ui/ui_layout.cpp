/*
 * Builds the parts of screens made in code: placed objects, pictures, labels, buttons, key caps
 * and the dimming. All but SpanWindow start at Place, which adds a child to the parent and sets
 * its transform, and then add the components that make it show or react. Larger parts reuse
 * smaller ones, as a button contains a Label and a key cap is a Picture with a Label inside.
 * Nothing is remembered between calls; the returned pointer lets the caller adjust the result.
 */
#include "ui/ui_layout.h"

#include <algorithm>

#include "engine/render/render_backend.h"
#include "engine/ui/window_span.h"
#include "ui/localizing_font.h"
#include "ui/localizing_text.h"

using engine::GameObject;
using engine::Vec2;

GameObject* UILayout::Place(GameObject& parent, std::string name, Vec2 position, Vec2 size) {
  GameObject* o = parent.AddChild(std::move(name));
  o->transform().localPosition = position;
  o->transform().size = size;
  return o;
}

engine::Image* UILayout::Picture(GameObject& parent, std::string name, Vec2 position, Vec2 size, UIArt::Kind kind) {
  auto* image = Place(parent, std::move(name), position, size)->AddComponent<engine::Image>();
  image->sprite = UIArt::Inst()->Get(kind, size);
  // Turned off so that touches pass through. Button, CloseButton and Blocker add their images
  // directly and leave this setting alone, because they have to catch touches.
  image->raycastTarget = false;
  return image;
}

engine::Text* UILayout::Label(GameObject& parent, std::string name, Vec2 position, Vec2 size, float fontSize,
                              std::string_view key, engine::Color color) {
  GameObject* o = Place(parent, std::move(name), position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->fontSize = fontSize;
  label->color = color;
  label->wrap = true;
  // A label gets one of the two components. Code that writes its own text must pass an empty key,
  // as KeyCaps does, so that no string table entry is set for it.
  if (key.empty()) {
    o->AddComponent<LocalizingFont>();
  } else {
    o->AddComponent<LocalizingText>()->StringKey = std::string(key);
  }
  return label;
}

// The style chooses only the pill and the label's colour and 2-unit lift. The label is as wide as
// the button less half its height, but at least half the button: 300 by 80 leaves 260, 60 by 80
// leaves 30.
engine::Button* UILayout::Button(GameObject& parent, std::string name, Vec2 position, Vec2 size, ButtonStyle style,
                                 std::string_view labelKey, std::function<void()> onClick) {
  const bool primary = style == ButtonStyle::Primary;
  GameObject* o = Place(parent, std::move(name), position, size);
  o->AddComponent<engine::Image>()->sprite =
      UIArt::Inst()->Get(primary ? UIArt::Kind::PrimaryButton : UIArt::Kind::SecondaryButton, size);
  auto* button = o->AddComponent<engine::Button>();
  button->transition = engine::Selectable::Transition::Scale;
  button->onClick.AddListener(std::move(onClick));
  // The label keeps clear of the pill's rounded ends.
  Label(*o, "Label", {0, primary ? 2.0f : 0.0f}, {std::max(size.x - size.y / 2, size.x / 2), size.y}, size.y * 0.42f,
        labelKey, primary ? UIArt::TextOnAccent : UIArt::TextLight)
      ->wrap = false;
  return button;
}

engine::Button* UILayout::CloseButton(GameObject& parent, Vec2 position, std::function<void()> onClick) {
  constexpr Vec2 kSize{68, 68};
  GameObject* o = Place(parent, "ButtonClose", position, kSize);
  o->AddComponent<engine::Image>()->sprite = UIArt::Inst()->Get(UIArt::Kind::CloseButton, kSize);
  auto* button = o->AddComponent<engine::Button>();
  button->transition = engine::Selectable::Transition::Scale;
  button->onClick.AddListener(std::move(onClick));
  return button;
}

GameObject* UILayout::KeyCaps(GameObject& parent, std::string name, Vec2 centre, float spacing,
                              std::span<const std::string> keyNames) {
  constexpr Vec2 kCap{64, 64};
  const auto count = static_cast<float>(keyNames.size());
  GameObject* caps = Place(parent, std::move(name), centre, {spacing * count, kCap.y});
  for (std::size_t lane = 0; lane < keyNames.size(); ++lane) {
    // Centres the row on the container: four lanes 100 apart sit at -150, -50, 50 and 150. With no
    // key names the loop is skipped and an empty container comes back.
    const float x = (static_cast<float>(lane) - (count - 1) / 2) * spacing;
    // A key named by a word ("Backspace") takes all of its lane but a gap to the next cap.
    const Vec2 size{keyNames[lane].size() > 1 ? std::max(kCap.x, spacing - 8) : kCap.x, kCap.y};
    // With a spacing of 120 a word's cap is 112 wide, which leaves a gap of 8. With a spacing of
    // 60 it stays at the minimum of 64.
    engine::Image* cap = Picture(*caps, "Key" + std::to_string(lane), {x, 0}, size, UIArt::Kind::RoundedWhite);
    cap->color = UIArt::TextSoft;
    engine::Text* label = Label(*cap->gameObject(), "Text", {0, 2}, size, 34, "", UIArt::Night);
    label->wrap = false;
    label->text = keyNames[lane];
  }
  return caps;
}

void UILayout::SpanWindow(GameObject& picture) {
  picture.AddComponent<engine::WindowSpan>();
  // Only the width changes, so this must come after Place has set the size. The sprite already
  // chosen is stretched, not fetched again.
  picture.transform().size.x = 8 * engine::kCanvasWidth;
}

GameObject* UILayout::Blocker(GameObject& parent, std::string name) {
  GameObject* o = Place(parent, std::move(name), {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  // No sprite is set, so the image shows as a plain dim colour.
  o->AddComponent<engine::Image>()->color = UIArt::Dim;
  return o;
}
