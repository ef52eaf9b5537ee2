/*
 * Paints a companion from layered shapes in a 100 x 100 unit box, centred on x = 50.
 * PaintCompanion looks up colours and species for a voice, then works back to front: shoulders,
 * the head painter of the species, and last the accessory. Nothing is kept between calls, and
 * paint order is the only depth there is, so moving a call changes what hides what. The head
 * painters share helpers for eyes, blush and ears, and mirror paired shapes with side = -1 and 1.
 */
#include "ui/art/companion_painter.h"

#include <cmath>

#include "ui/art/companion_look.h"

using engine::Color;
using art::Darker;
using art::Lighter;

namespace {

// Besides being the line colour, kInk is the look.iris value that means plain dark eyes. Eyes and
// Cat compare against it exactly, so a nearly equal colour counts as a coloured iris.
const Color kInk = Color::Hex(0x2b2140);
const Color kBlush = Color::Hex(0xff7fa8, 0.45f);
const Color kPink = Color::Hex(0xff8fb1);

// Head ellipse shared by the round-faced animals.
struct Head {
  // Covers x 17 to 83 and y 28 to 84. Only Cat and Dog use it, and their ears, eyes and markings
  // have fixed positions that do not follow a change here.
  float cx = 50, cy = 56, rx = 33, ry = 28;
};

void Eyes(const Pen& pen, const CompanionLook& look, float y, float spread) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = 50 + side * spread;
    if (look.iris != kInk) {
      pen.Ellipse(x, y, 5.2f, 6, look.iris);
      pen.Ellipse(x, y + 0.5f, 2.6f, 4.2f, kInk);
    } else {
      pen.Ellipse(x, y, 4.4f, 5.4f, kInk);
    }
    // The highlight is shifted by +1.4 in both eyes, not mirrored, so the light comes from one
    // side: with spread 12 the eyes sit at 38 and 62, the highlights at 39.4 and 63.4.
    pen.Circle(x + 1.4f, y - 2, 1.6f, Color::White());
  }
}

void Blush(const Pen& pen, float y, float spread) {
  for (float side : {-1.0f, 1.0f}) pen.Ellipse(50 + side * spread, y, 5, 3, kBlush);
}

// The cat's "w" mouth under a small nose.
void CatMouth(const Pen& pen, float y, Color ink) {
  pen.Polygon({{47.5f, y - 2.5f}, {52.5f, y - 2.5f}, {50, y}}, kPink);
  // The angles pass through 90, which is down, so both arcs sag. They meet in the middle because
  // 47.5 + 2.6 and 52.5 - 2.6 both land close to 50.
  pen.Arc(47.5f, y + 0.5f, 2.6f, 10, 170, 1.4f, ink);
  pen.Arc(52.5f, y + 0.5f, 2.6f, 10, 170, 1.4f, ink);
}

void Whiskers(const Pen& pen, float y, Color ink) {
  for (float side : {-1.0f, 1.0f}) {
    pen.Line(50 + side * 20, y - 2, 50 + side * 31, y - 4, 1.1f, ink);
    pen.Line(50 + side * 20, y + 1, 50 + side * 31, y + 2, 1.1f, ink);
  }
}

void Shoulders(const Pen& pen, Color fur, Color belly) {
  // The body runs to y = 118, past the 100 unit box, so its lower rounding falls almost wholly
  // below the box.
  pen.Rect(20, 78, 60, 40, 24, {fur, Darker(fur, 0.12f)});
  pen.Ellipse(50, 92, 15, 10, belly);
}

// Call this before painting the head, which then covers the base of the ears. The inner tip lies 7
// units below the outer one: tipY 18 puts it at 25.
void PointedEars(const Pen& pen, Color outer, Color inner, float tipY) {
  for (float side : {-1.0f, 1.0f}) {
    pen.Polygon({{50 + side * 10, 36}, {50 + side * 30, 44}, {50 + side * 29, tipY}}, outer);
    pen.Polygon({{50 + side * 15, 37}, {50 + side * 27, 41}, {50 + side * 26.5f, tipY + 7}}, inner);
  }
}

