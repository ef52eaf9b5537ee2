#pragma once
#include "engine/render/picture.h"
#include "ui/art/skin_look.h"

// A skin's picture in the collection: its companion on a card in the skin's colours.
void PaintSkinCard(engine::Picture& picture, const SkinLook& look);
