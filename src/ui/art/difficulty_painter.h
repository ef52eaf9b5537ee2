#pragma once
#include "ui/art/pen.h"

// One note of a song's difficulty mark, in white for tinting (lit or dim), in a box of 100 x 100 pen units.
void PaintDifficultyNote(const Pen& pen);
