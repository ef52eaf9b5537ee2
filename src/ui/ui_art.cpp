#include "ui/ui_art.h"

#include <algorithm>
#include <cmath>

#include "engine/render/picture.h"
#include "engine/runtime/services.h"
#include "engine/ui/picture_sprite.h"

using engine::Color;
using engine::Picture;
using engine::Vec2;

namespace {

// Pictures this large would only come from a mistake; they are capped.
constexpr int kMaxSide = 2048;

void DrawPanel(Picture& p, Vec2 size) {
  float radius = std::min(40.0f, size.y / 4);
  p.FillRoundedRect({0, 0}, size, radius, {Color::Hex(0x3a3580), Color::Hex(0x2a2563)});
  p.StrokeRoundedRect({1.5f, 1.5f}, size - Vec2{3, 3}, radius - 1.5f, 3, Color::Hex(0xb7a8ff, 0.55f));
  // A soft glow along the top edge.
  p.FillRoundedRect({radius, 8}, {size.x - 2 * radius, 6}, 3, Color::Hex(0xffffff, 0.10f));
}

void DrawPill(Picture& p, Vec2 size, bool primary) {
  float radius = size.y / 2;
  if (primary) {
    p.FillRoundedRect({0, 4}, {size.x, size.y - 4}, radius, Color::Hex(0xb97a1f, 0.9f));  // shadow lip
    p.FillRoundedRect({0, 0}, {size.x, size.y - 4}, radius, {Color::Hex(0xffdc8c), Color::Hex(0xffb43f)});
    p.FillRoundedRect({radius * 0.6f, 5}, {size.x - radius * 1.2f, size.y * 0.22f}, size.y * 0.11f,
                      Color::Hex(0xffffff, 0.35f));
  } else {
    p.FillRoundedRect({0, 0}, size, radius, Color::Hex(0xffffff, 0.12f));
    p.StrokeRoundedRect({1.5f, 1.5f}, size - Vec2{3, 3}, radius - 1.5f, 3, Color::Hex(0xffffff, 0.55f));
  }
}

void DrawBadge(Picture& p, Vec2 size, UIArt::Kind kind) {
  Vec2 c = size * 0.5f;
  float r = std::min(size.x, size.y) / 2 - 2;
  p.FillCircle(c, r, {Color::Hex(0x6c55c8), Color::Hex(0x4a3a9a)});
  p.StrokeRoundedRect(c - Vec2{r, r}, {2 * r, 2 * r}, r, 3, Color::Hex(0xffffff, 0.5f));
  const Color accent = UIArt::Accent;
  switch (kind) {
    case UIArt::Kind::BadgeStar:
      p.FillStar(c, r * 0.62f, r * 0.27f, accent);
      break;
    case UIArt::Kind::BadgeNote:
      p.FillEllipse(c + Vec2{-r * 0.18f, r * 0.32f}, {r * 0.22f, r * 0.17f}, accent);
      p.StrokeLine(c + Vec2{r * 0.02f, r * 0.3f}, c + Vec2{r * 0.02f, -r * 0.45f}, r * 0.09f, accent);
      p.StrokeLine(c + Vec2{r * 0.02f, -r * 0.45f}, c + Vec2{r * 0.32f, -r * 0.25f}, r * 0.09f, accent);
      break;
    default:
      p.StrokeLine(c + Vec2{0, -r * 0.45f}, c + Vec2{0, r * 0.15f}, r * 0.16f, accent);
      p.FillCircle(c + Vec2{0, r * 0.45f}, r * 0.1f, accent);
      break;
  }
}

void DrawClose(Picture& p, Vec2 size) {
  Vec2 c = size * 0.5f;
  float r = std::min(size.x, size.y) / 2 - 2;
  p.FillCircle(c, r, Color::Hex(0xffffff, 0.16f));
  float arm = r * 0.42f;
  p.StrokeLine(c - Vec2{arm, arm}, c + Vec2{arm, arm}, r * 0.16f, Color::White());
  p.StrokeLine(c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, r * 0.16f, Color::White());
}

void DrawJewel(Picture& p, Vec2 size) {
  const Vec2 outline[] = {{size.x * 0.5f, size.y * 0.96f}, {size.x * 0.04f, size.y * 0.36f},
                          {size.x * 0.24f, size.y * 0.08f}, {size.x * 0.76f, size.y * 0.08f},
                          {size.x * 0.96f, size.y * 0.36f}};
  p.FillPolygon(outline, {Color::Hex(0x9ff3ff), Color::Hex(0x3c7dff)});
  const Vec2 crown[] = {{size.x * 0.24f, size.y * 0.08f}, {size.x * 0.76f, size.y * 0.08f},
                        {size.x * 0.96f, size.y * 0.36f}, {size.x * 0.04f, size.y * 0.36f}};
  p.FillPolygon(crown, Color::Hex(0xffffff, 0.35f));
  p.FillCircle({size.x * 0.34f, size.y * 0.2f}, size.x * 0.05f, Color::Hex(0xffffff, 0.9f));
}

void DrawSpinner(Picture& p, Vec2 size) {
  Vec2 c = size * 0.5f;
  float r = std::min(size.x, size.y) / 2;
  constexpr int kDots = 10;
  for (int i = 0; i < kDots; ++i) {
    float angle = 2 * 3.14159265f * i / kDots;
    Vec2 at = c + Vec2{std::sin(angle), -std::cos(angle)} * (r * 0.75f);
    float fade = 1 - static_cast<float>(i) / kDots;
    p.FillCircle(at, r * 0.11f, Color::Hex(0xffc65c, 0.25f + 0.75f * fade));
  }
}

void DrawBackdrop(Picture& p, Vec2 size) {
  p.FillRoundedRect({0, 0}, size, 0, {UIArt::Night, UIArt::Purple});
  for (int lane = 1; lane < 4; ++lane) {
    float x = lane * size.x / 4;
    p.StrokeLine({x, 0}, {x, size.y}, std::max(1.0f, size.x / 150), Color::Hex(0xffffff, 0.18f));
  }
}

Picture Draw(UIArt::Kind kind, int width, int height) {
  Picture p(width, height);
  Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  switch (kind) {
    case UIArt::Kind::Panel:
      DrawPanel(p, size);
      break;
    case UIArt::Kind::PrimaryButton:
    case UIArt::Kind::SecondaryButton:
      DrawPill(p, size, kind == UIArt::Kind::PrimaryButton);
      break;
    case UIArt::Kind::CloseButton:
      DrawClose(p, size);
      break;
    case UIArt::Kind::Jewel:
      DrawJewel(p, size);
      break;
    case UIArt::Kind::BadgeStar:
    case UIArt::Kind::BadgeNote:
    case UIArt::Kind::BadgeAlert:
      DrawBadge(p, size, kind);
      break;
    case UIArt::Kind::Spinner:
      DrawSpinner(p, size);
      break;
    case UIArt::Kind::Backdrop:
      DrawBackdrop(p, size);
      break;
    case UIArt::Kind::RoundedWhite:
      p.FillRoundedRect({0, 0}, size, std::min(28.0f, size.y / 3), Color::White());
      break;
    case UIArt::Kind::Ring: {
      float r = std::min(size.x, size.y) / 2;
      p.StrokeRoundedRect({r * 0.1f, r * 0.1f}, size - Vec2{r * 0.2f, r * 0.2f}, r * 0.9f, r * 0.16f, UIArt::Accent);
      break;
    }
    case UIArt::Kind::Count:
      break;
  }
  return p;
}

int Side(float value) { return std::clamp(static_cast<int>(std::lround(value)), 1, kMaxSide); }

}  // namespace

const engine::Sprite& UIArt::Get(Kind kind, Vec2 size) {
  static const engine::Sprite kNone;
  if (!renderer_) renderer_ = engine::Services::renderer;
  if (!renderer_ || !std::isfinite(size.x) || !std::isfinite(size.y)) return kNone;
  // A smooth gradient loses nothing by stretching: one small picture serves every size.
  if (kind == Kind::Backdrop) size = {90, 160};
  const int width = Side(size.x), height = Side(size.y);
  auto key = std::make_tuple(static_cast<int>(kind), width, height);
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, engine::MakeSprite(*renderer_, Draw(kind, width, height))).first;
  return it->second;
}

void UIArt::OnDestroy() {
  // The renderer outlives the world only while it is still the engine's.
  if (renderer_ && renderer_ == engine::Services::renderer) {
    for (const auto& [key, sprite] : cache_) {
      if (sprite.texture) renderer_->DestroyTexture(sprite.texture);
    }
  }
  cache_.clear();
}
