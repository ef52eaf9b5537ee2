#pragma once
#include "engine/render/picture.h"

// The game's icon, the picture packaging/lumo.svg gives the desktop's menus:
// four piano keys on a night-blue tile, two of them pressed dark, and the amber
// spot of a touch. Drawn in the file's 128 x 128 units at any size.
engine::Picture PaintAppIcon(int size);
