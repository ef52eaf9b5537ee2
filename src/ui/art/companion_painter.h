#pragma once
#include "ui/art/pen.h"

// A companion character in a box of 100 x 100 pen units: head and shoulders,
// or the head alone (the small face on a tile).
void PaintCompanion(const Pen& pen, int voice, bool withShoulders = true);
