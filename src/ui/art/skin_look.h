#pragma once
#include "engine/base/math.h"

// The colours of one tile skin and the companion it wears. Skins from 18 on use
// the second picture set of the empty lane and the bonus tile (dawn instead of night).
struct SkinLook {
  engine::Color top;     // the tile's light end
  engine::Color bottom;  // its deep end
  engine::Color glow;    // highlights, the long tile's track
  int voice = 0;         // the companion on the tile and in the lobby picture
  int pictureSet = 0;    // 0 up to skin 17, 1 from 18 on
};

inline constexpr int kSkinPaletteCount = 24;

// Skin numbers start at 1. The voice comes from the tile catalogue when it knows
// the skin, else from the skin number.
SkinLook LookOfSkin(int skin);
SkinLook LookOfSkin(int skin, int voice);
