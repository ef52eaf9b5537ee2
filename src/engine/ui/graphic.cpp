/*
 * Multiplies colour, tint and group alpha into the colour drawn, each channel held to 0..1.
 */
#include "engine/ui/graphic.h"

#include <algorithm>

namespace engine {

namespace {
float Unit(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN reads as 0
}  // namespace

Color Graphic::DrawColor(float alpha) const {
  return {Unit(color.r * tint.r), Unit(color.g * tint.g), Unit(color.b * tint.b), Unit(color.a * tint.a * alpha)};
}

}  // namespace engine