void Cat(const Pen& pen, const CompanionLook& look) {
  // A coloured iris is taken as the sign of dark fur. The whiskers, and on some coats the mouth,
  // then use a much lightened fur colour in place of kInk.
  const bool dark = look.iris != kInk;
  const Color ink = dark ? Lighter(look.fur, 0.6f) : kInk;
  const Color earColor = look.coat == Coat::Mask ? look.mark : look.fur;
  PointedEars(pen, earColor, dark ? Lighter(look.fur, 0.25f) : kPink, 18);
  Head h;
  pen.Ellipse(h.cx, h.cy, h.rx, h.ry, {Lighter(look.fur, 0.12f), look.fur});
  switch (look.coat) {
    case Coat::Tabby:
      for (float dx : {-7.0f, 0.0f, 7.0f}) pen.Line(50 + dx, 30, 50 + dx * 0.8f, 38, 3, look.mark);
      for (float side : {-1.0f, 1.0f}) {
        pen.Line(50 + side * 31, 52, 50 + side * 24, 53, 2.6f, look.mark);
        pen.Line(50 + side * 31, 58, 50 + side * 25, 58, 2.6f, look.mark);
      }
      break;
    case Coat::Patches:
      pen.Ellipse(35, 40, 12, 9, look.mark);
      pen.Ellipse(67, 44, 9, 8, look.mark2);
      break;
    case Coat::Mask:
      pen.Ellipse(50, 62, 15, 12, look.mark);
      break;
    case Coat::Tuxedo:
      pen.Ellipse(50, 68, 17, 14, look.mark2);
      pen.Polygon({{44, 30}, {56, 30}, {50, 50}}, look.mark2);
      break;
    default:
      break;
  }
  Eyes(pen, look, 54, 12);
  Blush(pen, 63, 20);
  // With these two coats the mouth lies on the muzzle patch, not on the fur, so it stays kInk. The
  // whiskers start 20 units from the centre, outside both patches, and keep the fur-based ink.
  CatMouth(pen, 64, look.coat == Coat::Tuxedo || look.coat == Coat::Mask ? kInk : ink);
  Whiskers(pen, 64, ink);
}

void Dog(const Pen& pen, const CompanionLook& look) {
  Head h;
  // The head is painted inside each branch because the order differs: pointed ears go behind it,
  // floppy ears over it.
  if (look.coat == Coat::Mask) {  // a shiba: pointed ears and a white face
    PointedEars(pen, look.fur, look.mark2, 20);
    pen.Ellipse(h.cx, h.cy, h.rx, h.ry, {Lighter(look.fur, 0.1f), look.fur});
    pen.Ellipse(50, 66, 20, 15, look.mark2);
    for (float side : {-1.0f, 1.0f}) pen.Ellipse(50 + side * 12, 44, 4, 2.2f, look.mark2);
  } else {
    pen.Ellipse(h.cx, h.cy, h.rx, h.ry, {Lighter(look.fur, 0.1f), look.fur});
    if (look.coat == Coat::Spots) {
      pen.Circle(34, 42, 4, look.mark);
      pen.Circle(66, 66, 3.5f, look.mark);
      pen.Circle(60, 36, 2.8f, look.mark);
      pen.Circle(33, 66, 2.6f, look.mark);
    }
    // Floppy ears hanging from the top of the head.
    for (float side : {-1.0f, 1.0f}) {
      const Color ear = look.coat == Coat::Spots && side > 0 ? Color::Hex(0xe8e4f2) : look.mark;
      pen.Ellipse(50 + side * 31, 50, 9.5f, 17, {Lighter(ear, 0.08f), ear});
    }
    pen.Ellipse(50, 66, 15, 11, look.mark2);
  }
  Eyes(pen, look, 53, 12);
  Blush(pen, 63, 21);
  pen.Ellipse(50, 61, 5, 3.6f, kInk);
  pen.Circle(48.6f, 60, 1.1f, Color::Hex(0xffffff, 0.8f));
  pen.Arc(46.5f, 66, 3.5f, 20, 160, 1.4f, kInk);
  pen.Arc(53.5f, 66, 3.5f, 20, 160, 1.4f, kInk);
  pen.Ellipse(50, 71.5f, 3, 3.5f, kPink);
}

void Hamster(const Pen& pen, const CompanionLook& look) {
  for (float side : {-1.0f, 1.0f}) {
    pen.Circle(50 + side * 22, 33, 8, look.fur);
    pen.Circle(50 + side * 22, 33, 4.5f, look.mark);
  }
  pen.Ellipse(50, 57, 36, 29, {Lighter(look.fur, 0.1f), look.fur});
  pen.Ellipse(50, 70, 26, 15, look.mark2);
  pen.Ellipse(50, 36, 5, 6, Lighter(look.fur, 0.45f));
  Eyes(pen, look, 54, 13);
  Blush(pen, 64, 22);
  pen.Ellipse(50, 61, 2.6f, 1.8f, kPink);
  // The tooth comes before the mouth arcs, so their lowest part, at y 63 + 2.6 = 65.6, runs over
  // its top edge at 65.
  pen.Rect(48.2f, 65, 3.6f, 3.6f, 0.8f, Color::White());
  pen.Arc(47.5f, 63, 2.6f, 10, 170, 1.3f, kInk);
  pen.Arc(52.5f, 63, 2.6f, 10, 170, 1.3f, kInk);
}

