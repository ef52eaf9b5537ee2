#include "ui/art/difficulty_painter.h"

using engine::Color;

void PaintDifficultyNote(const Pen& pen) {
  const Color white = Color::White();
  // A quaver: a tilted head, its stem and a flag, bold enough to read at 20 pixels.
  pen.Ellipse(38, 74, 20, 15, white);
  pen.Line(55, 72, 55, 14, 10, white);
  pen.Line(55, 16, 80, 36, 10, white);
  pen.Line(80, 36, 78, 52, 8, white);
}
