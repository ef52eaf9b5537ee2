#pragma once
#include "engine/render/picture.h"
#include "ui/art/skin_look.h"

// The board's pictures for one skin, drawn to fill the whole picture.
void PaintSingleTile(engine::Picture& picture, const SkinLook& look);
// A held tile: its head at the bottom, where the touch starts, its body fading upwards.
void PaintLongTile(engine::Picture& picture, const SkinLook& look);
// The rail that the long tile's sound spots sit on, with a dot every width.
void PaintLongTileTrack(engine::Picture& picture, const SkinLook& look);
void PaintEmptyLane(engine::Picture& picture, int pictureSet);
void PaintBonusTile(engine::Picture& picture, int pictureSet);
// The cell of a wrong touch, in the tiles' shape and light, in greys for the board to tint.
void PaintWrongCell(engine::Picture& picture);
