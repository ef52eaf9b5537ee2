#pragma once
#include "engine/render/picture.h"

// Dialog cards and buttons, drawn to fill the picture.
void PaintPanel(engine::Picture& picture);
void PaintPill(engine::Picture& picture, bool primary);
void PaintCloseButton(engine::Picture& picture);
void PaintSpinner(engine::Picture& picture);
void PaintRoundedWhite(engine::Picture& picture);
void PaintRing(engine::Picture& picture);
