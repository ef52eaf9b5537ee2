/*
 * Paints the icon back to front in a 128-unit box that Pen scales to the asked size; later shapes
 * cover earlier ones.
 */
#include "ui/art/app_icon_painter.h"

#include "ui/art/pen.h"

using engine::Color;

engine::Picture PaintAppIcon(int size) {
  engine::Picture picture(size, size);
  const Pen pen(picture, {128, 128});
  pen.Rect(0, 0, 128, 128, 24, Color::Hex(0x2b2d5c));
  // Keys 22 wide start 26 apart, leaving gaps of 4.
  for (float x : {14.0f, 40.0f, 66.0f, 92.0f}) pen.Rect(x, 18, 22, 92, 4, Color::Hex(0xf4f1ea));
  pen.Rect(40, 30, 22, 40, 4, Color::Hex(0x1b1b2f));
  pen.Rect(92, 62, 22, 40, 4, Color::Hex(0x1b1b2f));
  pen.Circle(25, 92, 7, Color::Hex(0xffb347));
  return picture;
}