void Panda(const Pen& pen, const CompanionLook& look) {
  for (float side : {-1.0f, 1.0f}) pen.Circle(50 + side * 24, 33, 9, look.mark);
  pen.Ellipse(50, 56, 34, 29, {Color::White(), Color::Hex(0xf1eef8)});
  // Eyes is not used here: the eyes need a white ball to stand out on the dark patches, and
  // look.iris has no effect on this species.
  for (float side : {-1.0f, 1.0f}) {
    pen.Ellipse(50 + side * 13, 54, 8, 9.5f, look.mark);
    pen.Circle(50 + side * 12, 53.5f, 3.6f, Color::White());
    pen.Circle(50 + side * 12, 54, 2.2f, kInk);
  }
  Blush(pen, 64, 22);
  pen.Ellipse(50, 63, 4.4f, 3, kInk);
  pen.Arc(47.5f, 66.5f, 2.6f, 10, 170, 1.3f, kInk);
  pen.Arc(52.5f, 66.5f, 2.6f, 10, 170, 1.3f, kInk);
}

void Rabbit(const Pen& pen, const CompanionLook& look) {
  for (float side : {-1.0f, 1.0f}) {
    // The right ear spans x 56 to 70 and the left 30 to 44. Both end at y = 42, below the head's
    // top at 58 - 27 = 31, so the head hides their lower ends.
    pen.Rect(50 + side * 13 - 7, 2, 14, 40, 7, look.fur);
    pen.Rect(50 + side * 13 - 3.5f, 8, 7, 30, 3.5f, look.mark);
  }
  pen.Ellipse(50, 58, 31, 27, {Color::White(), look.fur});
  Eyes(pen, look, 55, 11);
  Blush(pen, 64, 19);
  pen.Ellipse(50, 62, 3, 2.2f, kPink);
  pen.Rect(48.2f, 66, 3.6f, 4, 0.8f, Color::White());
  pen.Line(48.2f, 66, 51.8f, 66, 0.8f, Color::Hex(0xd9cce8));
  pen.Arc(47.5f, 64, 2.6f, 10, 170, 1.3f, kInk);
  pen.Arc(52.5f, 64, 2.6f, 10, 170, 1.3f, kInk);
}

void Shark(const Pen& pen, const CompanionLook& look) {
  pen.Polygon({{42, 32}, {62, 32}, {56, 10}}, look.mark);
  pen.Ellipse(50, 56, 36, 28, {Lighter(look.fur, 0.1f), look.fur});
  pen.Ellipse(50, 68, 25, 15, look.mark2);
  for (float side : {-1.0f, 1.0f}) {
    for (float dx : {0.0f, 4.0f}) pen.Line(50 + side * (26 + dx), 52, 50 + side * (25 + dx), 60, 1.6f, look.mark);
  }
  Eyes(pen, look, 50, 13);
  Blush(pen, 60, 22);
  pen.Arc(50, 58, 11, 20, 160, 2, kInk);
  // The teeth point up, with tips at x = 45, 50 and 55, just inside the mouth curve, whose lowest
  // point is y = 58 + 11 = 69.
  for (float x : {43.0f, 48.0f, 53.0f}) pen.Polygon({{x, 67.5f}, {x + 4, 67.5f}, {x + 2, 64.5f}}, Color::White());
}

void Turtle(const Pen& pen, const CompanionLook& look) {
  // The shell worn like a round hat.
  pen.Ellipse(50, 38, 34, 24, {Lighter(look.mark, 0.15f), look.mark});
  pen.Circle(50, 30, 7, look.mark2);
  for (float side : {-1.0f, 1.0f}) pen.Circle(50 + side * 17, 35, 5.5f, look.mark2);
  pen.Rect(16, 44, 68, 7, 3.5f, Darker(look.mark, 0.15f));
  // The face comes after the shell and its brim, and covers the middle of the brim, as it starts
  // at y = 43 and the brim at 44.
  pen.Ellipse(50, 64, 27, 21, {Lighter(look.fur, 0.15f), look.fur});
  Eyes(pen, look, 61, 11);
  Blush(pen, 70, 18);
  pen.Arc(50, 68, 7, 25, 155, 1.6f, kInk);
}

