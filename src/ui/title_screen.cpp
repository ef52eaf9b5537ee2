/*
 * Draws the title picture as children of the given root: a backdrop, four endlessly falling tiles
 * and three lines of text. AddImage and AddText do the repeated work of making a child and filling
 * in its component, and BuildTitleScreen supplies the layout.
 */
#include "ui/title_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/app_version_text.h"
#include "ui/ui_art.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr float kLaneWidth = engine::kCanvasWidth / 4;
constexpr float kTileHeight = 300;

constexpr int kTitleSkin = 2;  // the skin a new player starts with

GameObject* AddImage(GameObject& parent, const char* name, Vec2 position, Vec2 size, const engine::Sprite& sprite,
                     Color color = Color::White()) {
  GameObject* o = parent.AddChild(name);
  o->transform().localPosition = position;
  o->transform().size = size;
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = color;
  // Pure decoration, so it must not catch touches.
  image->raycastTarget = false;
  return o;
}

GameObject* AddText(GameObject& parent, const char* name, Vec2 position, Vec2 size, std::string text, float fontSize,
                    Color color) {
  GameObject* o = parent.AddChild(name);
  o->transform().localPosition = position;
  o->transform().size = size;
  auto* label = o->AddComponent<engine::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->color = color;
  return o;
}

}  // namespace

void BuildTitleScreen(GameObject& root) {
  root.transform().size = {engine::kCanvasWidth, engine::kCanvasHeight};
  AddImage(root, "Background", {0, 0}, root.transform().size,
           UIArt::Inst()->Get(UIArt::Kind::Backdrop, root.transform().size));

  // One tile per lane, each falling for ever at its own pace.
  const engine::Sprite& tile =
      UIArt::Inst()->Skin(UIArt::SkinPart::SingleTile, kTitleSkin, {kLaneWidth - 8, kTileHeight});
  // Different waits and fall times keep the lanes from moving in step: lane 1 starts at once,
  // while lane 2 waits 1.6 seconds but falls fastest, in 2.2.
  const float delays[4] = {0.9f, 0.0f, 1.6f, 0.4f};
  const float seconds[4] = {2.6f, 3.1f, 2.2f, 3.6f};
  // Half a tile beyond the upper edge, so a tile starts out of sight; -top is the same distance
  // beyond the lower edge.
  float top = engine::kCanvasHeight / 2 + kTileHeight / 2;
  for (int lane = 0; lane < 4; ++lane) {
    // The 0.5 puts the tile in the middle of its lane: lane 0 is half a lane in from the left
    // edge, lane 3 half a lane in from the right.
    float x = -engine::kCanvasWidth / 2 + kLaneWidth * (lane + 0.5f);
    GameObject* t = AddImage(root, "Tile", {x, top}, {kLaneWidth - 8, kTileHeight}, tile);
    engine::MoveTo(t, {x, -top}, seconds[lane]).SetDelay(delays[lane]).SetLoops(-1);
  }

  AddText(root, "Title", {0, 180}, {680, 200}, "lumo", 150, Color::Hex(0xffffff));
  AddText(root, "Subtitle", {0, 60}, {680, 80}, "钢琴节奏 · piano rhythm", 40, Color::Hex(0xe8dcff));
  // Written once the configuration is loaded, when the scene starts.
  AddText(root, "Version", {0, -600}, {680, 50}, "", 28, Color::Hex(0xffffff, 0.7f))->AddComponent<AppVersionText>();
}
