/*
 * Draws the lobby's icons from code and hands them out as cached sprites. Get passes the kind and
 * the size to the cache, which calls Draw when it has no such picture; Draw paints the kind itself
 * or through a helper. The helpers place their points as fractions of the size, so an icon fits
 * another size without new numbers. Shapes drawn later cover earlier ones.
 */
#include "ui/lobby_art.h"

#include <algorithm>

#include "engine/render/picture.h"
#include "ui/ui_art.h"

using engine::Color;
using engine::Picture;
using engine::Vec2;
using Kind = LobbyArt::Kind;

namespace {

const Color kGold = UIArt::Accent;
const Color kWhite = Color::White();

void DrawSpeaker(Picture& p, Vec2 s, bool on) {
  // On an opaque plate, so the two states can lie one over the other.
  p.FillCircle(s * 0.5f, std::min(s.x, s.y) / 2 - 1, Color::Hex(0x3a3580));
  // Six corners: a flat back at 12% of the width, widening from 30% to the cone's mouth at 52%.
  // The waves or the cross begin at 64%.
  const Vec2 body[] = {{s.x * 0.12f, s.y * 0.38f}, {s.x * 0.3f, s.y * 0.38f}, {s.x * 0.52f, s.y * 0.16f},
                       {s.x * 0.52f, s.y * 0.84f}, {s.x * 0.3f, s.y * 0.62f}, {s.x * 0.12f, s.y * 0.62f}};
  p.FillPolygon(body, kWhite);
  const float w = s.x * 0.07f;
  if (on) {
    p.StrokeLine({s.x * 0.64f, s.y * 0.36f}, {s.x * 0.7f, s.y * 0.5f}, w, kWhite);
    p.StrokeLine({s.x * 0.7f, s.y * 0.5f}, {s.x * 0.64f, s.y * 0.64f}, w, kWhite);
    p.StrokeLine({s.x * 0.76f, s.y * 0.24f}, {s.x * 0.88f, s.y * 0.5f}, w, kWhite);
    p.StrokeLine({s.x * 0.88f, s.y * 0.5f}, {s.x * 0.76f, s.y * 0.76f}, w, kWhite);
  } else {
    p.StrokeLine({s.x * 0.64f, s.y * 0.36f}, {s.x * 0.88f, s.y * 0.64f}, w, kWhite);
    p.StrokeLine({s.x * 0.88f, s.y * 0.36f}, {s.x * 0.64f, s.y * 0.64f}, w, kWhite);
  }
}

void DrawTrophy(Picture& p, Vec2 s) {
  p.FillRoundedRect({s.x * 0.26f, s.y * 0.12f}, {s.x * 0.48f, s.y * 0.42f}, s.x * 0.2f, kGold);
  // The outline crosses the cup in the same gold, so just the parts beside it stand out, as
  // handles.
  p.StrokeRoundedRect({s.x * 0.1f, s.y * 0.18f}, {s.x * 0.8f, s.y * 0.24f}, s.x * 0.1f, s.x * 0.06f, kGold);
  p.FillRoundedRect({s.x * 0.45f, s.y * 0.5f}, {s.x * 0.1f, s.y * 0.22f}, 1, kGold);
  p.FillRoundedRect({s.x * 0.28f, s.y * 0.72f}, {s.x * 0.44f, s.y * 0.14f}, s.y * 0.04f, kGold);
}

void DrawShare(Picture& p, Vec2 s) {
  const Vec2 a{s.x * 0.28f, s.y * 0.5f}, b{s.x * 0.72f, s.y * 0.24f}, c{s.x * 0.72f, s.y * 0.76f};
  // Lines first, so the dots cover their ends.
  p.StrokeLine(a, b, s.x * 0.06f, kWhite);
  p.StrokeLine(a, c, s.x * 0.06f, kWhite);
  for (Vec2 v : {a, b, c}) p.FillCircle(v, s.x * 0.12f, kWhite);
}

void DrawMail(Picture& p, Vec2 s) {
  p.FillRoundedRect({s.x * 0.1f, s.y * 0.22f}, {s.x * 0.8f, s.y * 0.56f}, s.x * 0.06f, kWhite);
  const Color ink = Color::Hex(0x5a3f8c);
  p.StrokeLine({s.x * 0.16f, s.y * 0.3f}, {s.x * 0.5f, s.y * 0.56f}, s.x * 0.05f, ink);
  p.StrokeLine({s.x * 0.5f, s.y * 0.56f}, {s.x * 0.84f, s.y * 0.3f}, s.x * 0.05f, ink);
}

void DrawInfo(Picture& p, Vec2 s) {
  const Vec2 c = s * 0.5f;
  const float r = std::min(s.x, s.y) * 0.4f;
  // A corner radius of half the side makes the square a circle. In a picture of 50 pixels r is 20:
  // the dot lies 9 above the centre, the bar runs from 2 above to 10 below.
  p.StrokeRoundedRect(c - Vec2{r, r}, {2 * r, 2 * r}, r, r * 0.16f, kWhite);
  p.FillCircle(c - Vec2{0, r * 0.45f}, r * 0.13f, kWhite);
  p.StrokeLine(c - Vec2{0, r * 0.1f}, c + Vec2{0, r * 0.5f}, r * 0.2f, kWhite);
}

void DrawPlus(Picture& p, Vec2 s) {
  const Vec2 c = s * 0.5f;
  // One pixel stays free around the disc; at 42 pixels r is 20 and the arms of the plus reach 10
  // from the centre.
  const float r = std::min(s.x, s.y) / 2 - 1;
  p.FillCircle(c, r, {Color::Hex(0x8ff0a4), Color::Hex(0x2fb866)});
  p.StrokeLine(c - Vec2{r * 0.5f, 0}, c + Vec2{r * 0.5f, 0}, r * 0.24f, kWhite);
  p.StrokeLine(c - Vec2{0, r * 0.5f}, c + Vec2{0, r * 0.5f}, r * 0.24f, kWhite);
}

Picture Draw(Kind kind, int width, int height) {
  Picture p(width, height);
  const Vec2 s{static_cast<float>(width), static_cast<float>(height)};
  switch (kind) {
    case Kind::RowCard:
      // The corner radius is a quarter of the height, at most 24: 15 on a card of 60, 24 from 96
      // up.
      p.FillRoundedRect({0, 0}, s, std::min(24.0f, s.y / 4), {Color::Hex(0x453e94, 0.92f), Color::Hex(0x35307a, 0.92f)});
      p.StrokeRoundedRect({1, 1}, s - Vec2{2, 2}, std::min(24.0f, s.y / 4) - 1, 2, Color::Hex(0xb7a8ff, 0.35f));
      break;
    case Kind::SelectedFrame:
      p.StrokeRoundedRect({3, 3}, s - Vec2{6, 6}, std::min(24.0f, s.y / 4), 6, kGold);
      break;
    case Kind::PointerHint: {
      // The head takes the right half at full height, the shaft the middle 40% of the height.
      const Vec2 arrow[] = {{s.x, s.y * 0.5f}, {s.x * 0.5f, 0}, {s.x * 0.5f, s.y * 0.3f}, {0, s.y * 0.3f},
                            {0, s.y * 0.7f}, {s.x * 0.5f, s.y * 0.7f}, {s.x * 0.5f, s.y}};
      p.FillPolygon(arrow, kGold);
      break;
    }
    case Kind::Speaker:
    case Kind::SpeakerOff:
      DrawSpeaker(p, s, kind == Kind::Speaker);
      break;
    case Kind::Trophy:
      DrawTrophy(p, s);
      break;
    case Kind::Share:
      DrawShare(p, s);
      break;
    case Kind::Mail:
      DrawMail(p, s);
      break;
    case Kind::Info:
      DrawInfo(p, s);
      break;
    case Kind::Plus:
      DrawPlus(p, s);
      break;
    case Kind::TopBar:
      p.FillRoundedRect({0, 0}, s, 0, {Color::Hex(0x2a2563, 0.96f), Color::Hex(0x1d1f4a, 0.9f)});
      p.FillRoundedRect({0, s.y - 3}, {s.x, 3}, 0, Color::Hex(0xb7a8ff, 0.35f));
      break;
    // Not a picture; a new kind needs its own case above, or its picture is returned with nothing
    // painted on it.
    case Kind::Count:
      break;
  }
  return p;
}

}  // namespace

const engine::Sprite& LobbyArt::Get(Kind kind, Vec2 size) {
  // The size goes in as pixels, not scaled by the screen. The reference holds until the cache is
  // cleared, since entries of a std::map do not move.
  return cache_.GetPixels({static_cast<int>(kind), 0, 0}, size,
                          [kind](int width, int height) { return Draw(kind, width, height); });
}

void LobbyArt::OnDestroy() { cache_.Clear(); }