void Bird(const Pen& pen, const CompanionLook& look) {
  for (float dx : {-4.0f, 0.0f, 4.0f}) pen.Ellipse(50 + dx, 26 - (dx == 0 ? 3 : 0), 3, 7, look.fur);
  for (float side : {-1.0f, 1.0f}) pen.Ellipse(50 + side * 31, 66, 8, 12, Darker(look.fur, 0.1f));
  pen.Circle(50, 56, 31, {Lighter(look.fur, 0.2f), look.fur});
  pen.Ellipse(50, 70, 17, 12, look.mark2);
  Eyes(pen, look, 52, 12);
  Blush(pen, 62, 20);
  pen.Polygon({{44, 60}, {56, 60}, {50, 68}}, look.mark);
  pen.Polygon({{44, 60}, {56, 60}, {50, 56}}, art::Lighter(look.mark, 0.3f));
}

void Accessory(const Pen& pen, const CompanionLook& look) {
  const Color c = look.extraColor;
  switch (look.extra) {
    case Extra::Bow:
      pen.Polygon({{70, 30}, {60, 23}, {61, 37}}, c);
      pen.Polygon({{70, 30}, {80, 23}, {79, 37}}, c);
      pen.Circle(70, 30, 3.2f, Darker(c, 0.15f));
      break;
    case Extra::Clip:
      pen.Star(68, 32, 6.5f, 3, c);
      break;
    case Extra::Flower:
      for (int i = 0; i < 5; ++i) {
        // Sine for x and minus cosine for y make angle 0 point up: petal 0 is centred at (70,
        // 31.8), and the others follow clockwise in steps of 72 degrees.
        const float a = i * 72 * 3.14159265f / 180;
        pen.Circle(70 + 4.2f * std::sin(a), 36 - 4.2f * std::cos(a), 3.4f, Color::Hex(0xfff0f6));
      }
      pen.Circle(70, 36, 2.6f, c);
      break;
    case Extra::Glasses:
      // The rings sit where Cat puts its eyes, at y = 54 and 12 units from the centre. The bridge
      // spans the gap between them, from 38 + 7.5 = 45.5 to 62 - 7.5 = 54.5.
      for (float side : {-1.0f, 1.0f}) pen.Ring(50 + side * 12, 54, 7.5f, 1.8f, c);
      pen.Line(45.5f, 53, 54.5f, 53, 1.6f, c);
      break;
    case Extra::Scarf:
      pen.Rect(26, 79, 48, 9, 4.5f, {Lighter(c, 0.15f), c});
      pen.Rect(58, 84, 9, 16, 3, Darker(c, 0.1f));
      break;
    case Extra::BowTie:
      pen.Polygon({{50, 86}, {40, 80}, {40, 92}}, c);
      pen.Polygon({{50, 86}, {60, 80}, {60, 92}}, c);
      pen.Circle(50, 86, 2.8f, Darker(c, 0.2f));
      break;
    case Extra::None:
      break;
  }
}

}  // namespace

void PaintCompanion(const Pen& pen, int voice, bool withShoulders) {
  const CompanionLook& look = LookOfCompanion(voice);
  // The panda's head is a fixed white and ignores look.fur, so its body takes the colour of its
  // ears and eye patches.
  if (withShoulders) Shoulders(pen, look.species == Species::Panda ? look.mark : look.fur, look.mark2);
  // There is no default: a new species needs its own case, or only shoulders and accessory are
  // painted.
  switch (look.species) {
    case Species::Cat: Cat(pen, look); break;
    case Species::Dog: Dog(pen, look); break;
    case Species::Hamster: Hamster(pen, look); break;
    case Species::Panda: Panda(pen, look); break;
    case Species::Rabbit: Rabbit(pen, look); break;
    case Species::Shark: Shark(pen, look); break;
    case Species::Turtle: Turtle(pen, look); break;
    case Species::Bird: Bird(pen, look); break;
  }
  // The scarf and bow tie lie around y = 79 to 100, on the shoulders, so a head painted alone goes
  // without them. The other accessories sit on the head and are kept.
  if (withShoulders || (look.extra != Extra::Scarf && look.extra != Extra::BowTie)) Accessory(pen, look);
}
